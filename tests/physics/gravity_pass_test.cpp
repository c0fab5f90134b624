// The gravity pass on small hand-filled tables: who pulls whom, what is drawn
// and when, and the radii it leaves for the collision pass.
#include "physics/gravity_pass.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "physics/radius_model.h"
#include "tests/physics/table_fixtures.h"

namespace physics {
namespace {

using testing::deadTable;
using testing::place;
using testing::runningState;

// Sun at its starting place and one planet 100 units to its right.
std::unique_ptr<BodyTable> sunAndPlanet() {
    auto t = deadTable();
    place(*t, 2, 0, -1152, 0, 1.0, "Sol");
    place(*t, 3, 100, -1152, 0, 1e-6);
    return t;
}

class GravityPassThreads : public ::testing::TestWithParam<int> {};

TEST_P(GravityPassThreads, PullsTowardsTheAttractorAndNeverTheSun) {
    auto t = sunAndPlanet();
    t->VelX[2] = 0.25;
    RunState s = runningState(3, 27);
    GravityPass pass(GetParam(), 0);
    pass.run(*t, s, nullptr);
    EXPECT_EQ(s.StepImpulse, 10);
    EXPECT_EQ(t->VelX[3], (-100.0 / 100) * ((10 * 1.0) / (100.0 * 100.0)));
    EXPECT_EQ(t->VelY[3], 0.0);
    EXPECT_EQ(t->VelX[2], 0.25);
    EXPECT_EQ(t->VelY[2], 0.0);
}

TEST_P(GravityPassThreads, SunDoesNotAttractBelowAttractorTopTwo) {
    for (int attractorTop : {-4, 0, 1}) {
        auto t = sunAndPlanet();
        RunState s = runningState(3, attractorTop);
        GravityPass pass(GetParam(), 0);
        pass.run(*t, s, nullptr);
        EXPECT_EQ(t->VelX[3], 0.0) << attractorTop;
        EXPECT_EQ(s.StepImpulse, 0) << attractorTop;
    }
}

TEST_P(GravityPassThreads, CoincidentAndTouchingBodiesAddNothing) {
    auto t = deadTable();
    place(*t, 3, 10, 10, 10, 1e-3);
    place(*t, 4, 10, 10, 10, 1e-3);
    // Within 100 x the summed radii of rows 3 and 5.
    place(*t, 5, 10.1, 10, 10, 1e-3);
    RunState s = runningState(5, 5);
    GravityPass pass(GetParam(), 0);
    pass.run(*t, s, nullptr);
    for (int i : {3, 4, 5}) {
        EXPECT_EQ(t->VelX[i], 0.0) << i;
        EXPECT_FALSE(std::isnan(t->VelY[i])) << i;
    }
}

TEST_P(GravityPassThreads, BodiesAboveAttractorTopAreAttractedButDoNotAttract) {
    auto t = deadTable();
    place(*t, 3, 0, 0, 0, 1e-3);
    place(*t, 4, 50, 0, 0, 1e-3);
    RunState s = runningState(4, 3);
    GravityPass pass(GetParam(), 0);
    pass.run(*t, s, nullptr);
    EXPECT_EQ(t->VelX[3], 0.0);
    EXPECT_LT(t->VelX[4], 0.0);
}

TEST_P(GravityPassThreads, DrawsDownwardBeforeAnyKick) {
    auto t = sunAndPlanet();
    place(*t, 5, -200.5, -1152, 3.7, 1e-6);
    t->VelY[5] = 0.5;
    RunState s = runningState(5, 27);
    struct Seen {
        int body;
        int x, y, z;
        double velX;
    };
    std::vector<Seen> seen;
    GravityPass pass(GetParam(), 0);
    pass.run(*t, s, [&](const BodyTable& table, int top) {
        drawLiveBodies(table, top, [&](std::int16_t x, std::int16_t y, std::int16_t z, int i) {
            seen.push_back({i, x, y, z, t->VelX[5]});
        });
    });
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].body, 5);
    EXPECT_EQ(seen[0].x, -201);
    EXPECT_EQ(seen[0].z, 3);
    EXPECT_EQ(seen[0].velX, 0.0);
    EXPECT_GT(t->VelX[5], 0.0);
    EXPECT_EQ(seen[1].body, 3);
    EXPECT_EQ(seen[2].body, 2);
    EXPECT_EQ(seen[2].velX, 0.0);
    EXPECT_EQ(seen[2].y, -1152);
}

