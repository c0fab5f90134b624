// The planet strip in a wired run: "Go" starts its timer, a crater keeps the
// place the strip gave it, and a new scenario clears the places.
#include <gtest/gtest.h>

#include "controls/timer.h"
#include "form/world.h"
#include "tests/wired_world.h"

namespace {

TEST(PlanetStripRun, CraterKeepsItsPlaceUntilANewScenario) {
    testsupport::WiredWorld wired("tavlen-strip-run");
    form::World& w = *wired.world;
    controls::VirtualScheduler& scheduler = wired.scheduler;
    w.form.Text14.type("500");
    w.form.Text14.leave();

    w.form.Cdp[1].click();
    ASSERT_TRUE(w.form.TimWo.enabled());
    const int row = w.run.Focus;
    w.table.Impacts[row] = 1;
    w.table.CraterSize[1][row] = 40;
    scheduler.advance(2000);  // the first tick takes the period of 500 ms
    EXPECT_EQ(w.form.TimWo.intervalMs(), 500);
    EXPECT_EQ(w.strip.StripRow[1], row);
    const double x = w.table.CraterX[1][row];
    const double y = w.table.CraterY[1][row];
    EXPECT_NE(x, 0);
    EXPECT_GT(w.form.PicWorld.canvas.revision(), 0u);

    scheduler.advance(1500);
    EXPECT_EQ(w.table.CraterX[1][row], x);
    EXPECT_EQ(w.table.CraterY[1][row], y);

    w.form.Cdp[1].click();
    EXPECT_EQ(w.table.CraterX[1][row], 0);
    EXPECT_EQ(w.table.CraterY[1][row], 0);
    w.table.Impacts[row] = 1;
    w.table.CraterSize[1][row] = 40;
    scheduler.advance(500);
    EXPECT_NE(w.table.CraterX[1][row], 0);
}

}  // namespace
