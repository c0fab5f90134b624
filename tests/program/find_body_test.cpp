// Finding bodies by name: which rows match, in which order.
#include "program/find_body.h"

#include <gtest/gtest.h>

#include "tests/wired_world.h"

namespace {

// Matching ignores letter case and skips dead rows and rows outside the bar's range. Names that
// begin with the text come first, then names that only contain it, each group in row order. "MARS"
// gives 4 and 5, then 3 and 7.
TEST(FindBody, LiveBodiesWhoseNamesHoldTheTextThoseThatBeginWithItFirst) {
    testsupport::WiredWorld w("tavlen-find");
    auto& t = w.world->table;
    w.world->run.TopIndex = 9;
    for (int row = 0; row <= 9; ++row)
        t.Dead[row] = 0;
    t.BodyName[2] = "Sun";
    t.BodyName[3] = "Bismars";
    t.BodyName[4] = "Mars";
    t.BodyName[5] = "mars 5";
    t.BodyName[6] = "Marsh";
    t.Dead[6] = 1;  // merged away
    t.BodyName[7] = "Demarsis";
    t.BodyName[8] = "Ceres";
    t.BodyName[9] = "Mars 9";
    controls::ScrollBar& bar = w.world->form.Hcelest;
    // Only rows 2 to 8 are searched, so "Mars 9" never matches.
    bar.setRange(2, 8);  // row 9 lies beyond what the bar takes
    struct Case {
        const char* text;
        std::vector<int> rows;
    };
    // "e" begins no name, so Demarsis and Ceres come as containing matches; empty text matches
    // nothing.
    const Case cases[] = {
        {"MARS", {4, 5, 3, 7}}, {"s 5", {5}}, {"e", {7, 8}}, {"", {}}, {"Pluto", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(program::bodiesNamed(*w.world, c.text), c.rows) << c.text;
    // The limit cuts the ordered list, keeping its first two entries.
    EXPECT_EQ(program::bodiesNamed(*w.world, "mars", 2), (std::vector<int>{4, 5})) << "at most";
    EXPECT_EQ(program::bodyEntry(*w.world, 4), "Mars, row 4");
}

// Of the 300 matches, all 150 names beginning with "Rock" come first, then the first 50 "Big rock"
// rows in row order.
TEST(FindBody, TheListStopsAtTwoHundredTakingThoseThatBeginWithTheTextFirst) {
    testsupport::WiredWorld w("tavlen-find");
    auto& t = w.world->table;
    // 150 names that hold "rock" inside, then 150 that begin with it: 300 matches.
    constexpr int kFirst = 2;
    constexpr int kEach = 150;
    w.world->run.TopIndex = kFirst + 2 * kEach - 1;
    // The bar covers every filled row, so only the cap of 200 trims the list.
    w.world->form.Hcelest.setRange(kFirst, kFirst + 2 * kEach - 1);
    for (int k = 0; k < 2 * kEach; ++k) {
        const int row = kFirst + k;
        t.Dead[row] = 0;
        t.BodyName[row] = (k < kEach ? "Big rock " : "Rock ") + std::to_string(k);
    }
    const std::vector<int> found = program::bodiesNamed(*w.world, "ROCK");
    ASSERT_EQ(found.size(), 200u);
    std::vector<int> expected;
    for (int k = kEach; k < 2 * kEach; ++k)
        expected.push_back(kFirst + k);
    for (int k = 0; k < 200 - kEach; ++k)
        expected.push_back(kFirst + k);
    EXPECT_EQ(found, expected);
}

}  // namespace
