// The series on a whole scenario: the period the selected world's orbit
// gives against the iterations it takes the world to come round in the run.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "sim/main_loop.h"
#include "sim/run_series.h"
#include "tests/wired_world.h"

namespace {

TEST(SeriesRun, SlowMercurysPeriodAsItsOrbitComesRound) {
    testsupport::WiredWorld w("tavlen-series-run");
    auto& world = *w.world;
    sim::MainLoop loop(world);
    world.form.Cdp[1].click();
    constexpr int kMercury = 23;
    ASSERT_EQ(world.table.BodyName[kMercury], "Mercury");
    world.form.Hcelest.setValue(kMercury);
    ASSERT_EQ(world.run.Focus, kMercury);

    sim::SeriesSampler sampler(100);
    const auto first = sampler.poll(world, 0);
    ASSERT_TRUE(first && first->world && first->world->orbit);
    const double predicted = first->world->orbit->periodIterations;
    ASSERT_GT(predicted, 1000);
    // The run counts an orbit at each pass from the upper right to the upper
    // left of the Sun; the second pass gives the iterations of one whole orbit.
    const long long limit = static_cast<long long>(3 * predicted);
    for (long long n = 0; n < limit && world.run.OrbitCount < 2; ++n)
        loop.iterate();
    ASSERT_EQ(world.run.OrbitCount, 2);
    EXPECT_NEAR(predicted, world.run.OrbitPeriod, 0.001 * world.run.OrbitPeriod);
    // Mercury's orbit in scenario 1 lies nearly in the plane, going round as the planets do.
    EXPECT_LT(first->world->orbit->inclinationDeg, 5);
}

}  // namespace
