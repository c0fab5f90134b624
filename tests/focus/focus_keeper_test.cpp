// The focus keeper stepping the selection bar off a dead body, one row per
// tick, and colouring the row labels while the body lives.
#include "focus/focus_keeper.h"

#include <gtest/gtest.h>

#include <vector>

#include "controls/desktop.h"

namespace focus {
namespace {

class FocusKeeper : public ::testing::Test {
  protected:
    FocusKeeper() {
        auto& f = w.form;
        f.Tix.onTick = [this] { focusKeeperTick(w); };
        // The selection as the keeper sees it: each value the bar takes becomes Focus.
        f.Hcelest.onChange = [this] {
            barValues.push_back(w.form.Hcelest.value());
            w.run.Focus = static_cast<std::int16_t>(w.form.Hcelest.value());
        };
        f.Hcelest.setMax(10);
        for (int i = 0; i <= 10; ++i)
            w.table.Dead[i] = i < 2 ? 1 : 0;
        scheduler.attach(f.Tix);
        f.Tix.setEnabled(true);
    }

    controls::FakeClock clock;
    controls::FakeDesktop desktop;
    form::World w{"/tmp/tavlen-keeper", clock, desktop};
    controls::VirtualScheduler scheduler;
    std::vector<int> barValues;
};

TEST_F(FocusKeeper, DeadSelectionMovesOneRowPerTick) {
    w.form.Hcelest.setValue(8);
    barValues.clear();
    for (int row : {8, 9, 10, 2})
        w.table.Dead[row] = 1;
    scheduler.advance(249);
    EXPECT_TRUE(barValues.empty());
    scheduler.advance(1);
    EXPECT_EQ(barValues, (std::vector<int>{9}));
    scheduler.advance(750);
    EXPECT_EQ(barValues, (std::vector<int>{9, 10, 2, 3}));
    scheduler.advance(1000);
    EXPECT_EQ(barValues, (std::vector<int>{9, 10, 2, 3}));
    EXPECT_EQ(w.run.Focus, 3);
}

TEST_F(FocusKeeper, LiveSelectionColoursItsRowLabels) {
    w.form.Hcelest.setValue(5);
    w.table.ColR[5] = 12.5f;
    w.table.ColG[5] = 300;
    w.table.ColB[5] = 99.6f;
    const auto before = w.form.Laplace.revision();
    scheduler.advance(250);
    EXPECT_EQ(w.form.Laplace.foreColour(), (common::Rgb{12, 255, 100}));
    EXPECT_EQ(w.form.TXnewton.foreColour(), (common::Rgb{12, 255, 100}));
    EXPECT_GT(w.form.Laplace.revision(), before);
    EXPECT_EQ(w.run.Focus, 5);
}

TEST_F(FocusKeeper, FocusOutsideTheTableIsHarmless) {
    w.form.Hcelest.setValue(4);
    barValues.clear();
    w.run.Focus = -7;  // reads as row 0, which is never live
    scheduler.advance(250);
    EXPECT_EQ(barValues, (std::vector<int>{5}));

    w.run.Focus = 32000;  // reads as the last row
    w.table.Dead[9999] = 0;
    w.table.ColR[9999] = 40;
    scheduler.advance(250);
    EXPECT_EQ(barValues, (std::vector<int>{5}));
    EXPECT_EQ(w.form.Laplace.foreColour(), (common::Rgb{40, 0, 0}));
}

}  // namespace
}  // namespace focus
