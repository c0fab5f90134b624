// Which bodies the "Names" options label, with which text, size and place.
#include "sim/body_labels.h"

#include <gtest/gtest.h>

#include "sim/main_views.h"
#include "sim_world.h"

namespace {

using simtest::SimWorld;

// Five bodies sit at rows 2, 4, 6, 27 and 40, with the Sun at y -1152 and the rest spread along x
// at y 0. Focus on row 6 makes Ceres the selected body in every test built on this fixture.
struct Labelled : SimWorld {
    Labelled() {
        body(2, "Sol", 1, 0, -1152);
        body(4, "Earth", 3e-6, 100, 0);
        body(6, "Ceres", 1e-8, 200, 0);
        body(27, "Lunar", 3.7e-8, 300, 0);
        body(40, "Zorba", 1e-8, 400, 0);
        world->run.Focus = 6;
    }
    // Selecting OptUp[k] picks which "Names" rule NamePlanet applies on the next call.
    void option(int k) { world->form.OptUp[k].select(); }
    // The default point 5000,5000 lies inside the area where labels are printed.
    // DeadOrOutsideBodiesGetNoLabel shows that x 0, x 15360 and y 11520 are refused.
    void label(int i, int X = 5000, int Y = 5000) { sim::NamePlanet(*world, X, Y, i); }
    // This reads back() of the recorded prints, so a caller must have caused at least one print
    // first.
    const controls::RecordingPainter::Print& last() const { return painter.prints.back(); }
};

// With option 0, the font shrinks as LiveCount grows: 12 up to 30, 11 for 31..50, 10 for 51..75, 9
// for 76..100, 8 for 101..150 and 7 above that. Each band is checked on both sides of its edge.
TEST(BodyLabels, FontSizeFollowsTheNumberOfLiveWorlds) {
    Labelled w;
    w.option(0);
    const std::pair<int, double> cases[] = {{0, 12},  {30, 12}, {31, 11}, {45, 11}, {50, 11},
                                            {51, 10}, {75, 10}, {76, 9},  {100, 9}, {101, 8},
                                            {150, 8}, {151, 7}, {9999, 7}};
    for (const auto& [live, size] : cases) {
        // LiveCount is a 16-bit field; 9999 still fits, so the cast does not wrap.
        w.world->run.LiveCount = static_cast<std::int16_t>(live);
        w.label(40);
        EXPECT_EQ(w.last().font.size, size) << live;
    }
    // Option 0 prints the name followed by the row number.
    EXPECT_EQ(w.last().text, "Zorba 40");
}

// Each case sets an option and the row's WorldType, then expects one font size. Example: option 2
// with the selected row 6 and type 7 gives 32, while option 2 with row 40 and type 8 gives 28.
TEST(BodyLabels, SizeRulesByClassAndSelection) {
    Labelled w;
    auto& type = w.world->table.WorldType;
    struct Case {
        int option;
        int row;
        std::int16_t worldType;
        double size;
    };
    const Case cases[] = {
        {2, 6, 7, 32},  // the selected Jupiter-like world: 24 + 8
        {2, 40, 8, 28}, {2, 40, 1, 8},  {1, 40, 8, 20}, {1, 40, 2, 8},
        {1, 40, 5, 14}, {3, 27, 1, 11}, {5, 6, 1, 13},  {5, 40, 0, 12},
    };
    for (const Case& k : cases) {
        // The trace packs option and row into one number; option 2 with row 40 shows as 240.
        SCOPED_TRACE(k.option * 100 + k.row);
        w.option(k.option);
        // WorldType values persist between cases, so each case sets its own row before labelling.
        type[k.row] = k.worldType;
        w.label(k.row);
        EXPECT_EQ(w.last().font.size, k.size);
    }
}

// Option 2 with row 40 of type 6 prints at 20. Earth, with type 0, matches no rule and reuses that
// 20, so the size is state carried from one NamePlanet call to the next. Option 2 prints the bare
// name, with no row number.
TEST(BodyLabels, AClassThatMatchesNoRuleKeepsThePreviousSize) {
    Labelled w;
    w.option(2);
    w.world->table.WorldType[40] = 6;
    w.label(40);
    EXPECT_EQ(w.last().font.size, 20);
    w.world->table.WorldType[4] = 0;
    w.label(4);
    EXPECT_EQ(w.last().font.size, 20);
    EXPECT_EQ(w.last().text, "Earth");
}

// The run limits are set first (ReserveCount 15, AttractorTop 27), along with type 3 for row 40
// and tag "40". Each case then expects either one print or none for its option and row.
TEST(BodyLabels, OptionsChooseTheBodiesLabelled) {
    Labelled w;
    auto& run = w.world->run;
    run.ReserveCount = 15;
    run.AttractorTop = 27;
    w.world->table.WorldType[40] = 3;
    w.world->form.TxTag.setText("40");
    struct Case {
        int option;
        int row;
        bool labelled;
    };
    const Case cases[] = {{1, 40, true},  {3, 27, true},  {3, 40, false}, {4, 40, true},
                          {4, 42, false}, {5, 40, false}, {6, 6, false},  {7, 6, true},
                          {7, 40, true},  {7, 27, false}};
    // Row 42 is added after setup so that option 4 can be checked just past row 40: row 40 is
    // labelled, row 42 is not.
    w.body(42, "Edge", 1e-8, 0, 0);
    for (const Case& k : cases) {
        SCOPED_TRACE(k.option * 100 + k.row);
        w.option(k.option);
        // Clearing before each call makes size() count only this call's prints.
        w.painter.prints.clear();
        w.label(k.row);
        EXPECT_EQ(w.painter.prints.size(), k.labelled ? 1u : 0u);
    }
    // Option 7 labels the tagged row 40 and the selected row 6, but not row 27. With the tag moved
    // onto the selected row, the body gets a single label, at size 14.
    w.option(7);
    w.painter.prints.clear();
    w.world->form.TxTag.setText("6");  // tagged is the selected world: one label
    w.label(6);
    ASSERT_EQ(w.painter.prints.size(), 1u);
    EXPECT_EQ(w.last().font.size, 14);
}

// Option 2 places labels from the point 5000,5000. The selected Ceres is moved left by 150 per
// letter of its own name: 5 letters gives 4250. The Sun's label is moved left by 60 per letter of
// the selected body's name. The other rows sit at x 5150, each at its own y. Row 40's y is 4700
// while its VelY is 0.5.
TEST(BodyLabels, PlacesAroundThePoint) {
    Labelled w;
    w.option(2);
    auto& t = w.world->table;
    t.VelY[40] = 0.5;
    struct Case {
        int row;
        int x;
        int y;
    };
    const Case cases[] = {
        {2, 5000 - 60 * 5, 5000},  // "Ceres" is selected
        {6, 5000 - 150 * 5, 5000}, {4, 5150, 4760}, {27, 5150, 4940}, {40, 5150, 4700},
    };
    for (const Case& k : cases) {
        w.label(k.row);
        EXPECT_EQ(w.last().x, k.x) << k.row;
        EXPECT_EQ(w.last().y, k.y) << k.row;
    }
    // With VelY negative, row 40's label y returns to the point's own 5000.
    t.VelY[40] = -0.5;
    w.label(40);
    EXPECT_EQ(w.last().y, 5000);
    // A ten-letter selected name moves the Sun's label to 5000 - 600 = 4400, which proves the
    // offset follows the selected body's name and not the Sun's.
    t.BodyName[6] = "Kalliopeia";
    w.label(2);
    EXPECT_EQ(w.last().x, 5000 - 60 * 10);
    EXPECT_EQ(w.last().colour, (common::Rgb{100, 150, 200}));
}

// Three points off the label area and one dead row are tried; none of the four calls prints.
TEST(BodyLabels, DeadOrOutsideBodiesGetNoLabel) {
    Labelled w;
    w.option(0);
    w.label(40, 0, 5000);
    w.label(40, 15360, 5000);
    w.label(40, 5000, 11520);
    w.world->table.Dead[40] = 1;
    w.label(40);
    EXPECT_TRUE(w.painter.prints.empty());
}

// BomBA labels the body it plots when LabelPass is 7 and option 0 is on. Ceres at x 200 plots at
// 7680 + 200*5 = 8680, and the label moves left by 150 per letter of "Ceres", giving 7930. With
// LabelPass 6 the same draw adds no print.
TEST(BodyLabels, LabellingPassLabelsBodiesAsTheyAreDrawn) {
    Labelled w;
    w.option(0);
    w.world->run.Iteration = 1;
    w.world->run.LabelPass = 7;
    sim::BomBA(*w.world, 200, 0, 0, 6);
    ASSERT_EQ(w.painter.prints.size(), 1u);
    EXPECT_EQ(w.last().text, "Ceres 6");
    EXPECT_EQ(w.last().x, 7680 + 1000 - 750);
    w.world->run.LabelPass = 6;
    sim::BomBA(*w.world, 200, 0, 0, 6);
    EXPECT_EQ(w.painter.prints.size(), 1u);
}

}  // namespace
