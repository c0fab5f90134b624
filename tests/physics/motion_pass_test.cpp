// The motion pass: drift along the velocity and the escape test at the bounds.
#include <gtest/gtest.h>

#include <vector>

#include "physics/passes.h"
#include "tests/physics/table_fixtures.h"

namespace physics {
namespace {

// A body's position and the number of escape reports it must cause.
struct EscapeCase {
    double x, y, z;
    int reports;
};

// A coordinate of exactly ±24000 stays inside; only going beyond a bound reports. Each coordinate
// past its bound reports once, so {25000, 25000, -25000} gives three reports for one body.
TEST(MotionPass, ReportsOncePerBoundCrossed) {
    const EscapeCase cases[] = {
        {24000.0, 0, 0, 0},       {24000.000001, 0, 0, 1},   {-24000.0, -24000.0, 24000.0, 0},
        {-24000.000001, 0, 0, 1}, {0, 24000.5, 0, 1},        {0, 0, -30000, 1},
        {25000, -25000, 0, 2},    {25000, 25000, -25000, 3},
    };
    for (const EscapeCase& c : cases) {
        auto t = testing::deadTable();
        testing::place(*t, 5, c.x, c.y, c.z, 1e-8);
        RunState s = testing::runningState(10, 3);
        std::vector<int> reported;
        // The callback must find the row already marked dead when it is reported.
        motionPass(*t, s, [&](int i) {
            EXPECT_EQ(t->Dead[i], 1);
            reported.push_back(i);
        });
        EXPECT_EQ(static_cast<int>(reported.size()), c.reports) << c.x << " " << c.y << " " << c.z;
        EXPECT_EQ(t->Dead[5], c.reports > 0 ? 1 : 0);
    }
}

TEST(MotionPass, MovesLiveRowsByTheStepAndLeavesRowZeroAndDeadRows) {
    auto t = testing::deadTable();
    testing::place(*t, 0, 1, 1, 1, 0);
    t->VelX[0] = 50;
    testing::place(*t, 4, 100, 200, 300, 1e-8);
    t->VelX[4] = 10;
    t->VelY[4] = -20;
    t->VelZ[4] = 0.5;
    t->PosX[6] = 7;
    t->VelX[6] = 9;
    RunState s = testing::runningState(10, 3);
    s.TimeStep = 5;
    motionPass(*t, s, nullptr);
    EXPECT_EQ(t->PosX[0], 1);
    // The drift is TimeStep/100 times the velocity: 100 + (5/100) × 10 = 100.5.
    EXPECT_EQ(t->PosX[4], 100 + (5.0 / 100) * 10);
    EXPECT_EQ(t->PosY[4], 200 + (5.0 / 100) * -20);
    EXPECT_EQ(t->PosZ[4], 300 + (5.0 / 100) * 0.5);
    EXPECT_EQ(t->PosX[6], 7);
}

TEST(MotionPass, VisitsRowsDownwardAndKeepsIndicesInTheTable) {
    // A negative top visits nothing. A top past kMaxRow must be cut to the table, so the row at
    // kMaxRow is visited and nothing past it is read.
    for (int top : {-5, 20000, 32767}) {
        auto t = testing::deadTable();
        testing::place(*t, kMaxRow, 30000, 0, 0, 1e-8);
        testing::place(*t, 3, 30000, 0, 0, 1e-8);
        RunState s = testing::runningState(0, 3);
        s.TopIndex = static_cast<std::int16_t>(top);
        std::vector<int> reported;
        motionPass(*t, s, [&](int i) { reported.push_back(i); });
        if (top < 0) {
            EXPECT_TRUE(reported.empty());
        } else {
            // kMaxRow before 3 shows the rows are visited from the top down.
            EXPECT_EQ(reported, (std::vector<int>{kMaxRow, 3}));
        }
    }
}

}  // namespace
}  // namespace physics
