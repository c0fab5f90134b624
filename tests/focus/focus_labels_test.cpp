// Names in the focus view: printed once after a clearing, the selected body's
// under its disc and each local's trailing its marker, as the "Names" options
// choose.
#include "focus/focus_labels.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "tests/focus/focus_world.h"

namespace {

using Print = controls::RecordingPainter::Print;

using focustest::kF;

// Each test starts with FocusLabelPass at 1, so the first tick prints the names. A tick moves the
// pass on, so a test that wants a second printing sets it back to 1 and calls forget() before
// ticking.
class FocusLabels : public ::testing::Test, protected focustest::FocusWorld {
  protected:
    FocusLabels() {
        body(kF, "Rock", 1e-8, 96, -1152);
        // World type 3 fits the first test's size 3 x 2.5 + 6 = 13.5 under option 2; the locals'
        // cases scale their types the same way, by 1.7 under that option.
        w().table.WorldType[kF] = 3;
        select(kF);
        w().focusView.FocusLabelPass = 1;  // as every clearing leaves it
    }
    /// The print of `text` in a picture's recording, if any.
    static std::optional<Print> find(const controls::RecordingPainter& p, const std::string& text) {
        // Only an exact match counts: "Near" does not find "Near 31", so a case can tell whether
        // the row number was appended.
        for (const Print& print : p.prints)
            if (print.text == text) return print;
        return std::nullopt;
    }
    /// A local at 625 twips right of the selected body, moving with it.
    void local(int row, const std::string& name, int type) {
        // Same mass and the same Y as the selected body, 0.125 units to the right, which the view
        // draws as 625 twips at (5005, 4000) and (5005, 2500).
        body(row, name, 1e-8, 96.125, -1152);
        w().table.WorldType[row] = static_cast<std::int16_t>(type);
    }
};

TEST_F(FocusLabels, SelectedBodyIsNamedUnderItsDiscOnceAfterAClearing) {
    tick();
    // Size 3 x 2.5 + 6 = 13.5 under option 2; x = 4380 - 13.5 x 5 x 4.
    const auto moon = find(moonPrints, "Rock");
    const auto side = find(sidePrints, "Rock");
    ASSERT_TRUE(moon && side);
    // Both pictures share the x of 4380 - 270 = 4110.
    EXPECT_EQ(moon->x, 4110);
    // The zoom picture's centre, 4000, less 111, plus the same 270 twips as the x offset.
    EXPECT_EQ(moon->y, 4000 - 111 + 270);
    EXPECT_EQ(side->x, 4110);
    EXPECT_EQ(side->y, 2617);  // 270 + 4695 / 2
    EXPECT_EQ(moon->font.size, 13.5);
    EXPECT_FALSE(moon->font.bold);
    EXPECT_EQ(moon->colour, focustest::kBodyColour);
    // The print carries its own font size; each picture's font is still 10 after the tick.
    EXPECT_EQ(form().PicMoon.canvas.font.size, 10);
    EXPECT_EQ(form().PicSide.canvas.font.size, 10);
    // The pass was left past 1 by the first tick, so this tick prints nothing.
    forget();
    tick();
    EXPECT_TRUE(moonPrints.prints.empty());
}

TEST_F(FocusLabels, SelectedBodySizeFollowsTheOption) {
    struct Case {
        int option;
        int row;
        double size;
    };
    // Options 2 and 1 give 13.5, options 0 and 6 give 12, and row 2 under option 2 gives 22.
    const Case cases[] = {{2, kF, 13.5}, {1, kF, 13.5}, {0, kF, 12}, {6, kF, 12}, {2, 2, 22}};
    for (const Case& c : cases) {
        form().OptUp[static_cast<std::size_t>(c.option)].select();
        select(c.row);
        // Reset for each case, because the previous case's tick moved the pass on.
        w().focusView.FocusLabelPass = 1;
        forget();
        tick();
        const auto moon = find(moonPrints, w().table.BodyName[c.row]);
        const auto side = find(sidePrints, w().table.BodyName[c.row]);
        ASSERT_TRUE(moon && side) << c.option << " " << c.row;
        EXPECT_EQ(moon->font.size, c.size) << c.option << " " << c.row;
        EXPECT_EQ(side->font.size, c.size) << c.option << " " << c.row;
    }
}

TEST_F(FocusLabels, NoNamesWithoutLocalsAndNoOwnNameWithoutCraters) {
    local(30, "Near", 1);
    // With names off, a live local gives no print in either picture.
    form().ChNom.setChecked(false);
    tick();
    EXPECT_TRUE(moonPrints.prints.empty() && sidePrints.prints.empty());

    form().ChNom.setChecked(true);
    form().ChGlob.setChecked(false);
    // The first tick moved the pass on; back at 1, the local is named but, with craters off, the
    // selected body is not.
    w().focusView.FocusLabelPass = 1;
    tick();
    EXPECT_FALSE(find(moonPrints, "Rock"));
    EXPECT_TRUE(find(moonPrints, "Near"));
}

TEST_F(FocusLabels, OptionsChooseWhichLocalsAreNamedAndHow) {
    struct Case {
        int option;
        int row;
        int type;
        std::string moonText;  ///< empty: no name
        double moonSize, sideSize;
    };
    // These three values decide which rows options 3, 4 and 7 name: row 27 is named under 3 and 28
    // is not, 41 under 4 and not 42, and only the row given in TxTag under 7.
    w().run.ReserveCount = 15;
    w().run.AttractorTop = 27;
    form().TxTag.setText("31");
    const Case cases[] = {
        {3, 27, 2, "Near", 10, 10},
        {3, 28, 2, "", 0, 0},
        {7, 31, 2, "Near 31", 10, 10},
        {7, 30, 2, "", 0, 0},
        {6, 30, 2, "", 0, 0},
        {5, 30, 1, "Near", 12, 10},
        {0, 30, 4, "Near", 15, 10},
        {4, 41, 2, "Near 41", 10, 10},
        {4, 42, 2, "", 0, 0},
        {1, 30, 2, "Near 30", 10, 10},
        {1, 30, 1, "", 0, 0},
        {2, 3, 1, "Near", 16, 7},  // Int(1.7) + 6 = 7, raised to 16 below row 6
        {2, 6, 1, "Near", 7, 7},   // row 6 is not below 6
        {2, 30, 1, "Near", 7, 7},
        {2, 30, 4, "Near", 12, 12},  // Int(6.8) + 6
    };
    for (const Case& c : cases) {
        // Every row from 3 to 42 except the selected one dies, so only this case's row is a live
        // local and earlier cases' locals drop out.
        for (int j = 3; j <= 42; ++j)
            if (j != kF) w().table.Dead[j] = 1;
        local(c.row, "Near", c.type);
        form().OptUp[static_cast<std::size_t>(c.option)].select();
        // Set back each time so that a side font size left by one case does not carry into the
        // next.
        form().PicSide.canvas.font.size = 10;
        w().focusView.FocusLabelPass = 1;
        forget();
        tick();
        const std::string what = std::to_string(c.option) + " row " + std::to_string(c.row);
        const auto moon = find(moonPrints, c.moonText);
        const auto side = find(sidePrints, c.moonText);
        if (c.moonText.empty()) {
            // Only the selected body's own name.
            EXPECT_EQ(moonPrints.prints.size(), 1u) << what;
            EXPECT_EQ(sidePrints.prints.size(), 1u) << what;
            continue;
        }
        ASSERT_TRUE(moon && side) << what;
        EXPECT_EQ(moon->font.size, c.moonSize) << what;
        EXPECT_EQ(side->font.size, c.sideSize) << what;
        EXPECT_EQ(form().PicMoon.canvas.font.size, 10) << what;
    }
}

TEST_F(FocusLabels, ANameTrailsItsBody) {
    form().OptUp[3].select();
    // With craters off the local is drawn as a single point, so the name's offset is measured from
    // that point.
    form().ChGlob.setChecked(false);  // the marker is one point at (5005, 4000) / (5005, 2500)
    struct Case {
        double vx, vy, vz;
        int moonX, moonY, sideX, sideY;
    };
    const Case cases[] = {
        {1, 1, 0, 5005 - 400 - 50, 3700, 5005 - 450, 2550},  // right and down: left and above
        {-1, -1, 1, 5005, 4050, 5005, 2200},
    };
    for (const Case& c : cases) {
        local(20, "Near", 2);
        w().table.VelX[20] = c.vx;
        w().table.VelY[20] = c.vy;
        w().table.VelZ[20] = c.vz;
        w().focusView.FocusLabelPass = 1;
        forget();
        tick();
        const auto moon = find(moonPrints, "Near");
        const auto side = find(sidePrints, "Near");
        ASSERT_TRUE(moon && side);
        EXPECT_EQ(moon->x, c.moonX);
        EXPECT_EQ(moon->y, c.moonY);
        EXPECT_EQ(side->x, c.sideX);
        EXPECT_EQ(side->y, c.sideY);
        EXPECT_EQ(moon->colour, focustest::kBodyColour);
    }
}

}  // namespace
