// Selecting bodies through the selection bar and the panel's shortcuts.
#include "panel_fixture.h"

namespace interventions {
namespace {

// Rows 3 to 10 are live with masses rising with the row, 3e-7 at row 3 to 1e-6 at row 10, so the
// heaviest is the highest row.
class Selection : public PanelTest {
  protected:
    Selection() {
        for (int i = 3; i <= 10; ++i)
            live(i, 1e-7 * i);
    }
};

TEST_F(Selection, DeadRowWalksUpToTheNextLiveRow) {
    const struct {
        int from;
        std::vector<int> dead;
        int selected;
        int visits;
    } cases[] = {
        {4, {5, 6, 7}, 8, 4},                  // 5, 6, 7, 8
        {4, {9, 10}, 2, 3},                    // 9, 10, then the Sun
        {4, {10}, 2, 2},                       // the maximum wraps to the Sun
        {4, {}, 9, 1},        {3, {1}, 2, 2},  // row 1 is never live
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.selected);
        // Rows are revived each case before selecting from, so only this case's dead rows apply.
        for (int i = 3; i <= 10; ++i)
            w.table.Dead[i] = 0;
        select(c.from);
        for (int row : c.dead)
            w.table.Dead[row] = 1;
        censusRuns = 0;
        // The bar is moved onto the first dead row, or onto row 9 when none is dead.
        const int target = c.dead.empty() ? 9 : c.dead.front();
        select(target);
        EXPECT_EQ(w.run.Focus, c.selected);
        EXPECT_EQ(w.form.Hcelest.value(), c.selected);
        EXPECT_EQ(censusRuns, c.visits);
    }
}

TEST_F(Selection, NoLiveRowAnywhereEndsTheWalk) {
    select(5);
    for (auto& dead : w.table.Dead)
        dead = 1;
    select(7);
    // When every row is dead the walk gives up and Focus stays on the row selected before; the
    // census has run more than once around the whole bar by then.
    EXPECT_EQ(w.run.Focus, 5);
    EXPECT_GT(censusRuns, 9);
}

TEST_F(Selection, PanelDescribesTheSelectedBody) {
    w.table.Impacts[2] = 7;
    w.form.TxTag.setText("4");
    w.run.OrbitCount = 12;
    w.run.FocusQuadrant = 3;
    w.run.MinSurfaceGap = 10;
    select(2);
    const auto& f = w.form;
    EXPECT_EQ(w.run.Focus, 2);
    EXPECT_EQ(w.run.OrbitCount, 0);
    EXPECT_EQ(w.run.FocusQuadrant, 0);
    // Selecting resets OrbitCount and FocusQuadrant to 0 and MinSurfaceGap to 6e9.
    EXPECT_EQ(w.run.MinSurfaceGap, 6e9);
    EXPECT_EQ(f.Text2.text(), " 1");
    EXPECT_EQ(f.Text2.toolTip(), "1");
    // The back colour is a third of the Sun's colour, rounded: 255 / 3 = 85, 223 / 3 = 74.3 and
    // 128 / 3 = 42.7.
    EXPECT_EQ(f.Text2.backColour(), (common::Rgb{85, 74, 43}));
    EXPECT_EQ(f.TXnewton.backColour(), (common::Rgb{85, 74, 43}));
    // Row 0 takes the Sun's colour brightened halfway to 255: (223 + 255) / 2 = 239 and (128 +
    // 255) / 2 = 191.5.
    EXPECT_EQ(w.table.ColR[0], 255);
    EXPECT_EQ(w.table.ColG[0], 239);
    EXPECT_EQ(w.table.ColB[0], 191.5f);
    EXPECT_EQ(f.Laplace.caption(), "2");
    EXPECT_EQ(f.TXnewton.text(), "2");
    EXPECT_EQ(f.LaFocal.caption(), " 2");
    EXPECT_EQ(f.LaFocal.toolTip(), " 7 impacts");
    EXPECT_EQ(f.LabWorld.caption(), "Sol");
    EXPECT_EQ(f.LabFoc.caption(), "Sol");
    EXPECT_EQ(f.LabWorld.foreColour(), (common::Rgb{255, 223, 128}));
    EXPECT_EQ(f.LaFocal.foreColour(), (common::Rgb{255, 223, 128}));
    EXPECT_EQ(f.Text6.text(), " 700 kkm");
    EXPECT_DOUBLE_EQ(w.table.ViewRadius[2], 10 * (2.0 / 3.0 * 70) / 1000);
    // The tag box's "4" names row 4, Body4, in the tooltip.
    EXPECT_EQ(f.TxTag.toolTip(), "Distance between Body4 and Sol");
}

TEST_F(Selection, SelectingClearsTheFocusPictures) {
    const int before = w.form.PicMoon.canvas.clearCount();
    select(6);
    EXPECT_EQ(w.form.PicMoon.canvas.clearCount(), before + 1);
    EXPECT_GT(w.form.PicSide.canvas.clearCount(), 0);
}

TEST_F(Selection, TagBoxWithAnyTextNamesARowOfTheTable) {
    for (const char* text : {"abc", "-40", "1e30", "99999"}) {
        SCOPED_TRACE(text);
        w.form.TxTag.setText(text);
        // Alternating between 5 and 6 makes each setting a real change, so the handler runs every
        // time.
        select(w.form.Hcelest.value() == 5 ? 6 : 5);
        // Whatever the tag text, the tooltip is still built from some row of the table.
        EXPECT_EQ(w.form.TxTag.toolTip().rfind("Distance between ", 0), 0u);
    }
}

TEST_F(Selection, MassTexts) {
    const struct {
        double mass;
        const char* text;
    } cases[] = {
        {2.5, " 2.5"},
        {0.5, "0.50000"},
        {0.0005, "0.00050000"},
        {5e-7, "0.00000050000"},
        {5e-10, "0.00000000050000"},
        {1e-16, "0.00000000000000010000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mass);
        w.table.Mass[6] = c.mass;
        // Selecting 5 first makes the selection of 6 a change, so the handler formats the new
        // mass.
        select(5);
        select(6);
        EXPECT_EQ(w.form.Text2.text(), c.text);
    }
}

TEST_F(Selection, RadiusTexts) {
    const struct {
        double thousandKm;
        const char* text;
    } cases[] = {
        {20.7, " 20 kkm"},       {10.5, " 10000 km"},      {6.371, " 6371 km"},    {0.003, " 3 km"},
        {0.001, " 1001 meters"}, {0.0000031, " 4 meters"}, {0.0000001, " 101 mm"}, {0, " 1 mm"},
    };
    // radiusText takes the radius in thousands of kilometres; even 0 gives " 1 mm".
    for (const auto& c : cases)
        EXPECT_EQ(radiusText(c.thousandKm), c.text) << c.thousandKm;
}

TEST_F(Selection, KnownWorldShowsItsRealRadius) {
    // The name Jupiter gives a radius of " 69 kkm" in place of one worked out from the mass.
    w.table.BodyName[7] = "Jupiter";
    select(7);
    EXPECT_EQ(w.form.Text6.text(), " 69 kkm");
}

TEST_F(Selection, MassLabelSwitchesTheUnitAndBack) {
    select(2);
    w.form.LaMass.click();
    EXPECT_EQ(w.form.LaMass.caption(), "Mars");
    // The Sun's mass shown in Mars masses.
    EXPECT_EQ(w.form.Text2.text(), " 3112676.05633803");

    select(6);
    w.form.LaMass.click();
    const std::string solText = w.form.Text2.text();
    EXPECT_EQ(w.form.LaMass.caption(), "Sol");
    EXPECT_EQ(solText, "0.00000060000");
    // Clicking LaMass changes only the unit; the selection stays where it was.
    EXPECT_EQ(w.run.Focus, 6);

    w.form.LaMass.click();
    w.form.LaMass.click();
    EXPECT_EQ(w.form.LaMass.caption(), "Sol");
    // Two more clicks return to Sol with the same text as before.
    EXPECT_EQ(w.form.Text2.text(), solText);
    EXPECT_EQ(w.run.Focus, 6);
    EXPECT_EQ(w.form.Hcelest.value(), 6);
}

TEST_F(Selection, PreviousGoesDownToTheSun) {
    select(8);
    w.table.Dead[7] = 1;
    w.table.Dead[6] = 1;
    // From 8, dead 7 and 6 are skipped and 5 is taken; once 3 to 5 are dead too, it reaches the
    // Sun and stays there.
    w.form.Command13.click();
    EXPECT_EQ(w.run.Focus, 5);
    for (int i = 3; i <= 5; ++i)
        w.table.Dead[i] = 1;
    w.form.Command13.click();
    EXPECT_EQ(w.run.Focus, 2);
    w.form.Command13.click();
    EXPECT_EQ(w.run.Focus, 2);
}

TEST_F(Selection, LargestTakesTheFirstOfTheHeaviest) {
    w.table.Mass[5] = 1e-3;
    w.table.Mass[8] = 1e-3;
    w.table.Mass[9] = 2e-3;
    w.table.Dead[9] = 1;
    w.form.Command66.click();
    // Rows 5 and 8 tie for the heaviest live mass, so the lower row wins; dead row 9 is heavier
    // but is passed over.
    EXPECT_EQ(w.run.Focus, 5);
    EXPECT_EQ(w.form.Labill.caption(), "Largest Planet");
    EXPECT_GT(w.form.PicMoon.canvas.clearCount(), 0);
}

TEST_F(Selection, LargestWithOnlyTheSun) {
    select(6);
    for (int i = 3; i <= 10; ++i)
        w.table.Dead[i] = 1;
    censusRuns = 0;
    w.form.Command66.click();
    EXPECT_EQ(w.run.Focus, 2);
    // The census runs once for the button and once for the selection it makes.
    EXPECT_EQ(censusRuns, 2);  // the button's own and the selection's
}

TEST_F(Selection, SmallestTakesTheLastOfTheLightest) {
    w.table.Mass[4] = 1e-12;
    w.table.Mass[9] = 1e-12;
    w.form.Command9.click();
    // Rows 4 and 9 tie for the lightest, so the higher row is taken.
    EXPECT_EQ(w.run.Focus, 9);
    EXPECT_EQ(w.form.Labill.caption(), "Smallest body selected");
}

TEST_F(Selection, SmallestFindsALighterDeadRowThree) {
    w.table.Mass[3] = 1e-20;
    w.table.Dead[3] = 1;
    w.form.Command9.click();
    // Dead row 3 is still the lightest and is taken, then the selection walks up to the live row
    // 4.
    EXPECT_EQ(w.run.Focus, 4);
}

TEST_F(Selection, RandomPicksAnotherLiveRow) {
    select(4);
    for (int n = 0; n < 20; ++n) {
        const int before = w.form.Hcelest.value();
        w.form.Command7.click();
        // Each click lands on a live row other than the one on the bar.
        EXPECT_NE(w.run.Focus, before);
        EXPECT_EQ(w.table.Dead[w.run.Focus], 0);
    }
    EXPECT_EQ(w.form.Labill.caption(), "Random world selected");
}

TEST_F(Selection, RandomGivesUpWithNoOtherLiveRow) {
    for (int i = 3; i <= 10; ++i)
        w.table.Dead[i] = 1;
    select(2);
    w.form.Labill.setCaption("before");
    common::Random expected = w.rng;
    for (int n = 0; n < 9; ++n)
        expected.draw();  // TopIndex - 1 draws
    w.form.Command7.click();
    // When it gives up, Text2 reads "nyet" and Labill keeps its old caption.
    EXPECT_EQ(w.form.Text2.text(), "nyet");
    EXPECT_EQ(w.form.Labill.caption(), "before");
    EXPECT_EQ(w.rng.state(), expected.state());
}

TEST_F(Selection, RandomRowBeyondTheBarHiccups) {
    for (int i = 3; i <= 7; ++i)
        w.table.Dead[i] = 1;
    select(2);
    // The bar's maximum drops to 7 while rows 8 to 10, the only live planets, lie above it, so a
    // draw that lands on one of them shows "hicup" and keeps the focus on the Sun.
    w.form.Hcelest.setMax(7);
    w.form.Command7.click();
    ASSERT_EQ(desktop.messages.size(), 1u);
    EXPECT_EQ(desktop.messages[0].text, "hicup");
    EXPECT_EQ(w.run.Focus, 2);
    EXPECT_EQ(w.form.Labill.caption(), "Random world selected");
}

TEST_F(Selection, NameLabelSelectsRowThree) {
    select(8);
    // Clicking LabWorld selects row 3, wherever the selection was.
    w.form.LabWorld.click();
    EXPECT_EQ(w.run.Focus, 3);
}

}  // namespace
}  // namespace interventions
