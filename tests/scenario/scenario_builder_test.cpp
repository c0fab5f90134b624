// Builds of the body table from the start panel: the layout of the rows, a
// generated row worked out by hand from the draws, and what each scenario
// number changes.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "common/random.h"
#include "common/text_format.h"
#include "scenario/name_generator.h"
#include "scenario_world.h"

namespace {

using scenariotest::ScenarioWorld;
// The build divides some offsets by this value. The tests divide by it the same way to predict
// positions, and multiply ring radii by it to compare them against their bands.
constexpr double kC = 3.3333333;

// The fixture holds one loaded ScenarioWorld. `press(k)` clicks scenario button Cdp[k].
class ScenarioBuild : public ::testing::Test {
  protected:
    form::World& w() { return *s.world; }
    form::Form& f() { return s.world->form; }
    physics::BodyTable& t() { return s.world->table; }
    void press(int k) { f().Cdp[static_cast<std::size_t>(k)].click(); }
    ScenarioWorld s;
};

// With the panel left at its defaults, scenario 1 gives 42 rows. Rows 0 and 1 are dead, rows 2 to
// 27 are live named bodies, and rows 28 to 42 are the 15 dead reserve rows. The same click also
// counts one press of "Go".
TEST_F(ScenarioBuild, DefaultPanelGivesNamedRowsThenReserveRows) {
    f().Cdp[1].click();
    EXPECT_EQ(s.goPresses, 1);
    EXPECT_EQ(w().run.TopIndex, 42);
    EXPECT_EQ(w().run.Scenario, 1);
    EXPECT_EQ(t().Dead[0], 1);
    EXPECT_EQ(t().Dead[1], 1);
    for (int i = 2; i <= 27; ++i)
        EXPECT_EQ(t().Dead[i], 0) << i;
    for (int i = 28; i <= 42; ++i)
        EXPECT_EQ(t().Dead[i], 1) << i;
    EXPECT_EQ(t().BodyName[2], "Sol");
    EXPECT_EQ(t().BodyName[3], "Saturn");
    EXPECT_EQ(t().BodyName[21], "Mars");
    EXPECT_EQ(t().BodyName[27], "Lunar");
    // A reserve row still has a name made of more than spaces.
    EXPECT_NE(t().BodyName[28].find_first_not_of(' '), std::string::npos);
    EXPECT_EQ(t().Mass[5], 0.000956535);
    EXPECT_EQ(t().PosX[3], -3020);
    EXPECT_EQ(t().PosY[6], -1152);
    EXPECT_EQ(t().BodyKind[1], 1.0);
    EXPECT_EQ(t().BodyKind[2], 2.0);
    EXPECT_EQ(t().BodyKind[30], 3.0);

    // Text3 shows the summed mass of rows 3 to 27, leaving out row 2 (Sol), in the same picture
    // format the build uses.
    double total = 0;
    for (int i = 3; i <= 27; ++i)
        total += t().Mass[i];
    EXPECT_EQ(f().Text3.text(), common::formatPicture(total, "0.000000000000000"));
    // After a build the Tix timer is enabled and the start-up timer Tr is off.
    EXPECT_TRUE(f().Tix.enabled());
    EXPECT_FALSE(f().Tr.enabled());
    // The pressed scenario button turns red and the others yellow.
    EXPECT_EQ(f().Cdp[1].backColour(), (common::Rgb{255, 0, 0}));
    EXPECT_EQ(f().Cdp[2].backColour(), (common::Rgb{255, 255, 0}));
    // The selection bar's maximum follows TopIndex.
    EXPECT_EQ(f().Hcelest.max(), 42);
    // Not retained: the time rate returns to its slowest preset.
    EXPECT_EQ(f().Hspac.value(), 1);
    // The time step is Hspac / 10, so Hspac 1 gives 0.1.
    EXPECT_EQ(w().run.TimeStep, 0.1);
    EXPECT_EQ(f().TXspac.text(), "1");
}

// Seed 100 and an attractor top of 28 make row 28 a generated body, and raise TXplanets by one to
// 43. The test then replays the build's draws on its own generator to predict row 17's mass and
// row 28's placement.
TEST_F(ScenarioBuild, GeneratedRowFollowsTheDrawsAfterTheNames) {
    f().TXran.setText("100");
    ScenarioWorld::enter(f().TxTenner, "28");
    ASSERT_EQ(f().TXplanets.text(), "43");

    // The draws as the rules order them, on a generator of our own.
    common::Random r;
    // Copying the world's generator state before reseeding with the panel seed puts `r` exactly
    // where the build's generator will start.
    r.setState(w().rng.state());
    r.reseed(100);
    {
        // A world built without the load step serves only to run the name generator on `r`. The
        // draws the names consume are then carried back into `r`.
        ScenarioWorld names(false);
        names.world->rng = r;
        scenario::Oobladioobladah(*names.world);
        r = names.world->rng;
    }
    double rogueP17 = 0;
    double rogueDraw17 = 0;
    // Rows 3 to 43 each take one draw. Rows 17 to 20 take a second one for their mass.
    for (int i = 3; i <= 43; ++i) {
        const double pDraw = r.draw();
        if (i >= 17 && i <= 20) {
            const double m = r.draw();
            if (i == 17) {
                // The exponent is 10 + floor(pDraw × 8), which lies in 10..17. For example, pDraw
                // 0.5 gives 14, and a mass draw of 0.5 then gives floor(499.5)/10^14 = 499e-14.
                rogueP17 = std::round(10 + std::floor(pDraw * 8));
                rogueDraw17 = m;
            }
        }
    }
    // Row 28 then takes four draws in this order: x, two tilt draws, and the category.
    const double x = r.draw();
    const double z1 = r.draw();
    const double z2 = r.draw();
    const double category = r.draw();

    press(3);
    EXPECT_EQ(t().Mass[17], std::floor(rogueDraw17 * 999) / std::pow(10, rogueP17));
    EXPECT_EQ(t().Dead[28], 0);
    // A category of Int(100 r) + 1 up to 80 places the body near the Sun: x × 1500 along X, at y =
    // -1152, with velocity -31.33 / sqrt(PosX). Above 80, two further draws place it within ±75/kC
    // of row 3 at (-3020, -1152).
    if (std::floor(category * 100) + 1 <= 80) {
        EXPECT_DOUBLE_EQ(t().PosX[28], x * 1500);
        EXPECT_DOUBLE_EQ(t().PosY[28], -1152);
        EXPECT_DOUBLE_EQ(t().PosZ[28], (1500 * z1 * z2 / 30 - 1500.0 / 60) / kC);
        EXPECT_DOUBLE_EQ(t().VelY[28], -31.33 / std::sqrt(x * 1500));
    } else {
        const double y = r.draw();
        const double mx = r.draw();
        EXPECT_DOUBLE_EQ(t().PosY[28], (y * 150 - 75) / kC - 1152);
        EXPECT_DOUBLE_EQ(t().PosX[28], (mx * 150 - 75) / kC - 3020);
        EXPECT_DOUBLE_EQ(t().PosZ[28], 0);  // scenario 3 has no tilt
    }
}

// Fresh worlds built with chosen seeds. A row that stays near the Sun has PosX ≥ 0 and negative
// VelY. The others must lie within 75/kC of row 3's X.
TEST(ScenarioBuildPlacement, GeneratedRowLeavesTheSunOnlyAboveEighty) {
    // Seeds whose category draw for row 28 gives Int(100 r) + 1 of 80 and 81
    // on a fresh program (worked out with the draw sequence of the test above).
    const struct {
        const char* seed;
        bool staysWithTheSun;
    } cases[] = {{"118", true}, {"181", true}, {"2", false}, {"93", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seed);
        ScenarioWorld s;
        form::Form& f = s.world->form;
        const physics::BodyTable& t = s.world->table;
        f.TXran.setText(c.seed);
        ScenarioWorld::enter(f.TxTenner, "28");
        f.Cdp[3].click();
        ASSERT_EQ(t.Dead[28], 0);
        if (c.staysWithTheSun) {
            EXPECT_GE(t.PosX[28], 0);  // x * 1500 beside the Sun at 0
            EXPECT_LT(t.VelY[28], 0);
        } else {
            EXPECT_NEAR(t.PosX[28], -3020, 75 / kC);  // beside row 3
        }
    }
}

// An attractor top of 5000 plus 15 reserve rows gives TopIndex 5015. More than 4900 rows must be
// live, and each live row needs a non-empty name.
TEST_F(ScenarioBuild, EveryLiveRowOfALargeBuildHasAName) {
    ScenarioWorld::enter(f().TxTenner, "5000");
    press(1);
    ASSERT_EQ(w().run.TopIndex, 5015);
    std::multiset<std::string> names;
    int live = 0;
    for (int i = 2; i <= 5015; ++i) {
        if (t().Dead[i] != 0) continue;
        ++live;
        EXPECT_FALSE(t().BodyName[i].empty()) << i;
        names.insert(t().BodyName[i]);
    }
    EXPECT_GT(live, 4900);
    // Invented names may repeat; a row past them has a name of its own.
    for (int i = 3334; i <= 5015; ++i) {
        if (t().Dead[i] == 0) {
            EXPECT_EQ(names.count(t().BodyName[i]), 1u) << i;
        }
    }
    EXPECT_EQ(t().BodyName[5015], "Body 5015");
}

// Two worlds with seed 2024 and identical panels must build scenario 7 into identical vectors. A
// third world with seed 2025 must place rows differently.
TEST_F(ScenarioBuild, SameSeedAndPanelGiveTheSameTable) {
    ScenarioWorld other;
    for (ScenarioWorld* sw : {&s, &other}) {
        sw->world->form.TXran.setText("2024");
        ScenarioWorld::enter(sw->world->form.TXplanets, "300");
        ScenarioWorld::enter(sw->world->form.TxTenner, "200");
        sw->world->form.Cdp[7].click();
    }
    // `a` is the fixture world's table, which is `s`, the first world of the loop.
    const physics::BodyTable& a = t();
    const physics::BodyTable& b = other.world->table;
    EXPECT_EQ(a.PosX, b.PosX);
    EXPECT_EQ(a.PosY, b.PosY);
    EXPECT_EQ(a.PosZ, b.PosZ);
    EXPECT_EQ(a.VelX, b.VelX);
    EXPECT_EQ(a.VelY, b.VelY);
    EXPECT_EQ(a.VelZ, b.VelZ);
    EXPECT_EQ(a.Mass, b.Mass);
    EXPECT_EQ(a.Dead, b.Dead);
    EXPECT_EQ(a.BodyName, b.BodyName);

    ScenarioWorld third;
    third.world->form.TXran.setText("2025");
    ScenarioWorld::enter(third.world->form.TXplanets, "300");
    ScenarioWorld::enter(third.world->form.TxTenner, "200");
    third.world->form.Cdp[7].click();
    EXPECT_NE(a.PosX, third.world->table.PosX);
}

// With an attractor top of 20, rows 3 to 20 are live and the next 15 rows (21 to 35) become the
// reserve. Rows 36 to 42 stay live as ring rows. Named rows in the reserve still get their
// positions.
TEST_F(ScenarioBuild, LowAttractorTopPutsNamedRowsInTheReserve) {
    ScenarioWorld::enter(f().TxTenner, "20");
    press(1);
    for (int i = 3; i <= 20; ++i)
        EXPECT_EQ(t().Dead[i], 0) << i;
    for (int i = 21; i <= 35; ++i)
        EXPECT_EQ(t().Dead[i], 1) << i;
    for (int i = 36; i <= 42; ++i)
        EXPECT_EQ(t().Dead[i], 0) << i;                    // ring rows
    // TXTsword 1800 becomes the angle 1.8, giving -cos(1.8) × 440.
    EXPECT_DOUBLE_EQ(t().PosX[21], -std::cos(1.8) * 440);  // TXTsword 1800
    EXPECT_EQ(t().BodyName[27], "Lunar");
    EXPECT_DOUBLE_EQ(t().PosX[27], 306 + 0.81);
}

// Scenario number, and the angle the ring rows should make around row 3 in the X–Z plane.
struct RingCase {
    int scenario;
    double tilt;
};

class RingRows : public ScenarioBuild, public ::testing::WithParamInterface<RingCase> {};

// TXplanets 90 gives 48 ring rows, 43 to 90. Each is named "beta" or "alpha" after its index, sits
// at row 3's height along the tilt angle, and lies in a band of radius × kC: 0.65–0.85 for beta,
// 0.9–1.0 for alpha. Its VelY is v3 − sqrt(s × Mass[3] / R) × cos(tilt), where s is 1177 in
// scenario 1 and 1000 otherwise.
TEST_P(RingRows, StartBesideRowThreeInACircularOrbit) {
    const RingCase c = GetParam();
    ScenarioWorld::enter(f().TXplanets, "90");
    press(c.scenario);
    // v3 is the part of VelY the test expects each ring row to share with row 3.
    const double v3 = std::sqrt(10 / 31.0);
    int inner = 0;
    for (int i = 43; i <= 90; ++i) {
        const std::string& name = t().BodyName[i];
        const bool beta = name == "* " + std::to_string(i) + "~ring beta";
        const bool alpha = name == "* " + std::to_string(i) + "~ring alpha";
        ASSERT_TRUE(beta || alpha) << name;
        inner += beta;
        const double dx = t().PosX[i] - t().PosX[3];
        const double dz = t().PosZ[i] - t().PosZ[3];
        const double R = std::sqrt(dx * dx + dz * dz);
        EXPECT_DOUBLE_EQ(t().PosY[i], t().PosY[3]);
        EXPECT_NEAR(std::atan2(dz, dx), c.tilt, 1e-12);
        EXPECT_GE(R * kC, beta ? 0.65 : 0.9 - 1e-12);
        EXPECT_LE(R * kC, beta ? 0.85 + 1e-12 : 1.0);
        const double s = c.scenario == 1 ? 1177 : 1000;
        const double H = std::sqrt(s * t().Mass[3] / R);
        EXPECT_NEAR(t().VelY[i], v3 - H * std::cos(c.tilt), 1e-9);
        EXPECT_EQ(t().Dead[i], 0);
    }
    // Beta must make up more than half of the 48 rows, but not all of them.
    EXPECT_GT(inner, 48 / 2);
    EXPECT_LT(inner, 48);
}

INSTANTIATE_TEST_SUITE_P(Tilts, RingRows,
                         ::testing::Values(RingCase{3, 0.0}, RingCase{1, 3.14159265358979 / 8}));

// Scenario 2 sets the main scale to 4. Scenario 4 lifts Mars (row 21) to z = 13 and scales its
// VelY by c. Scenarios 5 and 6 overwrite TXTsword with their own angle, and Mars is placed at that
// angle / 1000.
TEST_F(ScenarioBuild, ScenarioNumberChangesScaleMarsAndItsAngle) {
    press(2);
    EXPECT_EQ(w().run.MainScale, 4.0);
    EXPECT_EQ(f().TxMscale.text(), "4");

    f().TXTsword.setText("1000");
    press(4);
    EXPECT_EQ(t().PosZ[21], 13);
    const double c = 666.666 / 440 * 1.055;
    EXPECT_NEAR(t().VelY[21], std::cos(1.0) * c, 1e-12);

    press(5);
    EXPECT_EQ(f().TXTsword.text(), "1534");
    EXPECT_DOUBLE_EQ(t().PosX[21], -std::cos(1.534) * 440);
    EXPECT_EQ(t().PosZ[21], 0);
    press(6);
    EXPECT_EQ(f().TXTsword.text(), "1746");
    EXPECT_DOUBLE_EQ(t().PosY[21], -1152 - std::sin(1.746) * 440);
}

// With CHfreeze ticked, the build keeps Hspac at 200 (time step 20) and records 8 as the retained
// selection from TXnewton's 7.5.
TEST_F(ScenarioBuild, RetainKeepsTheTimeRateAndRemembersTheSelection) {
    f().CHfreeze.setChecked(true);
    f().Hspac.setValue(200);
    f().TXnewton.setText("7.5");
    press(1);
    EXPECT_EQ(f().Hspac.value(), 200);
    EXPECT_EQ(w().run.TimeStep, 20);
    EXPECT_EQ(w().RetainedFocus, 8);
}

// Entered huge values are held down: the attractor top to 9999 and the reserve to 100. The build
// then caps TopIndex at 9999, writes 3333 back into TXplanets, and leaves the last row live.
TEST_F(ScenarioBuild, HugePanelNumbersStayInsideTheTable) {
    ScenarioWorld::enter(f().TXplanets, "99999");
    ScenarioWorld::enter(f().TxTenner, "1e9");
    ScenarioWorld::enter(f().TXdead, "1e9");
    EXPECT_EQ(w().run.AttractorTop, 9999);
    EXPECT_EQ(w().run.ReserveCount, 100);
    press(1);
    EXPECT_EQ(w().run.TopIndex, 9999);
    EXPECT_EQ(f().TXplanets.text(), "3333");
    EXPECT_EQ(t().Dead[9999], 0);
}

// `type` changes a box's text without leaving it, so the range checks applied on leaving never
// run. Every text in every box must still build scenario 7 within 9999 rows. Each box gets its old
// text back before the next one is tried.
TEST_F(ScenarioBuild, AnyTextLeftUnvalidatedStillBuilds) {
    const char* texts[] = {"", "abc", "-5", "1e308", "-1e308", "0", "2", "\x01\x7f"};
    for (const char* text : texts) {
        for (form::TextBox* box : {&f().TXplanets, &f().Text1, &f().Txxx, &f().Txspread,
                                   &f().TXTsword, &f().TXmo, &f().TxMscale, &f().Text13}) {
            const std::string old = box->text();
            box->type(text);
            press(7);
            EXPECT_LE(w().run.TopIndex, 9999);
            box->setText(old);
        }
    }
}

}  // namespace
