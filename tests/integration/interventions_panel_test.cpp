// The selection panel, census, help and window buttons as the program wires
// them, together with the focus keeper and the run clock on their timers.
#include <gtest/gtest.h>

#include "program/wiring.h"
#include "controls/clock.h"
#include "controls/desktop.h"
#include "controls/timer.h"
#include "form/world.h"

namespace {

class WiredPanel : public ::testing::Test {
  protected:
    // Wires every control and puts every form timer on the virtual scheduler, so timers fire only
    // when a test advances it.
    WiredPanel() {
        program::wireAll(w);
        for (controls::Timer* timer : w.form.timers())
            scheduler.attach(*timer);
        // Every row starts dead; rows 2 to 12 are then brought to life, row 2 as Sol with mass 1
        // and the others as World3 to World12 with masses rising with the row.
        for (auto& dead : w.table.Dead)
            dead = 1;
        w.run.TopIndex = 12;
        // The selector's maximum is set to TopIndex so that it can reach row 12.
        w.form.Hcelest.setMax(12);
        for (int i = 2; i <= 12; ++i) {
            w.table.Dead[i] = 0;
            w.table.Mass[i] = i == 2 ? 1.0 : 1e-7 * i;
            w.table.BodyName[i] = i == 2 ? "Sol" : "World" + std::to_string(i);
        }
    }

    controls::FakeClock clock;
    controls::FakeDesktop desktop;
    form::World w{"/tmp/tavlen-wired", clock, desktop};
    controls::VirtualScheduler scheduler;
};

TEST_F(WiredPanel, ShortcutsAndCensusReachTheirHandlers) {
    w.form.Command6.click();
    // The census counts the 11 live rows, 2 to 12.
    EXPECT_EQ(w.form.LaPlan.caption(), "11");
    EXPECT_EQ(w.form.Lapl[2].caption(), "10");

    w.form.Command66.click();
    EXPECT_EQ(w.run.Focus, 12);
    EXPECT_EQ(w.form.LabWorld.caption(), "World12");
    w.form.Command13.click();
    EXPECT_EQ(w.run.Focus, 11);
    w.form.Command9.click();
    EXPECT_EQ(w.run.Focus, 3);
    w.form.LabWorld.click();
    EXPECT_EQ(w.run.Focus, 3);
    w.form.Command7.click();
    EXPECT_NE(w.run.Focus, 3);
    w.form.LaMass.click();
    EXPECT_EQ(w.form.LaMass.caption(), "Mars");
}

TEST_F(WiredPanel, SelectedBodyThatDiesIsLeftWithinATick) {
    w.form.Hcelest.setValue(5);
    w.form.Tix.setEnabled(true);
    w.table.Dead[5] = 1;
    w.table.Dead[6] = 1;
    // The focus keeper's tick has not come at 249 ms, so Focus stays on the dead row 5. One more
    // millisecond fires it, and it passes over the dead row 6 to land on 7.
    scheduler.advance(249);
    EXPECT_EQ(w.run.Focus, 5);
    scheduler.advance(1);
    EXPECT_EQ(w.run.Focus, 7);
    EXPECT_EQ(w.form.Laplace.caption(), "7");
}

TEST_F(WiredPanel, RunClockCountsOnItsTimer) {
    // The start clock and the fake clock lie 20 seconds apart across midnight; TXeye must show
    // those 20 seconds and not a negative difference.
    w.ScenarioStamp = {2024, 5, 1, 23, 59, 50};
    w.run.StartClock = "23:59:50";
    clock.set({2024, 5, 2, 0, 0, 10});
    w.form.TimJonah.setEnabled(true);
    scheduler.advance(120);
    EXPECT_EQ(w.form.TXeye.text(), "20");
}

TEST_F(WiredPanel, HelpWebPageAndClose) {
    w.form.Command14.click();
    EXPECT_TRUE(w.form.Label13.visible());
    w.form.Label13.click();
    EXPECT_FALSE(w.form.Label13.visible());
    w.form.cdQuest.click();
    EXPECT_TRUE(w.form.Label13.visible());

    // With the browser made to fail, the web-page button reports through exactly one message box.
    desktop.browserWorks = false;
    w.form.Command3.click();
    ASSERT_EQ(desktop.messages.size(), 1u);
    EXPECT_EQ(desktop.messages[0].title, "Cannot find Browser:");

    w.form.Command1.click();
    EXPECT_TRUE(desktop.splashShown);
    EXPECT_FALSE(desktop.ended);
}

}  // namespace
