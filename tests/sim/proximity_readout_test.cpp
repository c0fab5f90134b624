// The read-out of the distance between the selected and the tagged body, its
// units and colours, the Sun's cross and the tag box.
#include "sim/proximity_readout.h"

#include <gtest/gtest.h>

#include "sim_world.h"

namespace {

using common::Rgb;
using simtest::SimWorld;

// The Sun sits at row 2 in the colour 255,223,128, which the cross test shades. TopIndex 40 bounds
// the rows counted as live.
struct Readout : SimWorld {
    Readout() {
        body(2, "Sol", 1, 0, -1152);
        world->table.ColR[2] = 255;
        world->table.ColG[2] = 223;
        world->table.ColB[2] = 128;
        world->run.TopIndex = 40;
    }
    /// Selected row 30 and tagged row 31, both without radius, `units` apart.
    void pair(double units) {
        body(30, "A", 0, 10, 10);
        body(31, "B", 0, 10 + units, 10);
        world->run.Focus = 30;
        world->form.TxTag.type("31");
    }
};

// At 500000 km per unit, 0.7688 units is 384400 km centre to centre. The surface gap is 384400 -
// 6371 - 1737.4 = 376291.6. LaShav shows it cut to a whole number, and its tooltip keeps the
// decimal.
TEST(ProximityReadout, EarthAndLunarAt384400Km) {
    Readout w;
    w.body(4, "Earth", 3e-6, 0, 0);
    w.body(27, "Lunar", 3.7e-8, 0.7688, 0);
    auto& f = w.world->form;
    w.world->run.Focus = 4;
    f.TxTag.type("27");
    EXPECT_EQ(f.TXTnomTag.text(), "Lunar");
    EXPECT_EQ(f.TxTag.toolTip(), "Distance between Lunar and Earth");
    // Tiktok reverses the names in the tag tooltip, records both radii in kilometres and notes row
    // 27 as TagIndex.
    sim::Tiktok(*w.world);
    EXPECT_EQ(f.TXau.text(), "0000.384");
    EXPECT_EQ(f.TXau.toolTip(), " 384400 km");
    EXPECT_EQ(f.LaShav.caption(), " 376291");
    EXPECT_EQ(f.LaShav.foreColour(), (Rgb{127, 127, 63}));
    EXPECT_EQ(f.LaShav.toolTip(), "376291.6");
    EXPECT_EQ(f.LaMin.caption(), "376291");
    EXPECT_EQ(f.TxTag.toolTip(), "Distance between Earth and Lunar");
    EXPECT_NEAR(w.world->run.FocusRadiusKm, 6371, 1e-6);
    EXPECT_NEAR(w.world->run.TagRadiusKm, 1737.4, 1e-6);
    EXPECT_EQ(w.world->run.TagIndex, 27);

    // Label4 clicks step through unit captions, and Lashh clicks step LaMin's unit. In thousands
    // the minimum reads 376, and in millions it cuts to 0. One more click of each returns Lashh to
    // "surface proximity" and shows "mkm" on Label4.
    f.Label4.click();
    EXPECT_EQ(f.Label4.caption(), "thousands km");
    f.Lashh.click();
    sim::Tiktok(*w.world);
    EXPECT_EQ(f.TXau.text(), "0384.400");
    EXPECT_EQ(f.LaMin.caption(), "kkm:  376");
    f.Lashh.click();
    sim::Tiktok(*w.world);
    EXPECT_EQ(f.LaMin.caption(), "mkm:  0");
    f.Lashh.click();
    f.Label4.click();
    EXPECT_EQ(f.Lashh.caption(), "surface proximity");
    EXPECT_EQ(f.Label4.caption(), "mkm");
}

TEST(ProximityReadout, GapBandsAndColours) {
    struct Case {
        double units;  // centre distance in position units; the gap is units x 500000 km
        const char* caption;
        Rgb colour;
    };
    // With zero radii the gap equals the centre distance. 1/512 unit is 976.5 km, shown as " 976
    // km". 1/8192 is 61.035 km, shown in metres as 61035. 4 units is 2000000 km, which reads "na"
    // in grey.
    const Case cases[] = {
        {4, "na", {127, 127, 127}},
        {1, " 500000", {127, 127, 63}},
        {0.125, " 62500", {160, 160, 0}},
        {1.0 / 64, " 7812", {200, 200, 0}},
        {1.0 / 512, " 976 km", {255, 255, 0}},
        {1.0 / 8192, " 61035 m", {255, 127, 0}},
        {1.0 / 131072, " 3814 m", {255, 0, 0}},
    };
    for (const Case& k : cases) {
        Readout w;
        w.pair(k.units);
        sim::Tiktok(*w.world);
        EXPECT_EQ(w.world->form.LaShav.caption(), k.caption);
        EXPECT_EQ(w.world->form.LaShav.foreColour(), k.colour) << k.caption;
    }
}

// The minimum gap only falls. After B moves to 2 units, the minimum still shows 500000. Retyping
// the tag resets MinSurfaceGap to 6e9, even when "31.2" is cut back to the same row 31; the next
// tick then records 1000000.
TEST(ProximityReadout, MinimumOnlyFallsUntilTheTagChanges) {
    Readout w;
    w.pair(1);
    auto& t = w.world->table;
    sim::Tiktok(*w.world);
    t.PosX[31] = 12;  // farther: the minimum stays
    sim::Tiktok(*w.world);
    EXPECT_EQ(w.world->form.LaMin.caption(), "500000");
    w.world->form.TxTag.type("31.2");  // becomes "31" again: a new minimum starts
    EXPECT_EQ(w.world->run.MinSurfaceGap, 6e9);
    sim::Tiktok(*w.world);
    EXPECT_EQ(w.world->form.LaMin.caption(), "1000000");
}

// Tagging the selected row shows only "~+~" and a "-" distance. Of rows 3 and up, A and B are live
// and C is dead, so the count is 2. The twelve plots are the Sun's cross.
TEST(ProximityReadout, TaggingTheSelectedBodyShowsOnlyTheMark) {
    Readout w;
    w.pair(1);
    w.body(35, "C", 0, 0, 0);
    w.world->table.Dead[35] = 1;
    auto& f = w.world->form;
    f.TxTag.type("30");
    sim::Tiktok(*w.world);
    EXPECT_EQ(f.LaShav.caption(), "~+~");
    EXPECT_EQ(f.TXau.text(), "-");
    EXPECT_EQ(f.LaPlan.caption(), "2");  // rows 3.. only: the Sun is not counted
    EXPECT_EQ(w.world->run.LiveCount, 2);
    EXPECT_EQ(f.surface.plots().size(), 12u);
}

// Rows are counted only up to TopIndex. At 31 only A and B count; at 35 or 40 the live C at row 35
// is added.
TEST(ProximityReadout, LiveCountTakesTheHighestRowInUse) {
    const struct {
        int top;
        int live;
    } cases[] = {{31, 2}, {35, 3}, {40, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.top);
        Readout w;
        w.pair(1);
        w.body(35, "C", 0, 0, 0);
        w.world->run.TopIndex = static_cast<std::int16_t>(c.top);
        sim::Tiktok(*w.world);
        EXPECT_EQ(w.world->run.LiveCount, c.live);
        EXPECT_EQ(w.world->form.LaPlan.caption(), std::to_string(c.live));
    }
}

// Around the Sun's point 7680,4608 there are three rings, at 15, 30 and 45 pixels, each plotted in
// the order +x, -x, +y, -y. The middle ring halves 255,223,128, and 127.5 and 111.5 round to even
// 128 and 112.
TEST(ProximityReadout, SunCrossOfTwelvePoints) {
    Readout w;
    w.pair(1);
    sim::Tiktok(*w.world);
    const auto& p = w.world->form.surface.plots();
    ASSERT_EQ(p.size(), 12u);
    const Rgb bright{178, 156, 90}, half{128, 112, 64}, faint{42, 37, 21};
    using P = controls::Canvas::Plot;
    const P expected[] = {{7695, 4608, bright}, {7665, 4608, bright}, {7680, 4623, bright},
                          {7680, 4593, bright}, {7710, 4608, half},   {7650, 4608, half},
                          {7680, 4638, half},   {7680, 4578, half},   {7725, 4608, faint},
                          {7635, 4608, faint},  {7680, 4653, faint},  {7680, 4563, faint}};
    for (std::size_t k = 0; k < 12; ++k)
        EXPECT_EQ(p[k], expected[k]) << k;
}

// A dead tagged row is still measured from its stored position, one unit away.
TEST(ProximityReadout, InactiveTaggedRowIsMeasuredFromItsLastPlace) {
    Readout w;
    w.pair(1);
    w.world->table.Dead[31] = 1;
    sim::Tiktok(*w.world);
    EXPECT_EQ(w.world->form.LaShav.caption(), " 500000");
}

// The tag box keeps a whole row from 0 to 3333. Fractions are cut, larger values are clamped, text
// or empty input gives 0, and spaces are dropped. Every typing resets MinSurfaceGap to 6e9.
TEST(ProximityReadout, TagBoxKeepsAWholeRowInRange) {
    Readout w;
    const std::pair<const char*, const char*> cases[] = {
        {"21.7", "21"}, {"5000", "3333"},  {"-4", "0"},   {"abc", "0"},
        {"", "0"},      {"1e300", "3333"}, {"7 1", "71"}, {"3333.9", "3333"},
    };
    for (const auto& [typed, shown] : cases) {
        w.world->run.MinSurfaceGap = 1;
        w.world->form.TxTag.type(typed);
        EXPECT_EQ(w.world->form.TxTag.text(), shown) << typed;
        EXPECT_EQ(w.world->run.MinSurfaceGap, 6e9) << typed;
    }
}

}  // namespace