TEST_P(GravityPassThreads, StoresRadiiOnlyForEvaluatedPairs) {
    auto t = sunAndPlanet();
    t->CollisionRadius[7] = 0.5;    // dead: keeps its value
    t->CollisionRadius[40] = 0.25;  // live but above TopIndex
    place(*t, 40, 5, 5, 5, 1e-6);
    RunState s = runningState(7, 27);
    GravityPass pass(GetParam(), 0);
    pass.run(*t, s, nullptr);
    EXPECT_EQ(t->CollisionRadius[2], Squash(1.0, "Sol", 2, *t) / 3333);
    EXPECT_EQ(t->CollisionRadius[3], Squash(1e-6, "Rock", 3, *t) / 3333);
    EXPECT_EQ(t->CollisionRadius[7], 0.5);
    EXPECT_EQ(t->CollisionRadius[40], 0.25);
}

TEST_P(GravityPassThreads, LimitsIndicesToTheTable) {
    auto t = sunAndPlanet();
    place(*t, kMaxRow, 300, -1152, 0, 1e-6);
    RunState s = runningState(30000, 30000);
    GravityPass pass(GetParam(), 0);
    int drawn = 0;
    pass.run(*t, s, [&](const BodyTable& table, int top) {
        drawLiveBodies(table, top, [&](std::int16_t, std::int16_t, std::int16_t, int) { ++drawn; });
    });
    EXPECT_EQ(drawn, 3);
    EXPECT_LT(t->VelX[kMaxRow], 0.0);
}

TEST_P(GravityPassThreads, OtherExponentsUsePow) {
    auto t = sunAndPlanet();
    RunState s = runningState(3, 27);
    s.GravExponent = 1.5;
    GravityPass pass(GetParam(), 0);
    pass.run(*t, s, nullptr);
    EXPECT_EQ(t->VelX[3], (-100.0 / 100) * (10.0 / std::pow(100.0, 1.5)));
}

INSTANTIATE_TEST_SUITE_P(OneAndTwo, GravityPassThreads, ::testing::Values(1, 2));

TEST(GravityKernels, NamesGoBothWays) {
    for (Kernel k : kAllKernels)
        EXPECT_EQ(kernelNamed(kernelName(k)), k) << kernelName(k);
    EXPECT_FALSE(kernelNamed("fastest").has_value());
}

TEST(GravityKernels, EnvironmentForcesAKernelElseTheFirstPassChooses) {
    for (Kernel k : kAllKernels) {
        if (!kernelRuns(k)) continue;
        setenv("TAVLEN_KERNEL", kernelName(k), 1);
        GravityPass forced(1, 0);
        auto t = sunAndPlanet();
        RunState s = runningState(3, 27);
        forced.run(*t, s, nullptr);
        EXPECT_EQ(forced.kernel(), k) << kernelName(k);
    }
    // A name this program does not know leaves the choice to the pass.
    setenv("TAVLEN_KERNEL", "fastest", 1);
    GravityPass chooses(1, 0);
    unsetenv("TAVLEN_KERNEL");
    EXPECT_EQ(chooses.kernel(), Kernel::Portable);
    auto t = sunAndPlanet();
    RunState s = runningState(3, 27);
    chooses.run(*t, s, nullptr);
    EXPECT_TRUE(kernelRuns(chooses.kernel()));
    EXPECT_EQ(t->VelX[3], (-100.0 / 100) * ((10 * 1.0) / (100.0 * 100.0)));
    // The plain constructor's portable kernel stays.
    GravityPass portable(1, 0, false);
    portable.run(*t, s, nullptr);
    EXPECT_EQ(portable.kernel(), Kernel::Portable);
}

}  // namespace
}  // namespace physics
