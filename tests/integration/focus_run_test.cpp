// The focus view in a whole run: every control wired, the main loop iterated
// with virtual time between iterations as batch mode does, so the focus view
// timer ticks between iterations and draws the selected world, the same way
// on every run.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "program/wiring.h"
#include "controls/clock.h"
#include "controls/desktop.h"
#include "controls/timer.h"
#include "form/world.h"
#include "scenario/window_load.h"
#include "sim/main_loop.h"
#include "sim/main_views.h"
#include "tests/wired_world.h"

namespace {

struct Driven : testsupport::WiredWorld {
    Driven() : WiredWorld("tavlen-focus-run"), loop(std::make_unique<sim::MainLoop>(*world)) {}
    void run(int iterations, int msPerIteration) {
        for (int k = 0; k < iterations; ++k) {
            loop->iterate();
            scheduler.advance(msPerIteration);
        }
    }
    std::unique_ptr<sim::MainLoop> loop;
};

int litPixels(const controls::Canvas& c) {
    int n = 0;
    for (std::uint32_t p : c.pixels())
        n += p != common::packRgb(c.backColour()) ? 1 : 0;
    return n;
}

TEST(FocusRun, ScenarioOneShowsTheSelectedWorldInTheFocusView) {
    Driven d;
    auto& w = *d.world;
    auto& f = w.form;
    d.run(2, 200);  // before the first run the view stays empty
    EXPECT_EQ(litPixels(f.PicMoon.canvas), 0);
    f.Cdp[1].click();
    f.Hcelest.setValue(5);  // Jupiter, zoomed in ten times: a disc of some 90 pixels
    f.Hippo.setValue(10);
    d.run(100, 7);
    const int focusRow = w.run.Focus;
    ASSERT_EQ(focusRow, 5);
    const common::Rgb own = sim::bodyColour(w, focusRow);
    const auto& moon = f.PicMoon.canvas;
    EXPECT_EQ(moon.pixelAt(4380 / 15, 4000 / 15), own);  // the centre point
    const double rF = w.table.ViewRadius[focusRow] * (w.focusView.Magnification * 100000.0);
    ASSERT_GT(rF, 300);
    EXPECT_EQ(moon.pixelAt(static_cast<int>((4380 + rF) / 15), 4000 / 15), own);  // the outline
    EXPECT_EQ(moon.pixelAt(4380 / 15, static_cast<int>((4000 - rF) / 15) - 1), moon.backColour());
    EXPECT_GT(litPixels(f.PiWo.canvas), 60);  // an outline of 100 points
    EXPECT_GT(litPixels(f.PiVo.canvas), 60);
    EXPECT_NE(f.LaLocal.caption(), "~");
    EXPECT_EQ(f.Command12.caption(), "Launch !");
}

TEST(FocusRun, RunsWithTimeBetweenIterationsAreReproducible) {
    const auto runOnce = [](Driven& d) {
        d.world->form.Cdp[1].click();
        d.world->form.Hcelest.setValue(21);
        d.run(400, 9);
    };
    Driven a;
    Driven b;
    runOnce(a);
    runOnce(b);
    auto& wa = *a.world;
    auto& wb = *b.world;
    EXPECT_GT(litPixels(wa.form.PicMoon.canvas), 0);
    EXPECT_EQ(wa.form.PicMoon.canvas.pixels(), wb.form.PicMoon.canvas.pixels());
    EXPECT_EQ(wa.form.PicSide.canvas.pixels(), wb.form.PicSide.canvas.pixels());
    EXPECT_EQ(wa.form.PiWo.canvas.pixels(), wb.form.PiWo.canvas.pixels());
    EXPECT_EQ(wa.rng.state(), wb.rng.state());
    EXPECT_EQ(wa.table.PosX, wb.table.PosX);
    EXPECT_EQ(wa.form.LaLocal.caption(), wb.form.LaLocal.caption());
}

}  // namespace
