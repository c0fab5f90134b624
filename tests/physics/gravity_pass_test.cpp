// The gravity pass on small hand-filled tables: who pulls whom, what is drawn
// and when, and the radii it leaves for the collision pass.
#include "physics/gravity_pass.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <memory>
#include <vector>

#include "physics/radius_model.h"
#include "tests/physics/table_fixtures.h"
#include "tests/same_bits.h"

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
    // The impulse is GravStrength x TimeStep, whole.
    const struct {
        double timeStep, strength;
        int impulse;
    } cases[] = {{1, 10, 10}, {2, 10, 20}, {0.5, 30, 15}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.impulse);
        auto t = sunAndPlanet();
        t->VelX[2] = 0.25;
        RunState s = runningState(3, 27);
        s.TimeStep = c.timeStep;
        s.GravStrength = c.strength;
        GravityPass pass(GetParam(), 0);
        pass.run(*t, s, nullptr);
        EXPECT_EQ(s.StepImpulse, c.impulse);
        EXPECT_EQ(t->VelX[3], (-100.0 / 100) * ((c.impulse * 1.0) / (100.0 * 100.0)));
        EXPECT_EQ(t->VelY[3], 0.0);
        EXPECT_EQ(t->VelX[2], 0.25);
        EXPECT_EQ(t->VelY[2], 0.0);
    }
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

// The Sun never receives: it takes part in a pair only from the AttractorTop
// that makes it an attractor, its own row included.
TEST_P(GravityPassThreads, TheSunsRadiusIsStoredFromTheAttractorTopThatReachesIt) {
    const struct {
        int attractorTop;
        bool sunStored;
    } cases[] = {{1, false}, {2, true}, {3, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.attractorTop);
        auto t = sunAndPlanet();
        t->CollisionRadius[2] = 0.5;
        t->CollisionRadius[3] = 0.25;
        RunState s = runningState(3, c.attractorTop);
        GravityPass pass(GetParam(), 0);
        pass.run(*t, s, nullptr);
        EXPECT_EQ(t->CollisionRadius[2], c.sunStored ? Squash(1.0, "Sol", 2, *t) / 3333 : 0.5);
        EXPECT_EQ(t->CollisionRadius[3], c.sunStored ? Squash(1e-6, "Rock", 3, *t) / 3333 : 0.25);
    }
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

// One attractor and one receiver, packed as the pass packs them, to ask
// inFmaDomain about single values.
struct TwoBodies {
    double ax = 5, ay = -3, az = 0.5, arad = 1e-4, anum = 1e-5, anear = 1, rx = 1, ry = 2, rz = 0,
           rrad = 1e-6, out = 0, cs = 1;
    int row = 3;
    bool inDomain() {
        const AttractorView at{&ax, &ay, &az, &arad, &anum, &anear, &row, 1};
        const ReceiverView rv{&rx, &ry, &rz, &rrad, &out, &out, &out, 1, cs, 2.0, false};
        return inFmaDomain(at, rv);
    }
};

TEST(GravityKernels, FmaDomainTakesOrdinaryTablesAndRefusesTheEdges) {
    EXPECT_TRUE(TwoBodies{}.inDomain());
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        const char* what;
        double TwoBodies::*field;
        double value;
        bool inDomain;
    };
    const Case cases[] = {
        {"zero coordinate", &TwoBodies::rx, 0.0, true},
        {"negative zero coordinate", &TwoBodies::az, -0.0, true},
        {"smallest coordinate", &TwoBodies::ry, -0x1p-448, true},
        {"coordinate below it", &TwoBodies::ry, 0x1.fffffffffffffp-449, false},
        {"largest coordinate", &TwoBodies::ax, 0x1p198, true},
        {"coordinate above it", &TwoBodies::ax, 0x1.0000000000001p198, false},
        {"NaN coordinate", &TwoBodies::rz, nan, false},
        {"infinite coordinate", &TwoBodies::ay, -inf, false},
        {"zero numerator", &TwoBodies::anum, 0.0, true},
        {"negative numerator", &TwoBodies::anum, -1e-5, true},
        {"tiny numerator", &TwoBodies::anum, 0x1p-501, false},
        {"huge numerator", &TwoBodies::anum, 0x1p501, false},
        {"zero radius", &TwoBodies::rrad, 0.0, true},
        {"negative radius", &TwoBodies::arad, -1e-9, false},
        {"NaN radius", &TwoBodies::rrad, nan, false},
        {"zero contact scale", &TwoBodies::cs, 0.0, true},
        {"negative contact scale", &TwoBodies::cs, -1.0, false},
    };
    for (const Case& c : cases) {
        TwoBodies b;
        b.*c.field = c.value;
        EXPECT_EQ(b.inDomain(), c.inDomain) << c.what;
    }
}

