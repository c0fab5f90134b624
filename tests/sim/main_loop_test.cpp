// One iteration of the main loop: its counters, the attractors read from the
// box, escapes and mergers with their log lines and census, orbit counting
// and the period of the read-out.
#include "sim/main_loop.h"

#include <gtest/gtest.h>

#include "sim_world.h"

namespace {

using simtest::SimWorld;

// Only the Sun is present, GravStrength is 10, and running is set so that iterate does work. loop
// is bound to *world, which the SimWorld base has already built before members are initialised.
struct Looping : SimWorld {
    Looping() {
        body(2, "Sol", 1, 0, -1152);
        world->run.GravStrength = 10;
        world->running = true;
    }
    void iterate(int n = 1) {
        for (int k = 0; k < n; ++k)
            loop.iterate();
    }
    sim::MainLoop loop{*world};
};

// A period of 1 or more is due at its multiples, including iteration 0; 3 is due under 1.5 because
// 3 = 2 x 1.5, while 4 is not. Periods of 0, -5 and 0.5 are never due, even when the iteration
// divides evenly, as 10 does by 0.5.
TEST(MainLoop, ReadoutPeriod) {
    struct Case {
        std::int32_t iteration;
        double period;
        bool due;
    };
    const Case cases[] = {{60, 60, true}, {120, 60, true}, {59, 60, false}, {0, 60, true},
                          {3, 1.5, true}, {4, 1.5, false}, {7, 1, true},    {1, 0, false},
                          {0, 0, false},  {5, -5, false},  {10, 0.5, false}};
    for (const Case& k : cases)
        EXPECT_EQ(sim::readoutDue(k.iteration, k.period), k.due)
            << k.iteration << " / " << k.period;
}

TEST(MainLoop, ReadoutEverySixtyIterationsAndAtTheWrap) {
    Looping w;
    auto& f = w.world->form;
    auto& run = w.world->run;
    std::vector<std::int32_t> readouts;
    // LaPlan is reset to "-" before each step, so any change marks a read-out made in that step.
    for (int k = 0; k < 130; ++k) {
        f.LaPlan.setCaption("-");
        w.iterate();
        if (f.LaPlan.caption() != "-") readouts.push_back(run.Iteration);
    }
    EXPECT_EQ(readouts, (std::vector<std::int32_t>{60, 120}));

    // From 999999 the next step wraps Iteration to 0 while LaTemps shows 1000000. The wrap to 0 is
    // itself a read-out point.
    run.Iteration = 999999;
    f.LaPlan.setCaption("-");
    w.iterate();
    EXPECT_EQ(run.Iteration, 0);
    EXPECT_EQ(f.LaTemps.caption(), "1000000");
    EXPECT_NE(f.LaPlan.caption(), "-");

    // With "0" typed into Text13, the step from 59 to 60 would be due, yet LaPlan keeps "-" and
    // nothing throws.
    f.Text13.type("0");  // being edited: no read-out, no fault
    run.Iteration = 59;
    f.LaPlan.setCaption("-");
    w.iterate();
    EXPECT_EQ(f.LaPlan.caption(), "-");
}

// With running false, three calls leave Iteration at 0 and plot nothing.
TEST(MainLoop, NothingRunsBeforeARunIsCurrent) {
    Looping w;
    w.world->running = false;
    w.iterate(3);
    EXPECT_EQ(w.world->run.Iteration, 0);
    EXPECT_TRUE(w.world->form.surface.plots().empty());
}

// With the Sun dead, Mars at row 5 is the only mass. At 4, AttractorTop leaves row 5 out and the
// probe's VelX stays 0. At 27, the probe at x 200 is pulled toward Mars at x 100, so VelX goes
// negative.
TEST(MainLoop, AttractorsFollowTheBoxFromTheNextIteration) {
    Looping w;
    auto& t = w.world->table;
    auto& f = w.world->form;
    t.Dead[2] = 1;  // only row 5 can pull
    w.body(5, "Mars", 1e-3, 100, 0);
    w.body(40, "Probe", 1e-12, 200, 0);
    f.TxTenner.setText("4");
    w.iterate();
    EXPECT_EQ(w.world->run.AttractorTop, 4);
    EXPECT_EQ(t.VelX[40], 0);
    f.TxTenner.setText("27");
    w.iterate();
    EXPECT_EQ(w.world->run.AttractorTop, 27);
    EXPECT_LT(t.VelX[40], 0);
    // Out-of-range and negative box values are only required not to break the iteration; nothing
    // else is asserted.
    f.TxTenner.setText("99999");  // beyond the table: every row attracts, nothing breaks
    w.iterate();
    f.TxTenner.setText("-7");
    w.iterate();
}

// Only the Sun attracts. Rogue crosses one bound and Wanderer crosses both x and y, so Wanderer is
// logged twice and the census is pressed three times. Row 31 is logged before row 30. Stay, with
// no velocity, is still alive after the step.
TEST(MainLoop, EscapeLogsAndCountsOncePerBoundCrossed) {
    Looping w;
    auto& t = w.world->table;
    w.world->form.TxTenner.setText("2");
    w.body(30, "Rogue", 1e-8, 24000, 0);
    w.body(31, "Wanderer", 1e-8, 24000, 24000);
    w.body(32, "Stay", 1e-8, 24000, 0);
    w.world->run.TimeStep = 100;
    t.VelX[30] = 0.000001;
    t.VelX[31] = 0.5;
    t.VelY[31] = 0.5;
    w.iterate();
    EXPECT_EQ(t.Dead[30], 1);
    EXPECT_EQ(t.Dead[31], 1);
    EXPECT_EQ(t.Dead[32], 0);
    EXPECT_EQ(w.censusPresses, 3);
    const std::string log = w.log();
    EXPECT_EQ(log,
              "13:45:30      Wanderer has left the system\r\n"
              "13:45:30      Wanderer has left the system\r\n"
              "13:45:30      Rogue has left the system\r\n");
}

// Ceres and Vesta sit 0.001 either side of Mars and both merge into it in one step. Each impact
// gets its own log line, but the census is pressed only once for the step.
TEST(MainLoop, MergersAreLoggedAndCountedOncePerIteration) {
    Looping w;
    auto& t = w.world->table;
    auto& run = w.world->run;
    w.world->form.TxTenner.setText("27");
    w.body(5, "Mars", 3e-7, 100, 0);
    w.body(6, "Ceres", 1e-8, 100.001, 0);
    w.body(7, "Vesta", 1e-8, 99.999, 0);
    run.ElapsedSeconds = 12;
    w.iterate();
    EXPECT_EQ(t.Dead[6], 1);
    EXPECT_EQ(t.Dead[7], 1);
    EXPECT_EQ(w.censusPresses, 1);
    EXPECT_EQ(run.LastMessage, w.world->form.Labill.caption());
    EXPECT_NE(w.log().find("13:45:30      Ceres impacts Mars\r\n"), std::string::npos);
    EXPECT_NE(w.log().find("13:45:30      Vesta impacts Mars\r\n"), std::string::npos);

    // Early in a large run the census waits.
    w.body(8, "Pallas", 1e-8, 100.001, 0);
    run.ElapsedSeconds = 9;
    run.LiveCount = 500;
    w.iterate();
    EXPECT_EQ(t.Dead[8], 1);
    EXPECT_EQ(w.censusPresses, 1);
}

TEST(MainLoop, OrbitsCountCrossingsFromUpperRightToUpperLeft) {
    Looping w;
    auto& t = w.world->table;
    auto& run = w.world->run;
    // TimeStep 0 freezes positions, so each step only reads the place the test sets.
    run.TimeStep = 0;  // bodies stay where the test puts them
    w.world->form.TxTenner.setText("2");
    w.body(9, "Hygiea", 1e-8, 10, -1200);
    run.Focus = 9;
    struct Step {
        double x, y;
        std::int16_t quadrant;
        std::int32_t orbits;
    };
    // Around the Sun at (0,-1152) the quadrants read as follows: x > 0 with y below -1152 is 4, x
    // < 0 with y below is 1, x < 0 with y above is 2, and x > 0 with y above is 3. A point at
    // exactly y -1152 with x < 0 counts as 2. Each move from 4 to 1 adds one orbit.
    const Step steps[] = {
        {10, -1200, 4, 0},  {-10, -1200, 1, 1}, {-10, -1100, 2, 1},
        {-10, -1152, 2, 1}, {10, -1100, 3, 1},  {10, -1200, 4, 1},
        {-10, -1200, 1, 2}, {10, -1200, 4, 2},  {-10, -1200, 1, 3},
    };
    for (const Step& s : steps) {
        t.PosX[9] = s.x;
        t.PosY[9] = s.y;
        w.iterate();
        EXPECT_EQ(run.FocusQuadrant, s.quadrant);
        EXPECT_EQ(run.OrbitCount, s.orbits);
    }
    // The count of iterations starts at the end of the first crossing's
    // iteration, so the third crossing sees 7 for its two orbits.
    EXPECT_EQ(run.OrbitPeriod, 7.0 / 2);

    // Focused on the Sun itself, the quadrant reads 1 and no orbit is counted.
    run.Focus = 2;  // the Sun: nothing counted
    t.PosX[9] = 10;
    w.iterate();
    EXPECT_EQ(run.FocusQuadrant, 1);
}

}  // namespace
