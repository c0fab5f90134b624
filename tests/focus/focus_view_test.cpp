// The focus view tick through its timer: what it draws for the selected body
// and its locals, the marks and counts it keeps, and the invalid selection.
#include "focus/focus_view.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/focus/focus_world.h"

namespace {

using focustest::kBodyColour;
using focustest::outlineLength;
using Plot = controls::Canvas::Plot;

using focustest::kF;

/// The twip a point lands on: the coordinate as a 32-bit float, floored.
int twip(double v) {
    // Converting to float first can round a double just below a whole number up to that number, so
    // the result may differ from flooring the double itself.
    return static_cast<int>(std::floor(static_cast<float>(v)));
}

// The selected body sits at the centre of each picture: (4380, 4000) in PicMoon, (4380, 2500) in
// PicSide, (6625, 6625) in PiWo and (5000, 6625) in PiVo.
class FocusView : public ::testing::Test, protected focustest::FocusWorld {
  protected:
    FocusView() {
        body(kF, "Rock", 1e-8, 96, -1152, 0);
        select(kF);
    }
    const focustest::Plots& moon() { return form().PicMoon.canvas.plots(); }
    const focustest::Plots& side() { return form().PicSide.canvas.plots(); }
    const focustest::Plots& wide() { return form().PiWo.canvas.plots(); }
    const focustest::Plots& wideSide() { return form().PiVo.canvas.plots(); }
};

TEST_F(FocusView, NothingIsDrawnBeforeTheFirstGo) {
    // A zero ContactScale stands for a run that has not started. Even with a schedule box checked,
    // the pictures stay empty and the blink, fade and label counters stay at 0.
    w().run.ContactScale = 0;
    form().ChesC.setChecked(true);
    for (int n = 0; n < 3; ++n)
        tick();
    EXPECT_TRUE(moon().empty());
    EXPECT_TRUE(side().empty());
    EXPECT_TRUE(wide().empty());
    EXPECT_TRUE(wideSide().empty());
    EXPECT_EQ(form().Command12.caption(), "A.I.");
    EXPECT_EQ(w().run.BlinkPhase, 0);
    EXPECT_EQ(w().focusView.StationFade, 0);
    EXPECT_EQ(w().focusView.FocusLabelPass, 0);
}

TEST_F(FocusView, InvalidSelectionClearsThePicturesAndShowsNoCount) {
    struct Case {
        const char* what;
        int focus;
        bool deadFocus;
    };
    // Rows 0 and 1 are reserved, and 12000 and -3 lie outside the table. Every case must clear
    // both pictures exactly once and overwrite the captions set just before the tick.
    const Case cases[] = {
        {"reserved row 1", 1, false},       {"reserved row 0", 0, false}, {"dead row", kF, true},
        {"beyond the table", 12000, false}, {"negative", -3, false},
    };
    for (const Case& c : cases) {
        w().table.Dead[kF] = c.deadFocus ? 1 : 0;
        w().run.Focus = static_cast<std::int16_t>(c.focus);
        form().LaLocal.setCaption("7");
        form().LaFocal.setCaption(" 5");
        forget();
        const int moonClears = form().PicMoon.canvas.clearCount();
        const int sideClears = form().PicSide.canvas.clearCount();
        tick();
        EXPECT_EQ(form().LaLocal.caption(), "~") << c.what;
        EXPECT_EQ(form().LaFocal.caption(), "0") << c.what;
        EXPECT_EQ(form().PicMoon.canvas.clearCount(), moonClears + 1) << c.what;
        EXPECT_EQ(form().PicSide.canvas.clearCount(), sideClears + 1) << c.what;
        EXPECT_TRUE(moon().empty() && wide().empty()) << c.what;
    }
}

TEST_F(FocusView, LaunchButtonReadsAIWhileAnyScheduleIsOn) {
    auto& f = form();
    for (form::CheckBox* box : {&f.CHtee, &f.ChF2, &f.ChesC, &f.ChSlow}) {
        // Each box alone switches the caption on the following tick, and unchecking it restores
        // "Launch !", so no box depends on another.
        box->click();
        tick();
        EXPECT_EQ(f.Command12.caption(), "A.I.") << box->name();
        box->click();
        tick();
        EXPECT_EQ(f.Command12.caption(), "Launch !") << box->name();
    }
}

TEST_F(FocusView, SelectedBodyIsOutlinedInAllFourPictures) {
    tick();
    const double rF = drawnRadius(kF);
    const auto& t = w().table;
    // The view radius is the squashed size divided by 3333.333. The first outline point lies at
    // angle 0, one drawn radius right of the centre on the same row.
    EXPECT_DOUBLE_EQ(t.ViewRadius[kF], physics::Squash(1e-8, "Rock", kF, t) / 3333.333);
    ASSERT_EQ(static_cast<int>(wide().size()), outlineLength(50));
    ASSERT_EQ(static_cast<int>(wideSide().size()), outlineLength(50));
    EXPECT_EQ(moon().front(), (Plot{twip(4380 + rF), 4000, kBodyColour}));
    EXPECT_EQ(side().front(), (Plot{twip(4380 + rF), 2500, kBodyColour}));
    EXPECT_EQ(wide().front(), (Plot{twip(6625 + rF), 6625, kBodyColour}));
    EXPECT_EQ(wideSide().front(), (Plot{twip(5000 + rF), 6625, kBodyColour}));
    for (const Plot& p : wide())
        EXPECT_NEAR(std::hypot(p.x - 6625, p.y - 6625), rF, 1.5) << p.x << "," << p.y;
    EXPECT_EQ(form().LaLocal.caption(), "0");
    // One tick moves the label pass from 1 to 2 once the name is printed.
    EXPECT_EQ(w().focusView.FocusLabelPass, 2);
}

TEST_F(FocusView, OutlinePointsFollowTheMassTestsInTheirOrder) {
    struct Case {
        int row;
        double mass;
        int points;
    };
    // The point count comes from the mass: on row kF, 1e-8 gives 50, 0.0002 gives 100 and 0.01
    // gives 200. Row 2 gives 300 only at 1e-5. forget() keeps the wide picture to this tick's
    // outline alone.
    const Case cases[] = {
        {kF, 1e-8, 50}, {kF, 0.0002, 100}, {kF, 0.01, 200},
        {2, 1e-5, 300}, {2, 0.0002, 100},  {2, 1, 200},  // the Sun's 300 is overridden
    };
    for (const Case& c : cases) {
        w().table.Mass[c.row] = c.mass;
        select(c.row);
        forget();
        tick();
        EXPECT_EQ(static_cast<int>(wide().size()), outlineLength(c.points))
            << c.row << " " << c.mass;
    }
}

TEST_F(FocusView, CentreMarkDependsOnImpactCraters) {
    const common::Rgb black{0, 0, 0};
    struct Case {
        bool craters;
        double kind;
        double arm;
        common::Rgb colour;
        bool drawn;
    };
    // With craters shown, only kind 11 gets a black cross with arms of 60 twips, and kind 3 gets
    // none. Without craters, the cross is in the body colour with arms of 15.
    const Case cases[] = {
        {true, 11, 60, black, true},
        {true, 3, 60, black, false},
        {false, 3, 15, kBodyColour, true},
    };
    for (const Case& c : cases) {
        form().ChGlob.setChecked(c.craters);
        w().table.BodyKind[kF] = c.kind;
        forget();
        tick();
        for (auto [canvas, y] :
             {std::pair{&form().PicMoon.canvas, 4000}, std::pair{&form().PicSide.canvas, 2500}}) {
            const int a = static_cast<int>(c.arm);
            const auto& p = canvas->plots();
            for (auto [x, yy] :
                 {std::pair{4380, y}, {4380 + a, y}, {4380 - a, y}, {4380, y + a}, {4380, y - a}})
                EXPECT_EQ(has(p, x, yy, c.colour), c.drawn)
                    << canvas << " " << c.kind << " " << x << "," << yy;
        }
    }
}

TEST_F(FocusView, StationMarkerRepeatsItsColoursEvery24Ticks) {
    w().launch.LaunchDirX = 4;  // the launch angle 0
    w().launch.LaunchDirY = 0;
    // v = 500000 x 100 / 10^7 = 5 twips per unit of direction: 20 twips to the right.
    std::vector<common::Rgb> greys;
    for (int n = 1; n <= 25; ++n) {
        forget();
        tick();
        // Tick 24 gives k = 0, and tick 25 repeats tick 1's grey 10 and red 245. The grey point
        // lies at the marker (4400), and the red cross arms reach 60 twips around it.
        const int k = n % 24;
        const common::Rgb grey{static_cast<std::uint8_t>(10 * k), static_cast<std::uint8_t>(10 * k),
                               static_cast<std::uint8_t>(10 * k)};
        const common::Rgb red{static_cast<std::uint8_t>(255 - 10 * k), 0, 0};
        EXPECT_TRUE(has(moon(), 4400, 4000, grey)) << n;
        EXPECT_TRUE(has(side(), 4400, 2500, grey)) << n;
        for (auto [x, y] : {std::pair{4460, 4000}, {4340, 4000}, {4400, 4060}, {4400, 3940}})
            EXPECT_TRUE(has(moon(), x, y, red)) << n << " " << x << "," << y;
        for (auto [x, y] : {std::pair{4460, 2500}, {4340, 2500}, {4400, 2560}, {4400, 2440}})
            EXPECT_TRUE(has(side(), x, y, red)) << n << " " << x << "," << y;
        EXPECT_EQ(w().focusView.StationFade, k);
    }
}

TEST_F(FocusView, ImpactsOfTheSelectedBodyAreCappedAt99) {
    body(6, "Near", 1e-8, 96.5, -1152);
    w().table.Impacts[kF] = 150;
    w().table.Impacts[6] = 150;
    tick();
    // The cap is written back into the table, but only for the selected row; the local at row 6
    // keeps 150.
    EXPECT_EQ(w().table.Impacts[kF], 99);
    EXPECT_EQ(w().table.Impacts[6], 150);  // only the selected body's
}

TEST_F(FocusView, LocalsAreTheBodiesInsideTheLocalsRadius) {
    // Radius: t x 10 x txZZ = 50 against the distance times Magnification 5.
    struct Case {
        const char* what;
        double dx, dy, dz;
        const char* zoomOut;
        bool dead;
        bool local;
    };
    // With zoom-out 1 the limit is 50 / 5 = 10 units, and a distance equal to it is outside. The
    // diagonal case lies at sqrt(108), about 10.4. Zoom-out 2 gives 20 units. Any zoom-out below
    // 0.1 is read as 0.1, giving 1 unit, so 0.9 is inside and 1.1 is not, while the text box keeps
    // what was typed.
    const Case cases[] = {
        {"same place", 0, 0, 0, "1", false, false},
        {"one unit away", 1, 0, 0, "1", false, true},
        {"just inside", 0, -9.99, 0, "1", false, true},
        {"on the radius", 10, 0, 0, "1", false, false},
        {"above in z", 0, 0, 6, "1", false, true},
        {"diagonal outside", 6, 6, 6, "1", false, false},
        {"dead", 1, 0, 0, "1", true, false},
        {"zoom-out 2 doubles the radius", 19, 0, 0, "2", false, true},
        {"zoom-out below 0.1 counts as 0.1", 0.9, 0, 0, "0.05", false, true},
        {"zoom-out 0.05 still limits", 1.1, 0, 0, "0.05", false, false},
    };
    for (const Case& c : cases) {
        body(30, "Near", 1e-8, 96 + c.dx, -1152 + c.dy, c.dz);
        w().table.Dead[30] = c.dead ? 1 : 0;
        form().TXmoonzoom.setText(c.zoomOut);
        tick();
        EXPECT_EQ(form().LaLocal.caption(), c.local ? "1" : "0") << c.what;
        EXPECT_EQ(form().TXmoonzoom.text(), c.zoomOut) << c.what;
    }
}

TEST_F(FocusView, LocalsLieWhereTheyAreRelativeToTheSelectedBody) {
    // Larger X to the right, larger Y and Z lower: 0.125 units = 625 twips at 5 x 1000.
    body(30, "Near", 1e-8, 96.125, -1152 + 0.25, 0.375);
    const double rj = drawnRadius(30);
    form().ChGlob.setChecked(false);
    tick();
    // Craters off: the local is a single point 625 right and 1250 lower, and 1875 lower in the
    // side picture. The wide pictures get no outline for it.
    EXPECT_TRUE(has(moon(), 5005, 5250, kBodyColour));
    EXPECT_TRUE(has(side(), 5005, 4375, kBodyColour));
    EXPECT_EQ(static_cast<int>(wide().size()), outlineLength(50));  // the selected body only

    form().ChGlob.setChecked(true);
    forget();
    tick();
    EXPECT_TRUE(has(moon(), twip(5005 + rj), 5250, kBodyColour));
    EXPECT_TRUE(has(side(), twip(5005 + rj), 4375, kBodyColour));
    EXPECT_TRUE(has(wide(), twip(6625 + 625 + rj), 6625 + 1250, kBodyColour));
    // The wide side picture puts z across: 1875 twips right of its centre, and Y down by 1250.
    EXPECT_TRUE(has(wideSide(), twip(5000 + 1875 + rj), 6625 + 1250, kBodyColour));
    // A light local gets a 25-point outline on top of the selected body's 50 points.
    EXPECT_EQ(static_cast<int>(wide().size()), outlineLength(50) + outlineLength(25));
    EXPECT_DOUBLE_EQ(w().table.ViewRadius[30],
                     physics::Squash(1e-8, "Near", 30, w().table) / 3333.333);
}

TEST_F(FocusView, LocalsAreDrawnNoLargerThan3333Twips) {
    w().focusView.Magnification = 50;
    form().TXmoonzoom.setText("100");  // q = 10, radius 100 x 10 x 5 against 50 x distance
    w().table.Mass[kF] = 0.01;
    body(30, "Heavy", 0.01, 96.5, -1152);  // dX = -25 x 10 = -250
    tick();
    const double rF = drawnRadius(kF);
    ASSERT_GT(rF, 3333);
    EXPECT_EQ(moon().front().x, twip(4380 + rF));  // the selected body's is not capped
    // The local is 250 twips right of the centre, and its outline is drawn at the 3333-twip limit
    // instead of its own larger radius.
    EXPECT_TRUE(has(moon(), 4630 + 3333, 4000, kBodyColour));
    EXPECT_FALSE(has(moon(), twip(4630 + drawnRadius(30)), 4000, kBodyColour));
}

TEST_F(FocusView, CraftBlinkInTheColoursOfGoAndNova) {
    body(30, "Craft", 1e-8, 96.125, -1152);
    w().table.BodyKind[30] = 11;
    w().table.CraftClass[30] = 11;
    form().Command2.setBackColour({1, 2, 3});
    form().Command11.setBackColour({4, 5, 6});
    for (int n = 1; n <= 4; ++n) {
        forget();
        tick();
        const common::Rgb on = n % 2 == 1 ? common::Rgb{4, 5, 6} : common::Rgb{1, 2, 3};
        // Odd ticks show Command11's colour with BlinkPhase 2, and even ticks show Command2's with
        // phase 1.
        EXPECT_EQ(w().run.BlinkPhase, n % 2 == 1 ? 2 : 1);
        EXPECT_TRUE(has(moon(), 5005, 4000, on)) << n;
        EXPECT_TRUE(has(side(), 5005, 2500, on)) << n;
        // The body colour appears only in the selected body's outline and one more point, so the
        // craft gets no outline.
        EXPECT_TRUE(only(moon(), kBodyColour).size() ==
                    static_cast<std::size_t>(outlineLength(50)) + 1)  // no outline of its own
            << n;
    }
    form().ChGlob.setChecked(false);
    forget();
    tick();
    EXPECT_TRUE(has(moon(), 5005, 4000, kBodyColour));  // a plain point without craters
}

TEST_F(FocusView, NewWorldOfTheLatestNovaIsMarked) {
    body(30, "Child", 1e-8, 96.125, -1152, 0.125);
    w().nova.NovaChild = 30;
    const auto cross = [](const focustest::Plots& p, int x, int y) {
        return has(p, x + 15, y, kBodyColour) && has(p, x - 15, y, kBodyColour) &&
               has(p, x, y + 15, kBodyColour) && has(p, x, y - 15, kBodyColour);
    };
    tick();
    EXPECT_FALSE(cross(moon(), 5005, 4000));
    // With craters on, the cross appears only in the side picture, at 2500 + 625 for z 0.125. With
    // craters off, it also appears in the zoom picture.
    EXPECT_TRUE(cross(side(), 5005, 3125));
    form().ChGlob.setChecked(false);
    forget();
    tick();
    EXPECT_TRUE(cross(moon(), 5005, 4000));
    EXPECT_TRUE(cross(side(), 5005, 3125));
}

TEST_F(FocusView, DeadRowsCountWhileACollisionBurstIsPending) {
    body(30, "Absorbed", 1e-8, 96.125, -1152);
    w().table.Dead[30] = 1;
    tick();
    EXPECT_EQ(form().LaLocal.caption(), "0");
    // Row 31 is not among the locals, so slot 0 is never met and stays set, while slot 1 is
    // emptied when the dead row is met.
    w().run.BurstSlots[0] = 31;  // the survivor, far away
    w().run.BurstSlots[1] = 30;
    forget();
    tick();
    EXPECT_EQ(form().LaLocal.caption(), "1");
    EXPECT_FALSE(has(moon(), twip(5005 + drawnRadius(30)), 4000, kBodyColour));  // not drawn
    EXPECT_EQ(w().run.BurstSlots[1], 0);
    EXPECT_EQ(w().run.BurstSlots[0], 31);
    // As long as any burst slot 0 is set, the dead row still counts as a local; once slot 0 is
    // cleared, the count falls back to 0.
    tick();  // slot 0 still set: the dead row still takes part
    EXPECT_EQ(form().LaLocal.caption(), "1");
    w().run.BurstSlots[0] = 0;
    tick();
    EXPECT_EQ(form().LaLocal.caption(), "0");
}

TEST_F(FocusView, SelectedRowAboveTopIndexIsDrawnAndSeesTheRowsBelow) {
    body(40, "Late", 1e-8, 96.25, -1152);
    body(10, "Near", 1e-8, 96.125, -1152);
    w().run.TopIndex = 20;
    select(40);
    tick();
    // The rows below the selected row 40 still count even above TopIndex 20, and both locals get a
    // 25-point outline.
    EXPECT_EQ(form().LaLocal.caption(), "2");  // row 5 and row 10
    EXPECT_EQ(static_cast<int>(wide().size()), outlineLength(50) + 2 * outlineLength(25));
}

TEST_F(FocusView, ExtremeScalesAndBoxesAreHarmless) {
    struct Case {
        double magnification;
        const char* zoomOut;
        const char* zoomIn;
    };
    // Infinite and vanishing radii, a locals radius past every distance.
    const Case cases[] = {
        {1e308, "1", "5"}, {0, "1", "5"}, {-5, "1", "-5"}, {5, "1e300", "1e300"}, {5, "-3", "5"},
    };
    body(30, "Near", 1e-8, 96.125, -1152);
    w().table.Impacts[kF] = 2;
    w().table.CraterSize[1][kF] = 222;
    w().table.CraterSize[2][kF] = 12;
    for (const Case& c : cases) {
        w().focusView.Magnification = c.magnification;
        form().TXmoonzoom.setText(c.zoomOut);
        form().txZZ.setText(c.zoomIn);
        w().focusView.FocusLabelPass = 1;
        tick();
        EXPECT_FALSE(form().LaLocal.caption().empty()) << c.magnification << " " << c.zoomOut;
        EXPECT_EQ(w().focusView.FocusLabelPass, 2);
    }
}

TEST_F(FocusView, TimerTakesZoomRateAtEachTick) {
    w().focusView.ZoomRate = 45;
    tick();
    // The timer takes ZoomRate at each tick; a later rate of 0 leaves it at 45 ms, and advancing
    // 45 ms fires it again.
    EXPECT_EQ(form().TimZkrol.intervalMs(), 45);
    // A rate below 1 ms would stop the view for good; it keeps its pace.
    w().focusView.ZoomRate = 0;
    tick();
    EXPECT_EQ(form().TimZkrol.intervalMs(), 45);
    forget();
    scheduler.advance(45);
    EXPECT_FALSE(wide().empty());
}

}  // namespace
