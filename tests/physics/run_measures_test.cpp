// The measurements of a run: the energy of the attractors under the program's
// force law, and a world's orbit around the Sun, on small hand-made tables
// worked by hand, and the energy kept along a run of the passes themselves.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "physics/attractor_energy.h"
#include "physics/gravity_pass.h"
#include "physics/passes.h"
#include "physics/pull_now.h"
#include "physics/radius_model.h"
#include "physics/sun_orbit.h"
#include "tests/physics/table_fixtures.h"

namespace physics {
namespace {

using testing::deadTable;
using testing::place;
using testing::runningState;

constexpr double kPi = 3.14159265358979323846;
// Step 1, strength 10: StepImpulse 10 over TimeStep / 100 = 0.01 gives G = 1000.
constexpr double kG = 1000;
constexpr double kRadius = 100;
constexpr double kMass = 1e-6;

// The Sun at its starting place and one attractor `kRadius` to its right
// whose velocity at its present place is (0, -speed, 0), up the screen and so
// counter-clockwise round the Sun as the scenarios' planets go: the table holds the
// velocity half an iteration on, which has half the Sun's pull
// (10 / 100^2 = 0.001 towards the Sun) more.
std::unique_ptr<BodyTable> sunAndPlanet(double speed) {
    auto t = deadTable();
    place(*t, 2, 0, -1152, 0, 1.0, "Sol");
    place(*t, 3, kRadius, -1152, 0, kMass);
    t->VelX[3] = -0.0005;
    t->VelY[3] = -speed;
    return t;
}

struct Measured {
    std::optional<Energy> energy;
    std::optional<SunRelative> world;
};

Measured measure(const BodyTable& t, const RunState& s, int row = 3) {
    auto a = std::make_unique<Attractors>();
    collectAttractors(t, s, *a);
    return {attractorEnergy(t, s, *a), relativeToSun(t, s, *a, row)};
}

TEST(RunMeasures, CircularOrbitAgainstHandValues) {
    const double v = std::sqrt(kG / kRadius);
    const auto t = sunAndPlanet(v);
    const Measured m = measure(*t, runningState(3, 27));
    ASSERT_TRUE(m.energy && m.world && m.world->orbit);
    // KE = m v^2 / 2 = 5e-6, U = -G M m / r = -1e-5.
    EXPECT_NEAR(m.energy->kinetic, 5e-6, 1e-18);
    EXPECT_NEAR(m.energy->potential, -1e-5, 1e-18);
    EXPECT_NEAR(m.energy->total, -5e-6, 1e-18);
    EXPECT_NEAR(m.world->distance, 100, 1e-12);
    EXPECT_NEAR(m.world->speed, v, 1e-12);
    const SunOrbit& o = *m.world->orbit;
    EXPECT_NEAR(o.semiMajorAxis, 100, 1e-9);
    EXPECT_LT(o.eccentricity, 1e-9);
    EXPECT_NEAR(o.inclinationDeg, 0, 1e-9);
    // 2 pi sqrt(a^3 / mu) time units, 0.01 of them an iteration: 19869.18 iterations.
    EXPECT_NEAR(o.periodIterations, 2 * kPi * std::sqrt(1e6 / kG) / 0.01, 1e-6);
    EXPECT_NEAR(o.periodIterations, 19869.177, 1e-3);
}

TEST(RunMeasures, OrbitShapeAndTilt) {
    struct Case {
        const char* what;
        double vy, vz;
        double a, e, inclinationDeg;
    };
    // From r = 100 with speed w: a = 1 / (2/r - w^2/mu); at an apsis e = |1 - r/a|.
    const double vc = std::sqrt(kG / kRadius);
    const Case cases[] = {
        {"apocentre of e = 0.5", vc * std::sqrt(0.5), 0, 200.0 / 3, 0.5, 0},
        {"pericentre of e = 0.5", vc * std::sqrt(1.5), 0, 200, 0.5, 0},
        {"retrograde", -vc, 0, 100, 0, 180},
        {"tilted 30 degrees", vc * std::cos(kPi / 6), vc * std::sin(kPi / 6), 100, 0, 30},
        {"tilted 30 degrees the other way round", -vc * std::cos(kPi / 6), vc * std::sin(kPi / 6),
         100, 0, 150},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto t = sunAndPlanet(c.vy);
        t->VelZ[3] = c.vz;
        const Measured m = measure(*t, runningState(3, 27));
        ASSERT_TRUE(m.world && m.world->orbit);
        EXPECT_NEAR(m.world->orbit->semiMajorAxis, c.a, 1e-9);
        EXPECT_NEAR(m.world->orbit->eccentricity, c.e, 1e-9);
        EXPECT_NEAR(m.world->orbit->inclinationDeg, c.inclinationDeg, 1e-7);
    }
}

TEST(RunMeasures, NoOrbitWhereTheTwoBodyOrbitDoesNotApply) {
    const double escape = std::sqrt(2 * kG / kRadius);
    struct Case {
        const char* what;
        double speed;
        double exponent;
        int attractorTop;
    };
    const Case cases[] = {
        {"just unbound", escape * 1.000001, 2, 27},
        {"exponent 3", 1, 3, 27},
        {"the Sun does not pull", 1, 2, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto t = sunAndPlanet(c.speed);
        RunState s = runningState(3, c.attractorTop);
        s.GravExponent = c.exponent;
        const Measured m = measure(*t, s);
        ASSERT_TRUE(m.world);
        EXPECT_FALSE(m.world->orbit);
        EXPECT_NEAR(m.world->distance, 100, 1e-12);
    }
    const auto bound = sunAndPlanet(escape * 0.999999);
    EXPECT_TRUE(measure(*bound, runningState(3, 27)).world->orbit);
    // The Sun itself, and a dead world, have no place relative to the Sun.
    const auto t = sunAndPlanet(1);
    EXPECT_FALSE(measure(*t, runningState(3, 27), 2).world);
    t->Dead[3] = 1;
    EXPECT_FALSE(measure(*t, runningState(3, 27)).world);
}

TEST(RunMeasures, PotentialFollowsTheExponentAndTheContactCutOff) {
    const double sunRadius = Squash(1.0, "Sol", 2, *deadTable()) / 3333;
    struct Case {
        const char* what;
        double distance;
        double exponent;
        double contactScale;
        double potential;  ///< for rc the contact distance, computed below when 0
    };
    const Case cases[] = {
        {"exponent 2", 100, 2, 1, -kG * kMass / 100},
        {"exponent 3", 100, 3, 1, -kG * kMass / (2 * 100 * 100)},
        {"exponent 1", 100, 1, 1, kG * kMass * std::log(100.0)},
        {"within contact: the potential at the contact distance", 1, 2, 1, 0},
        {"before the first Go nothing is in contact", 1, 2, 0, -kG * kMass / 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto t = deadTable();
        place(*t, 2, 0, -1152, 0, 1.0, "Sol");
        place(*t, 3, c.distance, -1152, 0, kMass);
        const double rc = 100 * (sunRadius + Squash(kMass, "Rock", 3, *t) / 3333) * c.contactScale;
        ASSERT_EQ(rc > c.distance, c.potential == 0);
        RunState s = runningState(3, 27);
        s.GravExponent = c.exponent;
        s.ContactScale = c.contactScale;
        const Measured m = measure(*t, s);
        ASSERT_TRUE(m.energy);
        const double expected = c.potential != 0 ? c.potential : -kG * kMass / rc;
        EXPECT_NEAR(m.energy->potential, expected, std::fabs(expected) * 1e-12);
    }
}

TEST(RunMeasures, ThePullStopsWithinContactOfBothRadiiTogether) {
    // The Sun's radius is far above a rock's: the contact distance is their
    // sum, so a body between 100 x (difference) and 100 x (sum) feels nothing.
    const double sunRadius = Squash(1.0, "Sol", 2, *deadTable()) / 3333;
    const double rockRadius = Squash(kMass, "Rock", 3, *deadTable()) / 3333;
    const double rc = 100 * (sunRadius + rockRadius);
    const double band = 100 * rockRadius;
    ASSERT_GT(band, 1e-3 * rc);
    const struct {
        double distance;
        bool pulled;
    } cases[] = {{rc - band, false}, {rc * (1 - 1e-9), false}, {rc * (1 + 1e-9), true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.distance / rc);
        auto t = deadTable();
        place(*t, 2, 0, -1152, 0, 1.0, "Sol");
        place(*t, 3, c.distance, -1152, 0, kMass);
        const RunState s = runningState(3, 27);
        auto a = std::make_unique<Attractors>();
        collectAttractors(*t, s, *a);
        const Vec3 pull = pullNow(*t, s, *a, 3);
        EXPECT_EQ(pull[0] != 0, c.pulled) << pull[0];
    }
}

TEST(RunMeasures, OnlyAttractorsCountAndTheSunsFrameIsTheirs) {
    const double v = std::sqrt(kG / kRadius);
    auto t = sunAndPlanet(v);
    const Energy alone = *measure(*t, runningState(3, 27)).energy;
    // A body above AttractorTop pulls no one back: it adds nothing.
    place(*t, 4, -50, -1152, 0, 1e-3);
    t->VelY[4] = 7;
    const Energy withRing = *measure(*t, runningState(4, 3)).energy;
    EXPECT_EQ(withRing.kinetic, alone.kinetic);
    EXPECT_EQ(withRing.potential, alone.potential);
    // The same system drifting along with the Sun has the same energy.
    t->Dead[4] = 1;
    t->VelX[2] = 1;
    t->VelX[3] += 1;
    const Measured drifting = measure(*t, runningState(3, 27));
    EXPECT_NEAR(drifting.energy->total, alone.total, 1e-18);
    EXPECT_NEAR(drifting.world->speed, v, 1e-12);
    // No step, no gravitational constant.
    RunState stopped = runningState(3, 27);
    stopped.TimeStep = 0;
    EXPECT_FALSE(measure(*t, stopped).energy);
}

TEST(RunMeasures, PairOfAttractorsPullsBothWays) {
    // Two planets and the Sun: each pair once, -G m_i m_j / r.
    auto t = sunAndPlanet(0);
    place(*t, 4, kRadius, -1152 + 50, 0, 2e-6);
    const Energy e = *measure(*t, runningState(4, 27)).energy;
    const double expected =
        -kG * (kMass / 100 + 2e-6 / std::hypot(100.0, 50.0) + kMass * 2e-6 / 50);
    EXPECT_NEAR(e.potential, expected, std::fabs(expected) * 1e-12);
}

// The passes themselves over a few thousand iterations: the step is a
// leapfrog step, whose energy error over a bound orbit stays of the order
// (step / t)^2 with t = sqrt(r^3 / mu) the orbit's time scale where it is
// closest to the Sun; ten times that is the bound. With the raw velocities
// half an iteration ahead the error would be of order step / t, a hundred
// times more here.
TEST(RunMeasures, EnergyKeptAlongTheRunWithinTheStepsBound) {
    const double vc = std::sqrt(kG / kRadius);
    struct Case {
        const char* what;
        double speed;
        double closest;
        long long iterations;
    };
    const Case cases[] = {
        {"circular", vc, 100, 5000},
        {"e = 0.5 from its apocentre, one whole orbit", vc * std::sqrt(0.5), 100.0 / 3, 11000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto t = sunAndPlanet(c.speed);
        RunState s = runningState(3, 27);
        const double e0 = measure(*t, s).energy->total;
        GravityPass gravity(1, 0);
        double worst = 0;
        for (long long n = 0; n < c.iterations; ++n) {
            motionPass(*t, s, nullptr);
            gravity.run(*t, s, nullptr);
            const double e = measure(*t, s).energy->total;
            worst = std::fmax(worst, std::fabs((e - e0) / e0));
        }
        const double timeScale = std::sqrt(c.closest * c.closest * c.closest / kG);
        const double step = s.TimeStep / 100;
        EXPECT_LT(worst, 10 * (step / timeScale) * (step / timeScale));
    }
}

}  // namespace
}  // namespace physics
