// Finding bodies by name: which rows match, in which order.
#include "program/find_body.h"

#include <gtest/gtest.h>

#include "tests/wired_world.h"

namespace {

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
    bar.setRange(2, 8);  // row 9 lies beyond what the bar takes
    struct Case {
        const char* text;
        std::vector<int> rows;
    };
    const Case cases[] = {
        {"MARS", {4, 5, 3, 7}}, {"s 5", {5}}, {"e", {7, 8}}, {"", {}}, {"Pluto", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(program::bodiesNamed(*w.world, c.text), c.rows) << c.text;
    EXPECT_EQ(program::bodiesNamed(*w.world, "mars", 2), (std::vector<int>{4, 5})) << "at most";
    EXPECT_EQ(program::bodyEntry(*w.world, 4), "Mars, row 4");
}

}  // namespace
