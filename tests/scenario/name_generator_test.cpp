// The invented names: their shape, the planet names they never spell, and the
// number of draws each kind of name takes.
#include <gtest/gtest.h>

#include <array>
#include <cctype>
#include <cmath>
#include <string>

#include "scenario/name_generator.h"
#include "scenario_world.h"

namespace {

using scenariotest::ScenarioWorld;

/// Draws between two generator states (the generator has a full period).
int drawsBetween(std::uint32_t from, std::uint32_t to) {
    // Starts a separate generator at `from` and counts draws until its state equals `to`. The
    // state is checked before each draw, so equal states give 0. After 40 draws it gives up and
    // returns -1, which no expected count matches.
    common::Random r;
    r.setState(from);
    for (int n = 0; n <= 40; ++n) {
        if (r.state() == to) return n;
        r.draw();
    }
    return -1;
}

/// Int(r x n) of the draw that follows `state`.
int nextIndex(std::uint32_t state, double n, std::uint32_t* after = nullptr) {
    // Replays one draw on a separate generator, so the world's generator is not moved. `after`
    // receives the state after that draw, so callers can predict a chain of draws one at a time.
    common::Random r;
    r.setState(state);
    const double d = r.draw();
    if (after) *after = r.state();
    // For example, with n = 9 and a draw of 0.25, 2.25 floors to index 2.
    return static_cast<int>(std::floor(d * n));
}

// For each of four seeds, every row from 0 to 3334 exclusive is checked. A name must not be empty,
// must be at most 10 characters, and must be capitalised only at its first letter. It must not
// equal a planet name, and any dash must stand at index 5 to 7.
TEST(NameGenerator, EveryInventedNameKeepsTheShapeRules) {
    ScenarioWorld s(false);
    form::World& w = *s.world;
    const std::array<std::string, 9> planets = {"Venus",  "Mercury", "Earth",   "Mars", "Jupiter",
                                                "Saturn", "Uranus",  "Neptune", "Pluto"};
    for (double seed : {1.0, 777.0, -32000.0, 31999.0}) {
        w.rng.reseed(seed);
        // The seed is reset before each call, so each pass fills the same rows from a different
        // generator state.
        scenario::Oobladioobladah(w);
        for (int i = 0; i <= 3333; ++i) {
            const std::string& name = w.table.BodyName[i];
            // ASSERT stops here because the checks below read a first letter.
            ASSERT_FALSE(name.empty()) << i;
            EXPECT_LE(name.size(), 10u) << name;
            EXPECT_TRUE(std::isupper(static_cast<unsigned char>(name[0]))) << name;
            for (std::size_t k = 1; k < name.size(); ++k)
                EXPECT_FALSE(std::isupper(static_cast<unsigned char>(name[k]))) << name;
            for (const std::string& p : planets)
                EXPECT_NE(name, p);
            const auto dash = name.find('-');
            if (dash != std::string::npos) {
                EXPECT_GE(dash, 5u) << name;
                EXPECT_LE(dash, 7u) << name;
            }
        }
    }
}

// Row 3334 is one past the last row the test above checks, and the call must leave its text as
// set.
TEST(NameGenerator, RowsAboveTheNamedRangeKeepTheirNames) {
    ScenarioWorld s(false);
    s.world->table.BodyName[3334] = "Kept";
    scenario::Oobladioobladah(*s.world);
    EXPECT_EQ(s.world->table.BodyName[3334], "Kept");
}

// For start states spread across a range, the first draw predicts the kind. The test then checks
// that inventName uses the number of draws given for that kind.
TEST(NameGenerator, DrawsPerKindFollowTheKindTable) {
    // kind -> draws; kind 2 depends on its two extra draws and is checked apart.
    const std::array<int, 9> draws = {4, 4, 0, 5, 5, 5, 5, 6, 4};
    ScenarioWorld s(false);
    form::World& w = *s.world;
    // Filling the tables once lets inventName run on its own for each start state.
    scenario::fillNameTables(w);
    std::array<int, 9> seen{};
    int repeatedKind2 = 0;
    // Stepping by 97 from 1 to below 400000 gives 4124 start states.
    for (std::uint32_t start = 1; start < 400000; start += 97) {
        std::uint32_t afterKind = 0;
        const int kind = nextIndex(start, 9, &afterKind);
        int expected = draws[static_cast<std::size_t>(kind)];
        // For kind 2, the two following draws with n = 10 are compared: equal gives 9 draws,
        // different gives 5.
        if (kind == 2) {
            std::uint32_t afterB = 0;
            const int b = nextIndex(afterKind, 10, &afterB);
            const int c = nextIndex(afterB, 10);
            expected = b == c ? 9 : 5;
            if (b == c) ++repeatedKind2;
        }
        w.rng.setState(start);
        const std::string name = scenario::inventName(w);
        // The draws used are counted by replaying from `start` until the world's generator state
        // is reached.
        const int n = drawsBetween(start, w.rng.state());
        // A name that spelled a planet takes one more draw for its new last letter.
        EXPECT_TRUE(n == expected || n == expected + 1) << "kind " << kind << " " << name;
        ++seen[static_cast<std::size_t>(kind)];
    }
    // Every kind, and the repeated kind-2 case, must appear at least once, so each entry of the
    // table above is tested.
    for (int k = 0; k < 9; ++k)
        EXPECT_GT(seen[static_cast<std::size_t>(k)], 0) << k;
    EXPECT_GT(repeatedKind2, 0);
}

TEST(NameGenerator, APlanetNameLosesTwoLettersAndGetsADrawnOne) {
    // Find a start whose name is kind 2 with "Ven" and "us" and no repeat.
    ScenarioWorld s(false);
    form::World& w = *s.world;
    scenario::fillNameTables(w);
    bool found = false;
    // The search stops at the first match. If none is found below 2^24, `found` stays false and
    // the test fails.
    for (std::uint32_t start = 0; start < (1u << 24) && !found; ++start) {
        std::uint32_t st = 0;
        if (nextIndex(start, 9, &st) != 2) continue;
        const int b = nextIndex(st, 10, &st);
        const int c = nextIndex(st, 10, &st);
        // `st` is carried from draw to draw, so the predicted order is: kind, two digit draws, two
        // indices of 2, then a letter from 26.
        if (b == c || nextIndex(st, 10, &st) != 2 || nextIndex(st, 10, &st) != 2) continue;
        const int letter = nextIndex(st, 26, &st);
        w.rng.setState(start);
        const std::string name = scenario::inventName(w);
        // The expected name is "Ven" plus the drawn letter; for example, a letter index of 0 gives
        // "Vena". Those six predicted draws are the whole count.
        EXPECT_EQ(name, "Ven" + std::string(1, static_cast<char>('a' + letter)));
        EXPECT_EQ(drawsBetween(start, w.rng.state()), 6);
        found = true;
    }
    EXPECT_TRUE(found);
}

// Two separate worlds with the same seed must fill identical tables and end in the same generator
// state.
TEST(NameGenerator, SameStateSameNames) {
    ScenarioWorld a(false);
    ScenarioWorld b(false);
    a.world->rng.reseed(4242);
    b.world->rng.reseed(4242);
    scenario::Oobladioobladah(*a.world);
    scenario::Oobladioobladah(*b.world);
    EXPECT_EQ(a.world->table.BodyName, b.world->table.BodyName);
    EXPECT_EQ(a.world->rng.state(), b.world->rng.state());
}

}  // namespace
