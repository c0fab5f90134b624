// Hundreds of iterations of the fast passes against the plain ones on a busy
// table: every column, every drawn point, every merge and every draw of the
// generator must come out the same, with one thread and with two.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "physics/passes.h"
#include "tests/physics/reference_passes.h"
#include "tests/physics/table_fixtures.h"
#include "tests/same_bits.h"

namespace physics {
namespace {

using testsupport::sameBits;

constexpr int kTop = 2399;
constexpr int kAttractorTop = 40;

// Orbit-like bodies around the Sun with a few heavy worlds, known names, a
// scarred world, a craft, massless bodies and clusters that collide.
std::unique_ptr<BodyTable> busyTable() {
    auto t = testing::deadTable();
    common::Random rng;
    rng.setState(12345);
    auto draw = [&] { return static_cast<double>(rng.draw()); };
    testing::place(*t, 2, 0, -1152, 0, 1.0, "Sol");
    const char* names[] = {"Earth", "Mars", "Jupiter", "Ceres", "Vesta", "sol", "Gygiea"};
    for (int i = 3; i <= kTop; ++i) {
        if (i % 97 == 0) continue;  // some reserve rows
        const double radius = 40 + 2000 * draw();
        const double angle = 6.283185307179586 * draw();
        const double x = radius * std::cos(angle);
        const double y = -1152 + radius * std::sin(angle);
        const double z = 20 * (draw() - 0.5);
        double mass = i <= kAttractorTop ? 1e-4 * draw() : 1e-9 * draw();
        if (i % 50 == 0) mass = 0;
        testing::place(*t, i, x, y, z, mass, i < 10 ? names[i - 3] : "Rock");
        const double speed = std::sqrt(100 * 10 * 1.0 / (1.0 * radius)) * (0.9 + 0.2 * draw());
        t->VelX[i] = -speed * std::sin(angle);
        t->VelY[i] = speed * std::cos(angle);
        t->VelZ[i] = 0.01 * (draw() - 0.5);
    }
    // Tight clusters around a few attractors merge over the first iterations.
    for (int i = 200; i < 260; ++i) {
        const int host = 3 + i % 30;
        t->PosX[i] = t->PosX[host] + 0.3 * (draw() - 0.5);
        t->PosY[i] = t->PosY[host] + 0.3 * (draw() - 0.5);
        t->PosZ[i] = t->PosZ[host];
    }
    t->ScarLevel[4] = 111;
    t->Mass[20] = 0;  // an attractor without radius touches at 100 x ContactScale
    t->CraftClass[300] = 11;
    t->BodyKind[300] = 11;
    t->PosX[300] = t->PosX[5] + 0.01;
    t->PosY[300] = t->PosY[5];
    // A body on the edge of the region leaves early.
    t->PosX[400] = 23999.9;
    t->VelX[400] = 50;
    return t;
}

struct Trace {
    std::uint64_t hash = 1469598103934665603ull;
    long events = 0;
    void add(std::int64_t v) {
        hash = (hash ^ static_cast<std::uint64_t>(v)) * 1099511628211ull;
        ++events;
    }
};

template <typename Gravity, typename Collide>
void runIterations(BodyTable& t, RunState& s, common::Random& rng, Trace& trace, int iterations,
                   Gravity gravity, Collide collide) {
    const DrawFn draw = [&](std::int16_t x, std::int16_t y, std::int16_t z, int i) {
        trace.add(x);
        trace.add(y);
        trace.add(z);
        trace.add(i);
        trace.add(static_cast<std::int64_t>(t.VelY[i] * 1e12));
    };
    const MergeFn merge = [&](int a, int b) { trace.add(a * 10000 + b); };
    const EscapeFn escape = [&](int i) { trace.add(-i); };
    for (int n = 0; n < iterations; ++n) {
        motionPass(t, s, escape);
        gravity(t, s, draw);
        trace.add(collide(t, s, rng, n < 5 ? 10 : 33, draw, merge) ? 1 : 0);
    }
}

struct Kernels {
    int threads;
    std::optional<Kernel> kernel;  ///< none: the pass chooses at run time
};

constexpr int kIterations = 200;

struct PlainRun {
    std::unique_ptr<BodyTable> table;
    RunState state;
    common::Random rng;
    Trace trace;
};

// The plain passes' run, the same for every kernel: made once.
const PlainRun& plainRun() {
    static const PlainRun run = [] {
        PlainRun r{busyTable(), testing::runningState(kTop, kAttractorTop), {}, {}};
        runIterations(*r.table, r.state, r.rng, r.trace, kIterations, reference::gravityPass,
                      reference::collisionPass);
        return r;
    }();
    return run;
}

class PassEquivalence : public ::testing::TestWithParam<Kernels> {};

TEST_P(PassEquivalence, FastPassesMatchThePlainOnesBitForBit) {
    const std::optional<Kernel> kernel = GetParam().kernel;
    if (kernel && !kernelRuns(*kernel)) GTEST_SKIP() << "this CPU cannot run the kernel";
    const PlainRun& run = plainRun();
    const BodyTable* plain = run.table.get();
    const RunState& plainState = run.state;
    const common::Random& plainRng = run.rng;
    const Trace& plainTrace = run.trace;
    auto fast = busyTable();
    RunState fastState = testing::runningState(kTop, kAttractorTop);
    common::Random fastRng;
    Trace fastTrace;

    const bool wide = kernel != Kernel::Portable;
    GravityPass gravity = kernel ? GravityPass(GetParam().threads, 1000, *kernel)
                                 : GravityPass(GetParam().threads, 1000, true);
    CollisionPass collisions(GetParam().threads, 10000, wide);
    runIterations(
        *fast, fastState, fastRng, fastTrace, kIterations,
        [&](BodyTable& t, RunState& s, const DrawFn& d) {
            gravity.run(t, s,
                        [&](const BodyTable& table, int top) { drawLiveBodies(table, top, d); });
        },
        [&](BodyTable& t, RunState& s, common::Random& r, int n, const DrawFn& d,
            const MergeFn& m) {
            return collisions.run(t, s, r, n, d, m, &gravity.contactHints());
        });

    // The FMA kernels ran their own sequences, not the divider's in their stead.
    EXPECT_TRUE(gravity.fmaDomain());
    int merged = 0;
    for (int i = 0; i <= kTop; ++i)
        merged += plain->Impacts[i];
    EXPECT_GT(merged, 10) << "the table should see mergers";
    EXPECT_EQ(plainTrace.events, fastTrace.events);
    EXPECT_EQ(plainTrace.hash, fastTrace.hash);
    EXPECT_EQ(plainRng.state(), fastRng.state());
    EXPECT_EQ(plainState.StepImpulse, fastState.StepImpulse);
    EXPECT_TRUE(sameBits(plain->PosX, fast->PosX));
    EXPECT_TRUE(sameBits(plain->PosY, fast->PosY));
    EXPECT_TRUE(sameBits(plain->PosZ, fast->PosZ));
    EXPECT_TRUE(sameBits(plain->VelX, fast->VelX));
    EXPECT_TRUE(sameBits(plain->VelY, fast->VelY));
    EXPECT_TRUE(sameBits(plain->VelZ, fast->VelZ));
    EXPECT_TRUE(sameBits(plain->Mass, fast->Mass));
    EXPECT_TRUE(sameBits(plain->Dead, fast->Dead));
    EXPECT_TRUE(sameBits(plain->Impacts, fast->Impacts));
    EXPECT_TRUE(sameBits(plain->CollisionRadius, fast->CollisionRadius));
    for (int k = 0; k < kCraterSlots; ++k)
        EXPECT_TRUE(sameBits(plain->CraterSize[k], fast->CraterSize[k]));
}

std::vector<Kernels> everyKernel() {
    std::vector<Kernels> all;
    for (int threads : {1, 2}) {
        all.push_back({threads, std::nullopt});
        for (Kernel k : kAllKernels)
            all.push_back({threads, k});
    }
    return all;
}

INSTANTIATE_TEST_SUITE_P(ThreadsAndKernels, PassEquivalence, ::testing::ValuesIn(everyKernel()),
                         [](const ::testing::TestParamInfo<Kernels>& info) {
                             std::string name = info.param.kernel ? kernelName(*info.param.kernel)
                                                                  : std::string("chosen");
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name + "_" + std::to_string(info.param.threads) + "threads";
                         });

// Attractors drifting into a light Sun from all directions, one by one, each
// far from every other body when it arrives (so that nothing marks it), and
// receivers farther out; one row dead, one attractor without mass. The Sun as
// a partner is the one test the gravity pass's hints leave to the collision
// pass.
std::unique_ptr<BodyTable> crowdedSun() {
    auto t = testing::deadTable();
    testing::place(*t, 2, 0, -1152, 0, 1e-9, "Sol");
    for (int i = 0; i <= 60; ++i) {
        if (i == 2 || i == 13) continue;
        const bool attracts = i <= 23;
        const double distance = attracts ? 2.5 + 2.5 * i : 300.0 + 7 * i;
        const double angle = 2.399963 * i;
        testing::place(*t, i, distance * std::cos(angle), -1152 + distance * std::sin(angle),
                       0.01 * (i % 5), attracts ? 1e-12 * (1 + i) : 1e-15);
        t->VelX[i] = -50 * std::cos(angle);
        t->VelY[i] = -50 * std::sin(angle);
    }
    t->Mass[9] = 0;  // without a radius: it touches at 100 x ContactScale
    // In the first pass row 7 touches the Sun while rows 4 and 3, lower, touch
    // each other: the Sun's merge must come first.
    for (int i : {3, 4, 7}) {
        t->VelX[i] = t->VelY[i] = 0;
        t->PosY[i] = -1152;
    }
    t->PosX[3] = 100;
    t->PosX[4] = 100.00001;
    t->PosX[7] = 1;
    // The Sun's radius from earlier passes, kept while it takes part in no pair.
    t->CollisionRadius[2] = 0.014;
    return t;
}

TEST(PassEquivalence, SunPartnersMergeAsInThePlainPasses) {
    constexpr int top = 60;
    constexpr int kSunIterations = 130;
    // With attractors up to row 1 the Sun only receives, and only the
    // attractors' own test can find it.
    for (int attractorTop : {1, 23}) {
        for (int threads : {1, 2}) {
            for (bool wide : {false, true}) {
                SCOPED_TRACE(::testing::Message() << threads << " threads, wide " << wide
                                                  << ", attractors up to " << attractorTop);
                auto plain = crowdedSun();
                RunState plainState = testing::runningState(top, attractorTop);
                common::Random plainRng;
                Trace plainTrace;
                runIterations(*plain, plainState, plainRng, plainTrace, kSunIterations,
                              reference::gravityPass, reference::collisionPass);

                auto fast = crowdedSun();
                RunState fastState = testing::runningState(top, attractorTop);
                common::Random fastRng;
                Trace fastTrace;
                GravityPass gravity(threads, 1, wide);
                CollisionPass collisions(threads, 1, wide);
                int sunMerges = 0;
                runIterations(
                    *fast, fastState, fastRng, fastTrace, kSunIterations,
                    [&](BodyTable& t, RunState& s, const DrawFn& d) {
                        gravity.run(t, s, [&](const BodyTable& table, int upTo) {
                            drawLiveBodies(table, upTo, d);
                        });
                    },
                    [&](BodyTable& t, RunState& s, common::Random& r, int n, const DrawFn& d,
                        const MergeFn& m) {
                        const MergeFn counted = [&](int a, int b) {
                            sunMerges += a == 2 || b == 2 ? 1 : 0;
                            m(a, b);
                        };
                        return collisions.run(t, s, r, n, d, counted, &gravity.contactHints());
                    });

                EXPECT_GE(sunMerges, attractorTop == 1 ? 1 : 5)
                    << "the Sun should take its neighbours";
                EXPECT_EQ(plainTrace.events, fastTrace.events);
                EXPECT_EQ(plainTrace.hash, fastTrace.hash);
                EXPECT_EQ(plainRng.state(), fastRng.state());
                EXPECT_TRUE(sameBits(plain->Dead, fast->Dead));
                EXPECT_TRUE(sameBits(plain->Mass, fast->Mass));
                EXPECT_TRUE(sameBits(plain->VelX, fast->VelX));
                EXPECT_TRUE(sameBits(plain->VelY, fast->VelY));
                EXPECT_TRUE(sameBits(plain->Impacts, fast->Impacts));
            }
        }
    }
}

}  // namespace
}  // namespace physics