// The check reads its tables eight values at a time: a table whose length is
// not a multiple of eight must end where its count says. Every array here is
// followed by values the check refuses (NaN coordinates, radii and numerators),
// so a lane read past the end turns the verdict.
TEST(GravityKernels, FmaDomainReadsNothingPastTheTablesEnd) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (int count : {1, 6, 7, 8, 9, 15, 16, 23}) {
        SCOPED_TRACE(count);
        std::vector<double> columns[11];
        for (std::vector<double>& c : columns)
            c.assign(count + 8, nan);
        std::vector<int> rows(count + 8, 3);
        for (int k = 0; k < count; ++k) {
            columns[0][k] = 5 + k;  // attractors' x, y, z
            columns[1][k] = -3 - k;
            columns[2][k] = 0.5;
            columns[3][k] = 1e-4;  // radius, numerator, near
            columns[4][k] = 1e-5;
            columns[5][k] = 1;
            columns[6][k] = 1 + k;  // receivers' x, y, z, radius
            columns[7][k] = 2;
            columns[8][k] = -k;
            columns[9][k] = 1e-6;
        }
        auto d = [&](int c) { return columns[c].data(); };
        const AttractorView at{d(0), d(1), d(2), d(3), d(4), d(5), rows.data(), count};
        const ReceiverView rv{d(6), d(7), d(8), d(9), d(10), d(10), d(10), count, 1.0, 2.0, false};
        EXPECT_TRUE(inFmaDomain(at, rv));
        // And the last value itself is read: out of the domain, it is seen.
        for (int c : {0, 3, 4, 6, 9}) {
            const double kept = columns[c][count - 1];
            columns[c][count - 1] = nan;
            EXPECT_FALSE(inFmaDomain(at, rv)) << "column " << c;
            columns[c][count - 1] = kept;
        }
    }
}

bool sameVelocities(const BodyTable& a, const BodyTable& b) {
    using testsupport::sameBits;
    return sameBits(a.VelX, b.VelX) && sameBits(a.VelY, b.VelY) && sameBits(a.VelZ, b.VelZ) &&
           sameBits(a.CollisionRadius, b.CollisionRadius);
}

// The Sun, 9 attractors and 28 small bodies, none near another.
void ordinary(BodyTable& t) {
    place(t, 2, 0, -1152, 0, 1.0, "Sol");
    for (int i = 3; i < 40; ++i)
        place(t, i, 37.0 * i, -1152 + 11.0 * (i % 7), 0.25 * (i % 3), i < 12 ? 1e-5 * i : 1e-9);
}

// Pairs at the edges of the FMA sequences among ordinary ones: a distance whose
// reciprocal the refinement cannot give, massless bodies closer than 2^-200
// (they pull, with nothing), and tables outside the domain. Every kernel must
// give the portable kernel's bits.
TEST(GravityKernels, EveryKernelGivesThePortableBitsAtTheEdgesOfTheFmaSequences) {
    struct Edge {
        const char* what;
        void (*edit)(BodyTable&);
    };
    const Edge edges[] = {
        {"ordinary", [](BodyTable&) {}},
        {"all-ones distance",
         [](BodyTable& t) {
             t.PosX[20] = t.PosX[5] + 0x1.fffffffffffffp+3;
             t.PosY[20] = t.PosY[5];
             t.PosZ[20] = t.PosZ[5];
         }},
        {"massless bodies 2^-300 apart",
         [](BodyTable& t) {
             place(t, 10, 0x1p-300, 0, 0, 0.0);
             place(t, 30, 0, 0, 0, 0.0);
         }},
        {"coordinate below the domain", [](BodyTable& t) { t.PosZ[25] = 1e-140; }},
        {"coordinate above the domain", [](BodyTable& t) { t.PosX[26] = 1e300; }},
        {"NaN coordinate",
         [](BodyTable& t) { t.PosY[27] = std::numeric_limits<double>::quiet_NaN(); }},
    };
    for (const Edge& edge : edges) {
        auto plain = deadTable();
        ordinary(*plain);
        edge.edit(*plain);
        RunState plainState = runningState(39, 11);
        GravityPass(1, 0, Kernel::Portable).run(*plain, plainState, nullptr);
        for (Kernel k : kAllKernels) {
            if (!kernelRuns(k)) continue;
            auto t = deadTable();
            ordinary(*t);
            edge.edit(*t);
            RunState s = runningState(39, 11);
            GravityPass(1, 0, k).run(*t, s, nullptr);
            EXPECT_TRUE(sameVelocities(*t, *plain)) << edge.what << ", " << kernelName(k);
            EXPECT_EQ(s.StepImpulse, plainState.StepImpulse) << edge.what << ", " << kernelName(k);
        }
    }
}

// The FMA sequences hold only when rounding to nearest. A pass whose thread
// rounds otherwise keeps to the divider, so that every kernel, admitted while
// rounding to nearest, still gives the portable kernel's bits.
TEST(GravityKernels, UnderOtherRoundingEveryKernelGivesThePortableBits) {
    for (const int mode : {FE_UPWARD, FE_TOWARDZERO}) {
        std::vector<Kernel> kernels;
        std::vector<std::unique_ptr<GravityPass>> passes;
        for (Kernel k : kAllKernels) {
            if (!kernelRuns(k)) continue;
            kernels.push_back(k);
            passes.push_back(std::make_unique<GravityPass>(1, 0, k));
        }
        std::vector<std::unique_ptr<BodyTable>> tables;
        std::vector<bool> fmaDomains;
        const int saved = std::fegetround();
        std::fesetround(mode);
        for (auto& pass : passes) {
            tables.push_back(deadTable());
            ordinary(*tables.back());
            RunState s = runningState(39, 11);
            pass->run(*tables.back(), s, nullptr);
            fmaDomains.push_back(pass->fmaDomain());
        }
        std::fesetround(saved);
        ASSERT_EQ(kernels.front(), Kernel::Portable);
        for (std::size_t i = 0; i < kernels.size(); ++i) {
            EXPECT_FALSE(fmaDomains[i]) << kernelName(kernels[i]);
            EXPECT_TRUE(sameVelocities(*tables[i], *tables.front()))
                << mode << ", " << kernelName(kernels[i]);
        }
    }
}

}  // namespace
}  // namespace physics
