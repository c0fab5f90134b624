// Clearing the views: the buttons and pictures that wipe them, and the auto
// clear on virtual time with its two check boxes and its period box.
#include "focus/auto_clear.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "controls/desktop.h"
#include "controls/timer.h"
#include "program/wiring.h"

namespace focus {
namespace {

class Clearing : public ::testing::Test {
  protected:
    Clearing() {
        program::wireAll(w);
        // Only the auto clear runs on time here; the other timers stay still.
        scheduler.attach(f.Tiball);
    }

    std::vector<std::pair<std::string, controls::Canvas*>> canvases() {
        return {{"main", &f.surface},
                {"PiZY", &f.PiZY.canvas},
                {"PiZX", &f.PiZX.canvas},
                {"LOxy", &f.LOxy.canvas},
                {"LoZY", &f.LoZY.canvas},
                {"LoZX", &f.LoZX.canvas},
                {"PicMoon", &f.PicMoon.canvas},
                {"PicSide", &f.PicSide.canvas},
                {"PiWo", &f.PiWo.canvas},
                {"PiVo", &f.PiVo.canvas},
                {"PicWorld", &f.PicWorld.canvas}};
    }
    /// Names of the canvases cleared while `act` ran.
    std::vector<std::string> clearedBy(const std::function<void()>& act) {
        std::map<std::string, int> before;
        for (auto& [name, c] : canvases())
            before[name] = c->clearCount();
        act();
        std::vector<std::string> cleared;
        for (auto& [name, c] : canvases())
            if (c->clearCount() != before[name]) cleared.push_back(name);
        return cleared;
    }
    void enter(form::TextBox& box, const std::string& text) {
        box.type(text);
        box.leave();
    }
    /// The auto clear as "Go" starts it, with `seconds` in the box.
    void startAutoClear(const std::string& seconds) {
        f.CHacs.setVisible(true);
        f.TXref.setVisible(true);
        enter(f.TXref, seconds);
    }

    controls::FakeClock clock;
    controls::FakeDesktop desktop;
    form::World w{"/tmp/tavlen-clearing", clock, desktop};
    form::Form& f = w.form;
    controls::VirtualScheduler scheduler;
};

using Names = std::vector<std::string>;

TEST_F(Clearing, EachTriggerWipesItsOwnViews) {
    f.Command4.setVisible(true);  // "Go" shows it
    f.Label13.setVisible(true);
    EXPECT_EQ(clearedBy([&] { f.Command4.click(); }), (Names{"main", "PiZY", "PiZX"}));
    EXPECT_FALSE(f.Label13.visible());
    EXPECT_EQ(clearedBy([&] { f.PicSide.click(); }), (Names{"PicSide"}));
    for (form::PictureBox* mini : {&f.LOxy, &f.LoZY, &f.LoZX})
        EXPECT_EQ(clearedBy([&] { mini->click(); }), (Names{"LOxy", "LoZY", "LoZX"}));
    EXPECT_EQ(clearedBy([&] { f.Command17.click(); }), (Names{"PiWo", "PiVo"}));
    EXPECT_EQ(w.focusView.FocusLabelPass, 0);
    EXPECT_EQ(w.run.LabelPass, 0);
}

TEST_F(Clearing, AClickOnTheFocusPictureHasItsNamesPrintedAgain) {
    w.focusView.FocusLabelPass = 2;
    f.PicMoon.canvas.plot(4380, 4000, {255, 0, 0});
    EXPECT_EQ(clearedBy([&] { f.PicMoon.click(); }), (Names{"PicMoon"}));
    EXPECT_EQ(f.PicMoon.canvas.pixelAt(292, 266), (common::Rgb{0, 0, 0}));
    EXPECT_EQ(w.focusView.FocusLabelPass, 1);
    EXPECT_EQ(w.run.LabelPass, 0);
}

TEST_F(Clearing, AutoClearWipesEveryViewEachPeriodAndLabelsAgain) {
    startAutoClear("5");
    EXPECT_EQ(f.Tiball.intervalMs(), 5000);
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        w.focusView.FocusLabelPass = 2;  // as the focus view leaves it after printing
        w.run.LabelPass = 6;   // as the collision pass leaves it
        EXPECT_TRUE(clearedBy([&] { scheduler.advance(4999); }).empty());
        EXPECT_EQ(clearedBy([&] { scheduler.advance(1); }),
                  (Names{"main", "PiZY", "PiZX", "PicMoon", "PicSide", "PiWo", "PiVo"}));
        EXPECT_EQ(w.focusView.FocusLabelPass, 1);
        EXPECT_EQ(w.run.LabelPass, 7);
    }
}

TEST_F(Clearing, PeriodBoxKeepsTheTimerInItsRangeAndRestartsTheCount) {
    const struct {
        const char* typed;
        const char* shown;
        int intervalMs;
    } cases[] = {
        {"45", "30", 30000}, {"30", "30", 30000}, {"7", "7", 7000}, {".5", ".5", 500},
        {"-5", "1", 1000},   {"0", "0", 0},       {"", "", 0},      {"abc", "abc", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        startAutoClear("5");
        scheduler.advance(3000);
        enter(f.TXref, c.typed);
        EXPECT_EQ(f.TXref.text(), c.shown);
        EXPECT_EQ(f.Tiball.intervalMs(), c.intervalMs);
        if (c.intervalMs == 0) {
            // A period of 0: no more wipes, while the box still says 0.
            EXPECT_TRUE(clearedBy([&] { scheduler.advance(120000); }).empty());
            continue;
        }
        // The countdown starts again from the moment the box was left.
        EXPECT_TRUE(clearedBy([&] { scheduler.advance(c.intervalMs - 1); }).empty());
        EXPECT_FALSE(clearedBy([&] { scheduler.advance(1); }).empty());
    }
}

TEST_F(Clearing, TheTwoCheckBoxesFollowEachOther) {
    startAutoClear("5");
    // Unchecking the wide view's box switches the auto clear off.
    f.CHaX.setChecked(true);
    f.CHaX.click();
    EXPECT_FALSE(f.CHacs.checked());
    EXPECT_FALSE(f.TXref.visible());
    EXPECT_FALSE(f.Tiball.enabled());
    EXPECT_TRUE(clearedBy([&] { scheduler.advance(60000); }).empty());
    // A period left with the auto clear off starts nothing.
    enter(f.TXref, "2");
    EXPECT_TRUE(clearedBy([&] { scheduler.advance(60000); }).empty());

    f.CHacs.click();
    EXPECT_TRUE(f.CHaX.checked());
    EXPECT_TRUE(f.TXref.visible());
    EXPECT_EQ(f.Tiball.intervalMs(), 2000);
    EXPECT_TRUE(clearedBy([&] { scheduler.advance(1999); }).empty());
    EXPECT_FALSE(clearedBy([&] { scheduler.advance(1); }).empty());
}

TEST_F(Clearing, CheckedWithAPeriodNotYetLeftStillTicks) {
    f.CHacs.setChecked(false);
    f.TXref.type("-9");
    f.CHacs.click();
    EXPECT_EQ(f.Tiball.intervalMs(), 1000);
    EXPECT_TRUE(f.Tiball.running());
    f.CHacs.click();
    f.TXref.type("999");
    f.CHacs.click();
    EXPECT_EQ(f.Tiball.intervalMs(), 30000);
}

}  // namespace
}  // namespace focus
