// Programmed launches and time-rate switches, fired by iteration number.
#include "sim/schedules.h"

#include <gtest/gtest.h>

#include "sim_world.h"

namespace {

using simtest::SimWorld;

// runTo sets Iteration to each value from first to last in turn and checks the schedules once per
// value. The triggers fire only on an exact iteration, so skipping a value would skip its trigger.
void runTo(SimWorld& w, std::int32_t last, std::int32_t first = 1) {
    for (std::int32_t n = first; n <= last; ++n) {
        w.world->run.Iteration = n;
        sim::checkSchedules(*w.world);
    }
}

TEST(Schedules, FirstSequenceLaunchesEveryIntervalAndCompletes) {
    SimWorld w;
    auto& f = w.world->form;
    f.TXcodo.setText("10");
    f.TXfieX.setText("55");
    f.CHtee.setChecked(true);
    // Interval 10 with count 55 gives launches at 10, 20, ..., 550. Running on to 600 shows that
    // none follow, CHtee unchecks with the caption fin, and LaunchCount stays at 1.
    runTo(w, 600);
    ASSERT_EQ(w.launches.size(), 55u);
    EXPECT_EQ(w.launches.front(), 10);
    EXPECT_EQ(w.launches.back(), 550);
    EXPECT_FALSE(f.CHtee.checked());
    EXPECT_EQ(f.CHtee.caption(), "fin");
    EXPECT_EQ(f.Labill.caption(), "Launch sequence 55 complete: 550");
    EXPECT_EQ(w.log(), "Launch sequence 55 complete: 550\r\n");
    EXPECT_EQ(w.world->run.LaunchCount, 1);
}

// A count of 0 still launches once, at the first interval, and the sequence is reported as 1.
TEST(Schedules, NoLaunchesLeftCompletesAtTheFirst) {
    SimWorld w;
    auto& f = w.world->form;
    f.TXcodo.setText("10");
    f.TXfieX.setText("0");
    f.CHtee.setChecked(true);
    runTo(w, 30);
    EXPECT_EQ(w.launches, (std::vector<std::int32_t>{10}));
    EXPECT_EQ(f.Labill.caption(), "Launch sequence 1 complete: 10");
}

// Offset 100 plus interval 10 puts the two launches at 110 and 120. The angle text 5048.6 is
// copied to TXangle unchanged, while ScrAngle rounds it to 5049. LaunchCount ends at 3, that is 1
// + 2.
TEST(Schedules, SecondSequenceStartsAfterItsOffsetAndSteers) {
    SimWorld w;
    auto& f = w.world->form;
    f.TXcodo.setText("10");
    f.TXTrig4.setText("100");
    f.txFI2.setText("2");
    f.TXangL2.setText("5048.6");
    f.ChF2.setChecked(true);
    runTo(w, 200);
    EXPECT_EQ(w.launches, (std::vector<std::int32_t>{110, 120}));
    EXPECT_EQ(f.ScrAngle.value(), 5049);
    EXPECT_EQ(f.TXangle.text(), "5048.6");
    EXPECT_EQ(f.Labill.caption(), "Launch sequence 2 \r2 complete: 120");
    EXPECT_EQ(w.world->run.LaunchCount, 3);
}

TEST(Schedules, TimeRateSwitchesFireOnceAtTheirExactIteration) {
    SimWorld w;
    auto& f = w.world->form;
    f.TXtrigger.setText("50");
    f.TXnurate.setText("500");
    f.TXtrig3.setText("80.5");  // a fraction never matches
    f.ChesC.setChecked(true);
    f.ChSlow.setChecked(true);
    runTo(w, 100);
    // At iteration 50 the rate becomes 500 and ChesC unchecks once it has fired. ChSlow stays
    // armed because 80.5 never matched.
    EXPECT_EQ(f.Hspac.value(), 500);
    EXPECT_FALSE(f.ChGlob.checked());
    EXPECT_EQ(f.Hippo.value(), 1);
    EXPECT_EQ(f.ScaleScroll.value(), 30);
    EXPECT_FALSE(f.ChesC.checked());
    EXPECT_TRUE(f.ChSlow.checked());

    f.TXtrig3.setText("20");  // already passed: stays armed and silent
    runTo(w, 110, 101);
    EXPECT_TRUE(f.ChSlow.checked());
    // A trigger moved ahead to 120 fires once when it is reached, applying rate 1 and unchecking
    // ChSlow.
    f.TXtrig3.setText("120");
    f.TxRate3.setText("1");
    runTo(w, 130, 111);
    EXPECT_FALSE(f.ChSlow.checked());
    EXPECT_EQ(f.Hspac.value(), 1);
    EXPECT_TRUE(f.ChGlob.checked());
    EXPECT_EQ(f.Hippo.value(), 7);
    EXPECT_EQ(f.TXangle.text(), "4242");
}

}  // namespace
