// The census: class bands and their colours, counts, rogues, craft and the
// fixed colours of the named rows.
#include "panel_fixture.h"

namespace interventions {
namespace {

// A live row's mass, and the class and colour the census must give it.
struct Band {
    double mass;
    int worldType;
    float r, g, b;
};

// Row 36 of a table of 100 attractors: b = 170, f = 3/11 (so Int(99 f) is 26),
// c = 0, d = 6/7.
constexpr int kRow = 36;
// Pairs of bands mark the edges of a class. For example, 4.9e-8 is still class 1 and 5e-8 is class
// 2, and 6e-6 is class 3 while 6.000001e-6 is class 4. Class 1 at 1e-9 has its own colour, unlike
// 3e-9.
const Band kBands[] = {
    {1e-9, 1, 56.7f, 81, 81}, {3e-9, 1, 170, 49, 70},        {4.9e-8, 1, 170, 49, 70},
    {5e-8, 2, 87, 50, 40},    {1e-7, 2, 87, 50, 40},         {1.5e-6, 3, 0, 187, 200},
    {6e-6, 3, 0, 187, 200},   {6.000001e-6, 4, 40, 36, 171}, {3e-5, 4, 40, 36, 171},
    {5e-5, 5, 94, 127, 0},    {1e-4, 5, 94, 127, 0},         {2e-4, 6, 250, 127, 0},
    {3e-4, 7, 181, 0, 68},    {1e-3, 7, 181, 0, 68},         {0.2, 8, 255, 147, 147},
};

TEST_F(PanelTest, EachMassBandGivesItsClassAndColour) {
    // Attractor top 100 and TopIndex 50 put row 36 among the attractor rows, as the comment on
    // kRow assumes.
    w.form.TxTenner.setText("100");
    setTop(50);
    for (const Band& band : kBands) {
        SCOPED_TRACE(band.mass);
        live(kRow, band.mass);
        w.form.Command6.press();
        EXPECT_EQ(w.table.WorldType[kRow], band.worldType);
        EXPECT_EQ(w.table.ColR[kRow], band.r);
        EXPECT_EQ(w.table.ColG[kRow], band.g);
        EXPECT_EQ(w.table.ColB[kRow], band.b);
        // A class 8 world is counted in the class 7 label, so the label for the row's class reads
        // 1 and every other label reads 0.
        const int shown = band.worldType == 8 ? 7 : band.worldType;
        for (int k = 1; k <= 7; ++k)
            EXPECT_EQ(w.form.Lapl[k].caption(), k == shown ? "1" : "0") << "class " << k;
        // Two live bodies: the Sun and row 36.
        EXPECT_EQ(w.form.LaPlan.caption(), "2");
    }
}

// Class 8 worlds also count in class 7. Rows 3 and 4 (0.2 and 0.1) are class 8, and row 5 at 1e-3
// is class 7, so class 7 holds 3 and class 8 holds 2.
TEST_F(PanelTest, HeavyWorldCountsInTwoClasses) {
    live(3, 0.2);
    live(4, 0.1);
    live(5, 1e-3);
    w.form.Command6.press();
    EXPECT_EQ(w.ClassCounts[7], 3);
    EXPECT_EQ(w.ClassCounts[8], 2);
    EXPECT_EQ(w.form.Lapl[7].caption(), "3");
    EXPECT_EQ(w.table.WorldType[3], 8);
    EXPECT_EQ(w.table.WorldType[5], 7);
}

TEST_F(PanelTest, OnlyTheSunLeft) {
    // With no row made live, only one body is counted, and it shows in Lapl[0], LaPlan and
    // Lapl[8].
    w.form.Command6.press();
    EXPECT_EQ(w.form.Lapl[0].caption(), "1");
    for (int k = 1; k <= 7; ++k)
        EXPECT_EQ(w.form.Lapl[k].caption(), "0");
    EXPECT_EQ(w.form.LaPlan.caption(), "1");
    EXPECT_EQ(w.form.Lapl[8].caption(), "1");
    EXPECT_EQ(w.run.LiveCount, 1);
}

// Rows 3, 5 and 17 (2e-6, 5e-6, 3e-6) fall in the class 3 band from 1.5e-6 to 6e-6, while rows 4
// and 22 do not. So a copy of the generator advanced three times must match its state afterwards.
TEST_F(PanelTest, EveryEarthWorldDrawsOnceFromTheGenerator) {
    live(3, 2e-6);
    live(4, 1e-7);
    live(5, 5e-6);
    live(17, 3e-6);
    live(22, 1e-3);
    setTop(30);
    common::Random expected = w.rng;
    for (int k = 0; k < 3; ++k)
        expected.draw();
    w.form.Command6.press();
    EXPECT_EQ(w.rng.state(), expected.state());
    EXPECT_EQ(w.table.ColB[3], 200);
}

// BodyKind 11 rows below 1e-7 are painted white. Their class still follows the mass bands.
TEST_F(PanelTest, LightCraftArePaintedWhite) {
    w.form.TxTenner.setText("100");
    setTop(50);
    const struct {
        double mass;
        bool white;
    } cases[] = {{1e-9, true}, {1e-8, true}, {1e-7, false}, {1e-3, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mass);
        live(kRow, c.mass);
        w.table.BodyKind[kRow] = 11;
        w.form.Command6.press();
        const bool white =
            w.table.ColR[kRow] == 255 && w.table.ColG[kRow] == 255 && w.table.ColB[kRow] == 255;
        EXPECT_EQ(white, c.white);
        EXPECT_EQ(w.table.WorldType[kRow], c.mass < 5e-8 ? 1 : (c.mass < 1.5e-6 ? 2 : 7));
    }
}

TEST_F(PanelTest, RoguesDarkenAsTheyGetLighter) {
    // 5 reserve rows above 27 attractors: rows from 33 on are rogues.
    w.run.ReserveCount = 5;
    setTop(60);
    // Row 40 is a rogue, and its colour channels drop by halves as the mass falls. At 1e-21, blue
    // goes back up to 155.
    const Band rogues[] = {
        {1e-7, 0, 120, 111, 155},      {1e-12, 0, 120, 111, 77.5f}, {1e-15, 0, 120, 55.5f, 77.5f},
        {1e-18, 0, 60, 27.75f, 77.5f}, {1e-21, 0, 30, 27.75f, 155},
    };
    for (const Band& rogue : rogues) {
        SCOPED_TRACE(rogue.mass);
        live(40, rogue.mass);
        w.form.Command6.press();
        EXPECT_EQ(w.table.ColR[40], rogue.r);
        EXPECT_EQ(w.table.ColG[40], rogue.g);
        EXPECT_EQ(w.table.ColB[40], rogue.b);
    }
    live(32, 1e-7);
    live(33, 1e-7);
    w.form.Command6.press();
    EXPECT_EQ(w.table.ColR[32], 104);  // band 2 of row 32
    // Row 33, the first rogue row, expects red 120 − 5·3 = 105 for the same mass that gave row 40
    // red 120, so the rogue colour also depends on the row.
    EXPECT_EQ(w.table.ColR[33], 120 - 5 * 3);
}

TEST_F(PanelTest, FixedColoursWhateverTheRowHolds) {
    setTop(5);
    // Rows 6, 16, 21 and 27 keep fixed colours even when, like row 21 here, the row lies above
    // TopIndex and is heavy enough for class 8.
    live(21, 0.5);  // above TopIndex and heavy
    w.form.Command6.press();
    const struct {
        int row;
        float r, g, b;
    } fixed[] = {{6, 0, 160, 255}, {16, 155, 55, 177}, {21, 255, 63, 0}, {27, 225, 255, 191}};
    for (const auto& c : fixed) {
        SCOPED_TRACE(c.row);
        EXPECT_EQ(w.table.ColR[c.row], c.r);
        EXPECT_EQ(w.table.ColG[c.row], c.g);
        EXPECT_EQ(w.table.ColB[c.row], c.b);
    }
}

TEST_F(PanelTest, DeadRowsAreOnlyClamped) {
    // Colours of dead rows are only clamped to 0..255. 99.5 is in range and stays, and WorldType
    // is left as it was. Row 2 and rows above TopIndex are not visited at all.
    setTop(50);
    w.table.ColR[40] = 300;
    w.table.ColG[40] = -4;
    w.table.ColB[40] = 99.5f;
    w.table.WorldType[40] = 5;
    w.table.ColR[2] = 300;   // the Sun's row is not visited
    w.table.ColR[51] = 300;  // above TopIndex
    w.form.Command6.press();
    EXPECT_EQ(w.table.ColR[40], 255);
    EXPECT_EQ(w.table.ColG[40], 0);
    EXPECT_EQ(w.table.ColB[40], 99.5f);
    EXPECT_EQ(w.table.WorldType[40], 5);
    EXPECT_EQ(w.table.ColR[2], 300);
    EXPECT_EQ(w.table.ColR[51], 300);
}

TEST_F(PanelTest, TopIndexOutsideTheTable) {
    // With TopIndex at −5, nothing is counted, not even the Sun. With 32767, the largest int16_t,
    // row 9999 counts along with the Sun, giving 2.
    for (int top : {-5, 32767}) {
        SCOPED_TRACE(top);
        w.run.TopIndex = static_cast<std::int16_t>(top);
        w.table.Dead[9999] = 0;
        w.table.Mass[9999] = 1e-3;
        w.form.Command6.press();
        EXPECT_EQ(w.run.LiveCount, top < 0 ? 0 : 2);
    }
}

}  // namespace
}  // namespace interventions
