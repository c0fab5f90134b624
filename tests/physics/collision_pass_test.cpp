// The collision pass on hand-filled tables: who touches, who survives, the
// merged motion and the crater records.
#include "physics/collision_pass.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tests/physics/table_fixtures.h"

namespace physics {
namespace {

using testing::deadTable;
using testing::place;
using testing::runningState;

// One recorded merge as a pair of row indices; the defaulted equality lets whole vectors of merges
// be compared in EXPECT_EQ.
struct Merge {
    int survivor;
    int victim;
    friend bool operator==(const Merge&, const Merge&) = default;
};

// Collects what the pass reports through its callbacks. Both lambdas capture this, so a Recorder
// must outlive the run that uses them.
struct Recorder {
    std::vector<Merge> merges;
    int debrisPoints = 0;
    MergeFn onMerge() {
        return [this](int s, int v) { merges.push_back({s, v}); };
    }
    DrawFn debris() {
        return [this](std::int16_t, std::int16_t, std::int16_t, int) { ++debrisPoints; };
    }
};

// Each call builds a fresh default-constructed Random, so repeated runs see the same draws. The
// tests read a true result as "some pair merged": untouched pairs give false and no deaths. Debris
// defaults to 10 points per partner.
bool runPass(BodyTable& t, RunState& s, Recorder& rec, int threads = 1, int debris = 10) {
    common::Random rng;
    CollisionPass pass(threads, 0);
    return pass.run(t, s, rng, debris, rec.debris(), rec.onMerge());
}

// Two bodies one unit apart with radii that make them touch.
std::unique_ptr<BodyTable> touchingPair(double massA, double massB) {
    // Rows 3 and 4 sit one unit apart on x. With radii 0.01 they merge at distance 1, but not at
    // 2.0000001.
    auto t = deadTable();
    place(*t, 3, 0, 0, 0, massA);
    place(*t, 4, 1, 0, 0, massB);
    t->CollisionRadius[3] = t->CollisionRadius[4] = 0.01;
    return t;
}

class CollisionPassThreads : public ::testing::TestWithParam<int> {};

TEST_P(CollisionPassThreads, HeavierSurvivesAndEqualMassesKeepTheInnerPartner) {
    struct Case {
        double massA, massB;
        Merge expected;
    };
    // Mass 2 against 1 keeps row 3, and 1 against 2 keeps row 4. Equal masses also keep row 4 and
    // kill row 3.
    const Case cases[] = {{2.0, 1.0, {3, 4}}, {1.0, 2.0, {4, 3}}, {1.0, 1.0, {4, 3}}};
    for (const Case& c : cases) {
        auto t = touchingPair(c.massA, c.massB);
        // The second argument is the AttractorTop that the non-touching cases lower to 2.
        RunState s = runningState(4, 3);
        Recorder rec;
        EXPECT_TRUE(runPass(*t, s, rec, GetParam()));
        ASSERT_EQ(rec.merges, (std::vector<Merge>{c.expected}));
        EXPECT_EQ(t->Dead[c.expected.victim], 1);
        EXPECT_EQ(t->Mass[c.expected.survivor], c.massA + c.massB);
        // The burst slots take the survivor first, then the victim. The debris count is 20 because
        // each of the two partners gets the 10 points that runPass asks for.
        EXPECT_EQ(s.BurstSlots[0], c.expected.survivor);
        EXPECT_EQ(s.BurstSlots[1], c.expected.victim);
        EXPECT_EQ(s.LabelPass, 6);
        EXPECT_EQ(rec.debrisPoints, 20);
    }
}

TEST_P(CollisionPassThreads, SurvivorTakesTheMassWeightedVelocity) {
    auto t = touchingPair(3.0, 1.0);
    t->VelX[3] = 1;
    t->VelX[4] = -3;
    t->VelZ[4] = 8;
    t->PosX[4] = 0.5;
    RunState s = runningState(4, 3);
    Recorder rec;
    runPass(*t, s, rec, GetParam());
    // Worked numbers: (3·1 + 1·(−3))/4 = 0 on x, and (3·0 + 1·8)/4 = 2 on z.
    EXPECT_EQ(t->VelX[3], (3.0 * 1 + 1.0 * -3) / 4.0);
    EXPECT_EQ(t->VelZ[3], 2.0);
    // The victim keeps its row as it was.
    EXPECT_EQ(t->PosX[4], 0.5);
    EXPECT_EQ(t->VelX[4], -3);
    EXPECT_EQ(t->Mass[4], 1.0);
}

TEST_P(CollisionPassThreads, PairsThatDoNotTouch) {
    struct Case {
        const char* what;
        double x4;
        int attractorTop;
        double radius;
    };
    const Case cases[] = {
        {"coincident", 0, 3, 0.01},
        {"just beyond the reach", 2.0000001, 3, 0.01},
        {"both above AttractorTop", 1, 2, 0.01},
    };
    for (const Case& c : cases) {
        auto t = touchingPair(1, 1);
        t->PosX[4] = c.x4;
        t->CollisionRadius[3] = t->CollisionRadius[4] = c.radius;
        RunState s = runningState(4, c.attractorTop);
        Recorder rec;
        // A coincident pair is expected not to merge, even though its distance of zero is inside
        // any reach.
        EXPECT_FALSE(runPass(*t, s, rec, GetParam())) << c.what;
        EXPECT_EQ(t->Dead[3] + t->Dead[4], 0) << c.what;
    }
}

TEST_P(CollisionPassThreads, BodiesWithoutRadiusTouchWithinAHundredTimesContactScale) {
    for (double x4 : {99.0, 101.0}) {
        auto t = touchingPair(1, 1);
        t->PosX[4] = x4;
        t->CollisionRadius[3] = t->CollisionRadius[4] = 0;
        RunState s = runningState(4, 3);
        Recorder rec;
        // With zero radii, a distance of 99 merges and 101 does not.
        EXPECT_EQ(runPass(*t, s, rec, GetParam()), x4 < 100) << x4;
    }
}

TEST_P(CollisionPassThreads, BodyMergingTwiceAccumulates) {
    auto t = deadTable();
    place(*t, 3, 0, 0, 0, 1.0);
    place(*t, 4, 1, 0, 0, 1e-2);
    place(*t, 5, -1, 0, 0, 1e-2);
    for (int i : {3, 4, 5})
        t->CollisionRadius[i] = 0.01;
    RunState s = runningState(5, 3);
    Recorder rec;
    runPass(*t, s, rec, GetParam());
    // Row 5 is merged before row 4, and the mass adds in that order. The expected sum is written
    // the same way so that the floating-point result matches exactly.
    EXPECT_EQ(rec.merges, (std::vector<Merge>{{3, 5}, {3, 4}}));
    EXPECT_EQ(t->Impacts[3], 2);
    EXPECT_EQ(t->Mass[3], (1.0 + 1e-2) + 1e-2);
    // The nth impact fills crater slot n, so slot 0 stays zero after two impacts.
    EXPECT_EQ(t->CraterSize[0][3], 0);
    EXPECT_GT(t->CraterSize[1][3], 0);
    EXPECT_GT(t->CraterSize[2][3], 0);
}

TEST_P(CollisionPassThreads, VictimStopsTestingItsPartners) {
    // Row 3 is the lighter attractor: it dies in its first merge (with 5) and
    // must not go on to merge with 4.
    auto t = deadTable();
    place(*t, 3, 0, 0, 0, 1e-3);
    place(*t, 4, 1, 0, 0, 1e-6);
    place(*t, 5, -1, 0, 0, 1.0);
    for (int i : {3, 4, 5})
        t->CollisionRadius[i] = 0.011;
    RunState s = runningState(5, 3);
    Recorder rec;
    runPass(*t, s, rec, GetParam());
    // Only one merge is recorded, because row 3 died in it.
    EXPECT_EQ(rec.merges, (std::vector<Merge>{{5, 3}}));
    EXPECT_EQ(t->Dead[4], 0);
}

// Every parameterized case runs with one and with two threads and must give the same results.
INSTANTIATE_TEST_SUITE_P(OneAndTwo, CollisionPassThreads, ::testing::Values(1, 2));

TEST(Crater, SizeFollowsTheMassRatio) {
    struct Case {
        double victimMass;
        int craft;
        double kind;
        int expected;
    };
    // Crater sizes expected for each victim mass, craft class and kind, against a survivor of mass
    // 1. A craft class of −11 with kind 9 gives the same 200 as class 0 does.
    const Case cases[] = {
        {1e-2, 0, 3, 200}, {1e-6, 0, 3, 2},    {3.90625e-5, 0, 3, 22},
        {1.0, 0, 3, 222},  {1e-2, 11, 11, 11}, {1e-2, -11, 9, 200},
    };
    for (const Case& c : cases) {
        auto t = touchingPair(1.0, c.victimMass);
        t->CraftClass[4] = static_cast<std::int16_t>(c.craft);
        t->BodyKind[4] = c.kind;
        RunState s = runningState(4, 3);
        Recorder rec;
        runPass(*t, s, rec);
        // The survivor is read from the recorded merge because the equal-mass case keeps row 4
        // rather than row 3.
        const int survivor = rec.merges.at(0).survivor;
        EXPECT_EQ(t->CraterSize[1][survivor], c.expected) << c.victimMass << " " << c.craft;
    }
}

TEST(Crater, SurvivorWithoutMassGetsTheLargestCrater) {
    auto t = touchingPair(0, 0);
    RunState s = runningState(4, 3);
    Recorder rec;
    runPass(*t, s, rec);
    // With both masses zero, row 4 survives, gets crater size 222 and keeps mass 0.
    EXPECT_EQ(t->CraterSize[1][4], 222);
    EXPECT_EQ(t->Mass[4], 0.0);
}

TEST(Crater, NinetyNineImpactsReuseTheLastSlot) {
    auto t = touchingPair(1.0, 1e-2);
    t->Impacts[3] = 99;
    t->CraterSize[99][3] = 5;
    RunState s = runningState(4, 3);
    Recorder rec;
    runPass(*t, s, rec);
    // The impact count stays at 99, and the new crater overwrites slot 99.
    EXPECT_EQ(t->Impacts[3], 99);
    EXPECT_EQ(t->CraterSize[99][3], 200);
}

TEST(Debris, SixDrawsPerPointAroundEachPartner) {
    for (int count : {0, 10, 33, 99}) {
        auto t = touchingPair(1.0, 1e-2);
        RunState s = runningState(4, 3);
        Recorder rec;
        common::Random rng;
        common::Random expected;
        // Six draws per point for each of two partners makes 12·count draws. A count of 0 must
        // leave the generator untouched.
        for (int k = 0; k < 12 * count; ++k)
            expected.draw();
        CollisionPass pass;
        std::vector<int> bodies;
        pass.run(
            *t, s, rng, count,
            [&](std::int16_t x, std::int16_t y, std::int16_t, int i) {
                bodies.push_back(i);
                // Points around row 3, the heavier survivor, may spread 200 units from its floored
                // position; points around row 4 may spread only 100.
                const int spread = i == 3 ? 200 : 100;
                EXPECT_LE(std::abs(x - std::floor(t->PosX[i])), spread);
                EXPECT_LE(std::abs(y - std::floor(t->PosY[i])), spread);
            },
            rec.onMerge());
        EXPECT_EQ(rng.state(), expected.state()) << count;
        ASSERT_EQ(static_cast<int>(bodies.size()), 2 * count);
        // All of row 3's points come first, then all of row 4's.
        for (int k = 0; k < count; ++k) {
            EXPECT_EQ(bodies[k], 3);
            EXPECT_EQ(bodies[count + k], 4);
        }
    }
}

}  // namespace
}  // namespace physics
