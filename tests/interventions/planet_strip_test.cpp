// The planet strip on its timer: which bodies fill the slots, what each slot
// shows, the crater places it chooses and keeps, and its zoom and period boxes.
#include <algorithm>
#include <cmath>
#include <memory>

#include "controls/timer.h"
#include "interventions/planet_strip.h"
#include "panel_fixture.h"

namespace interventions {
namespace {

using common::Rgb;

// Fixture that hooks the strip's timer, zoom box and period box onto the panel fixture, and
// records every print and plot so a test can inspect exactly what a tick drew.
class Strip : public PanelTest {
  protected:
    Strip() {
        auto& f = w.form;
        f.TimWo.onTick = [this] { stripTick(w); };
        f.TXbzOO.onChange = [this] { stripZoomChanged(w); };
        f.TXbzOO.onDoubleClick = [this] { stripZoomDoubleClicked(w); };
        f.Text14.onLostFocus = [this] { stripPeriodLeft(w); };
        // Attaching TimWo to the virtual scheduler is what lets advance() fire its ticks; without
        // it the strip never runs.
        scheduler.attach(f.TimWo);
        f.TimWo.setEnabled(true);
        // Prints go to the recording painter and plots to the canvas recording, which printAt,
        // printedAt and plotsIn read back.
        f.PicWorld.canvas.setPainter(&painter);
        f.PicWorld.canvas.setRecording(true);
    }

    /// Lets virtual time run to the strip's next tick.
    void tick() {
        // Both recordings are emptied first, so each check sees only what the coming tick draws.
        w.form.PicWorld.canvas.clearRecording();
        painter.prints.clear();
        // Advances by the interval in force before the tick, so exactly one tick fires even if
        // that tick takes a new period.
        scheduler.advance(w.form.TimWo.intervalMs());
    }

    // StripRow is indexed from 1, so element 0 is skipped and slots 1 to kStripSlots are returned
    // in order; the cases below list 13 rows for this.
    std::vector<int> slotRows() const {
        return {w.strip.StripRow.begin() + 1, w.strip.StripRow.begin() + 1 + kStripSlots};
    }
    /// Texts printed at height y, left to right.
    std::vector<std::string> printedAt(int y) const {
        // Keeps the order in which the texts were printed.
        std::vector<std::string> out;
        for (const auto& p : painter.prints)
            if (p.y == y) out.push_back(p.text);
        return out;
    }
    // Returns the first print at that exact point, or nullptr when a slot printed nothing there.
    const controls::RecordingPainter::Print* printAt(int x, int y) const {
        for (const auto& p : painter.prints)
            if (p.x == x && p.y == y) return &p;
        return nullptr;
    }
    // Counts exact colour matches only, so tests pick body colours whose shades differ from every
    // other colour drawn.
    int plotsIn(Rgb colour) const {
        const auto& plots = w.form.PicWorld.canvas.plots();
        return static_cast<int>(std::count_if(plots.begin(), plots.end(),
                                              [&](const auto& p) { return p.colour == colour; }));
    }
    // Components are floats, so values such as 100.5 reach the strip's rounding.
    void colour(int row, float r, float g, float b) {
        w.table.ColR[row] = r;
        w.table.ColG[row] = g;
        w.table.ColB[row] = b;
    }

    controls::VirtualScheduler scheduler;
    controls::RecordingPainter painter;
};

/// Slot k's centre and the left edge of its texts.
constexpr int centreX(int k) {
    // Slots are 1100 twips apart: slot 1 centres at 656 and slot 2 at 1756, with texts starting
    // 444 twips left of the centre (212 and 1312).
    return 1100 * k - 444;
}
constexpr int labelX(int k) {
    return 1100 * k - 888;
}

TEST_F(Strip, SlotsTakeLiveRowsFromTheSelectionUpThenFromTheSun) {
    // Rows 3 to lastLive are live; rows in dead are then killed; selected is the row put on the
    // bar, and rows holds the expected slot rows, with 0 for an empty slot.
    const struct {
        int top;
        int lastLive;
        std::vector<int> dead;
        int selected;
        std::vector<int> rows;
    } cases[] = {
        {20, 20, {}, 2, {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}},
        {20, 20, {}, 20, {20, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}},
        {20, 20, {9, 15}, 7, {7, 8, 10, 11, 12, 13, 14, 16, 17, 18, 19, 20, 2}},
        {10, 6, {}, 5, {5, 6, 2, 3, 4, 0, 0, 0, 0, 0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.selected);
        setTop(c.top);
        // Every case starts by killing rows 3 to 20, so rows left live by an earlier case cannot
        // leak into this one.
        for (int i = 3; i <= 20; ++i) {
            w.table.Dead[i] = 1;
            if (i <= c.lastLive) live(i, 1e-8);
        }
        // Third case traced: from 7 the strip takes 8, skips dead 9, takes 10 to 14, skips 15,
        // takes 16 to 20, then wraps to the Sun at row 2 for the last slot.
        for (int row : c.dead)
            w.table.Dead[row] = 1;
        select(c.selected);
        tick();
        EXPECT_EQ(slotRows(), c.rows);
        for (int k = 1; k <= kStripSlots; ++k) {
            const int row = c.rows[static_cast<std::size_t>(k - 1)];
            // Fourth case: with top 10 and rows only up to 6 live, 5 and 6 are followed by 2, 3
            // and 4, and since the next would be 5 again, the remaining slots stay 0 and show "~".
            const std::string name = row == 0 ? "~" : w.table.BodyName[row];
            EXPECT_EQ(w.strip.StripName[static_cast<std::size_t>(k)], name);
            // Odd slots print their names at height 80, even slots at 1620.
            const auto* p = printAt(labelX(k), k % 2 == 1 ? 80 : 1620);
            ASSERT_NE(p, nullptr) << k;
            EXPECT_EQ(p->text, name);
        }
    }
}

TEST_F(Strip, EmptySlotsShowATildeAndADotInTheMarkerColour) {
    live(3, 1e-8);
    select(3);
    select(2);  // the marker colour is now the Sun's brightened: (255, 239, 191.5)
    tick();
    // The marker's blue 191.5 shows as 192 once it is drawn.
    const Rgb marker{255, 239, 192};
    // Only rows 2 and 3 are live, so slots 1 and 2 hold them and every slot from 3 on is empty.
    for (int k = 3; k <= kStripSlots; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(w.strip.StripRow[static_cast<std::size_t>(k)], 0);
        EXPECT_EQ(w.strip.StripSize[static_cast<std::size_t>(k)], 0);
        const auto* p = printAt(labelX(k), k % 2 == 1 ? 80 : 1620);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->text, "~");
        EXPECT_EQ(p->colour, marker);
        const auto& plots = w.form.PicWorld.canvas.plots();
        // Each empty slot gets a single dot at its centre, at height 970.
        EXPECT_NE(
            std::find(plots.begin(), plots.end(), controls::Canvas::Plot{centreX(k), 970, marker}),
            plots.end());
    }
}

TEST_F(Strip, EveryTickEmptiesAllSlotsAndRedrawsFromScratch) {
    for (int i = 3; i <= 10; ++i)
        live(i, 1e-8);
    select(4);
    // Stale values are planted past the filled slots, one of them at index 30, to show the tick
    // resets the whole arrays and not only the visible slots.
    w.strip.StripName[20] = "left over";
    w.strip.StripRow[30] = 7;
    const int clears = w.form.PicWorld.canvas.clearCount();
    tick();
    EXPECT_EQ(w.strip.StripName[20], "~");
    EXPECT_EQ(w.strip.StripRow[30], 0);
    // The picture is cleared once per tick.
    EXPECT_EQ(w.form.PicWorld.canvas.clearCount(), clears + 1);
    EXPECT_EQ(slotRows()[0], 4);
}

TEST_F(Strip, APlaceOnTheStripFindsTheBodyOfItsSlot) {
    for (int i = 3; i <= 6; ++i)
        live(i, 1e-8);
    select(4);
    // Slot 1 holds the selection, 4; 6 is followed by the Sun at 2 and then 3.
    tick();  // slots 4, 5, 6, 2, 3, then empty
    struct Case {
        double x, y;
        std::optional<int> row;
    };
    // A slot reaches 549 twips right of its centre; 550 left of slot 2's centre is the same point
    // as 550 right of slot 1's, and it falls to slot 2. Heights 100 and 2000 are inside, 2200 is
    // not.
    const Case cases[] = {
        {centreX(1), 970, 4},
        {centreX(1) + 549, 100, 4},
        {centreX(2) - 550, 2000, 5},
        {centreX(4), 970, 2},
        {centreX(5) + 300, 970, 3},
        {centreX(6), 970, std::nullopt},
        {centreX(1) - 551, 970, std::nullopt},  // left of the first slot
        {centreX(13) + 551, 970, std::nullopt},
        {centreX(2), 2200, std::nullopt},  // below
    };
    for (const Case& c : cases)
        EXPECT_EQ(stripBodyAt(w, c.x, c.y), c.row) << c.x << ", " << c.y;
    // A body that died since the strip was drawn is not taken.
    w.table.Dead[5] = 1;
    // The slot still names row 5, but the lookup checks the table again and refuses a dead row.
    EXPECT_EQ(stripBodyAt(w, centreX(2), 970), std::nullopt);
}

TEST_F(Strip, UntickedStripOnlyTakesThePeriod) {
    live(3, 1e-8);
    // An impact is set so that a drawn strip would consume random draws for its crater; the
    // unchanged generator state proves nothing was drawn.
    w.table.Impacts[3] = 1;
    select(3);
    w.strip.StripPeriod = 700;
    w.strip.StripName[5] = "kept";
    w.form.ChWorld.setChecked(false);
    const auto state = w.rng.state();
    const int clears = w.form.PicWorld.canvas.clearCount();
    tick();
    // With ChWorld unchecked a tick still hands StripPeriod to the timer, but leaves the names,
    // the picture and the generator untouched.
    EXPECT_EQ(w.form.TimWo.intervalMs(), 700);
    EXPECT_EQ(w.strip.StripName[5], "kept");
    EXPECT_EQ(w.form.PicWorld.canvas.clearCount(), clears);
    EXPECT_TRUE(w.form.PicWorld.canvas.plots().empty());
    EXPECT_EQ(w.rng.state(), state);
}

TEST_F(Strip, NameFollowsTheNamingOptions) {
    live(3, 1e-8, "Vesta");
    const struct {
        int option;
        const char* first;   // slot 1, the Sun
        const char* second;  // slot 2
    } cases[] = {
        {0, "Sol", "Vesta"},     {1, "Sol", "Vesta"},     {2, "Sol", "Vesta"},
        {3, "Sol 1", "Vesta 2"}, {4, "Sol 1", "Vesta 2"}, {5, "Sol 1", "Vesta 2"},
        {6, nullptr, nullptr},   {7, "Sol", "Vesta"},
    };
    select(2);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.option);
        w.form.OptUp[static_cast<std::size_t>(c.option)].select();
        tick();
        const auto* first = printAt(labelX(1), 80);
        const auto* second = printAt(labelX(2), 1620);
        if (!c.first) {
            EXPECT_EQ(first, nullptr);
            EXPECT_EQ(second, nullptr);
            continue;
        }
        ASSERT_NE(first, nullptr);
        ASSERT_NE(second, nullptr);
        EXPECT_EQ(first->text, c.first);
        EXPECT_EQ(second->text, c.second);
        // A name is printed in its body's colour, at 12 points.
        EXPECT_EQ(first->colour, (Rgb{255, 223, 128}));
        EXPECT_EQ(first->font.size, 12);
    }
}

TEST_F(Strip, DensityFigureDependsOnTheZoomAndIsCutToFourCharacters) {
    live(3, 3.00245839827e-6, "Earth");
    const struct {
        const char* zoom;
        const char* figure;
    } cases[] = {{"4", "557"}, {"8", "4457"}, {"40", "5571"}};
    select(3);
    colour(3, 100.5f, 20, 254.9f);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.zoom);
        w.form.TXbzOO.setText(c.zoom);
        tick();
        const auto* p = printAt(labelX(1), 330);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->text, c.figure);
        EXPECT_EQ(p->font.size, 8);
        // The figure is in the body's pale shade, the same (97, 70, 148) that StripColours gives
        // for these components.
        EXPECT_EQ(p->colour, (Rgb{97, 70, 148}));
    }
    // The name after the figure is back at the strip's own size.
    const auto* name = printAt(labelX(2), 1620);
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->font.size, 12);
    EXPECT_EQ(w.form.PicWorld.canvas.font.size, 12);

    // With CHdensity unchecked, neither the odd slots' figure row at 330 nor the even slots' row
    // at 1410 gets any text.
    w.form.CHdensity.setChecked(false);
    tick();
    EXPECT_TRUE(printedAt(330).empty());
    EXPECT_TRUE(printedAt(1410).empty());
}

TEST_F(Strip, EmptySlotRepeatsTheFigureOfTheSlotBeforeIt) {
    live(3, 3.00245839827e-6, "Earth");
    select(3);
    tick();
    // Earth's slot shows 4457 at the default zoom of 8; the Sun's slot shows 1119, and each empty
    // slot after it repeats that figure, in both rows.
    EXPECT_EQ(printedAt(330),
              (std::vector<std::string>{"4457", "1119", "1119", "1119", "1119", "1119", "1119"}));
    EXPECT_EQ(printedAt(1410),
              (std::vector<std::string>{"1119", "1119", "1119", "1119", "1119", "1119"}));
}

TEST(StripColours, EachShadeRoundsAsItsRuleSays) {
    const struct {
        float r, g, b;
        Rgb body, pale, half, third, light;
    } cases[] = {
        // 100.5 rounds to 100 (ties to even); the pale shade takes 100.5 itself.
        {100.5f,
         20,
         254.9f,
         {100, 20, 255},
         {97, 70, 148},
         {50, 10, 128},
         {33, 7, 85},
         {237, 255, 255}},
        // Halves of odd components tie: 101 / 2 gives 50, 51 / 2 gives 26.
        {101, 51, 0, {101, 51, 0}, {97, 80, 63}, {50, 26, 0}, {34, 17, 0}, {237, 255, 85}},
        // Green 0 still gives a light green of 255; 2 * 15 + 255 = 285 gives 95.
        {0, 0, 15, {0, 0, 15}, {63, 63, 68}, {0, 0, 8}, {0, 0, 5}, {170, 255, 95}},
        {255,
         255,
         255,
         {255, 255, 255},
         {148, 148, 148},
         {128, 128, 128},
         {85, 85, 85},
         {255, 255, 255}},
    };
    auto table = std::make_unique<physics::BodyTable>();  // too large for the stack
    physics::BodyTable& t = *table;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.r);
        t.ColR[5] = c.r;
        t.ColG[5] = c.g;
        t.ColB[5] = c.b;
        // The shades come from row 5's components only, with no form or World involved.
        const StripColours s = stripColours(t, 5);
        EXPECT_EQ(s.body, c.body);
        EXPECT_EQ(s.pale, c.pale);
        EXPECT_EQ(s.half, c.half);
        EXPECT_EQ(s.third, c.third);
        EXPECT_EQ(s.light, c.light);
    }
}

TEST_F(Strip, RingTakesOnlyThePointsInsideThePicture) {
    const struct {
        double mass;
        const char* zoom;
        // Each count includes the centre dot; ring points that fall outside the 15255 by 2175
        // picture are dropped, not clipped to its edge.
        int points;  // ring points plus the centre dot
    } cases[] = {
        {1e-8, "8", 132 + 1},
        {2e-4, "0.04", 264 + 1},  // heavier than 1e-4: twice the points
        {1e-8, "40", 15 + 1},     // a ring wider than the strip is high
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.points);
        live(3, c.mass);
        select(3);
        colour(3, 90, 150, 30);
        w.form.TXbzOO.setText(c.zoom);
        tick();
        EXPECT_EQ(plotsIn({90, 150, 30}), c.points);
        for (const auto& p : w.form.PicWorld.canvas.plots()) {
            if (p.colour != Rgb{90, 150, 30}) continue;
            // Every plot in the body's colour lies inside the picture.
            EXPECT_TRUE(p.x >= 0 && p.x < 15255 && p.y >= 0 && p.y < 2175) << p.x << "," << p.y;
        }
    }
}

TEST_F(Strip, SunHasAGradedCrossAndAHaloInsideThePicture) {
    const struct {
        const char* name;
        double mass;
        int points;  // centre dot, ring and halo inside the picture
    } cases[] = {
        {"Sol", 1.0, 1},              // 700,000 km: ring and halo lie far outside
        {"Sun", 1e-8, 1 + 101 + 51},  // a small Sun shows its whole arc and halo
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        w.table.BodyName[2] = c.name;
        w.table.Mass[2] = c.mass;
        select(2);
        tick();
        EXPECT_EQ(plotsIn({255, 223, 128}), c.points);
        const auto& plots = w.form.PicWorld.canvas.plots();
        const auto has = [&](int x, int y, std::uint8_t grey) {
            return std::find(plots.begin(), plots.end(),
                             controls::Canvas::Plot{x, y, Rgb{grey, grey, grey}}) != plots.end();
        };
        const int cx = centreX(1);
        // The cross's grey depends on its offset: 0 at 255 twips to either side, 240 at 15 above
        // or below, 135 at 120 to the side, and no point of grey 250 at 5.
        EXPECT_TRUE(has(cx + 255, 970, 0) && has(cx - 255, 970, 0));
        EXPECT_TRUE(has(cx, 970 + 15, 240) && has(cx, 970 - 15, 240));
        EXPECT_TRUE(has(cx + 120, 970, 135));
        EXPECT_FALSE(has(cx + 5, 970, 250));
    }
}

TEST_F(Strip, CraftIsDrawnAsItsDotOnly) {
    live(3, 1e-8);
    // A row with a CraftClass of 11 is drawn as its centre dot alone, even though it has a crater.
    w.table.CraftClass[3] = 11;
    w.table.Impacts[3] = 1;
    w.table.CraterSize[1][3] = 50;
    select(3);
    colour(3, 90, 150, 30);
    const auto state = w.rng.state();
    tick();
    EXPECT_EQ(plotsIn({90, 150, 30}), 1);
    EXPECT_EQ(plotsIn({45, 75, 15}), 0);
    // The crater gets no place and the generator is not touched, yet the name and the figure are
    // still printed.
    EXPECT_EQ(w.table.CraterX[1][3], 0);
    EXPECT_EQ(w.rng.state(), state);
    ASSERT_NE(printAt(labelX(1), 80), nullptr);
    EXPECT_NE(printAt(labelX(1), 330), nullptr);
}

TEST_F(Strip, CraterGetsItsPlaceOnceAndKeepsIt) {
    live(3, 1e-8);
    w.table.Impacts[3] = 2;
    w.table.CraterSize[1][3] = 5;
    w.table.CraterSize[2][3] = 50;
    select(3);

    // The latest crater first: two draws for its shape, then its place.
    common::Random expected = w.rng;
    const auto draw = [&] { return static_cast<double>(expected.draw()); };
    double place[3][2] = {};
    // On a crater's first tick it takes four draws: two square-rooted radii, then one angle for
    // the sine and a new one for the cosine; crater 2 comes before crater 1.
    for (int u = 2; u >= 1; --u) {
        const double q1 = std::sqrt(draw());
        const double q2 = std::sqrt(draw());
        place[u][1] = std::sin(6.3 * draw()) * q1;
        place[u][0] = std::cos(6.3 * draw()) * q2;
    }
    tick();
    EXPECT_EQ(w.rng.state(), expected.state());
    for (int u = 1; u <= 2; ++u) {
        EXPECT_EQ(w.table.CraterX[u][3], place[u][0]) << u;
        EXPECT_EQ(w.table.CraterY[u][3], place[u][1]) << u;
    }

    // Later ticks still make two draws per crater, but the places stay.
    for (int n = 0; n < 4; ++n) {
        draw();
        draw();
    }
    tick();
    tick();
    EXPECT_EQ(w.rng.state(), expected.state());
    for (int u = 1; u <= 2; ++u) {
        EXPECT_EQ(w.table.CraterX[u][3], place[u][0]) << u;
        EXPECT_EQ(w.table.CraterY[u][3], place[u][1]) << u;
    }

    // The crater of size 5 is a 15-twip cross in the third shade around its place.
    const auto& plots = w.form.PicWorld.canvas.plots();
    const double S = w.strip.StripSize[1];
    // A place in the unit square is scaled by 12 * 2 * StripSize and moved to slot 1's centre at
    // height 970.
    const double px = place[1][0] * 12 * 2 * S + centreX(1);
    const double py = place[1][1] * 12 * 2 * S + 970;
    const Rgb third = stripColours(w.table, 3).third;
    EXPECT_NE(std::find(plots.begin(), plots.end(),
                        controls::Canvas::Plot{static_cast<int>(std::floor(px + 15)),
                                               static_cast<int>(std::floor(py)), third}),
              plots.end());
}

TEST_F(Strip, CraterMarkGrowsWithItsSize) {
    const struct {
        std::int16_t size;
        int light, third, half;
    } cases[] = {
        {0, 0, 0, 0},  {1, 0, 4, 0},  {9, 0, 4, 0},   {10, 0, 4, 0},  // 10 is not above 10
        {12, 1, 8, 0}, {15, 1, 8, 0}, {16, 0, 0, 22}, {150, 0, 63, 22}, {222, 0, 126, 22},
    };
    live(3, 1e-8);
    select(3);
    colour(3, 90, 150, 30);
    w.table.Impacts[3] = 1;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size);
        w.table.CraterSize[1][3] = c.size;
        tick();
        EXPECT_EQ(plotsIn({230, 255, 105}), c.light);
        EXPECT_EQ(plotsIn({30, 50, 10}), c.third);
        EXPECT_EQ(plotsIn({45, 75, 15}), c.half);
    }
}

TEST_F(Strip, ImpactsBeyondTheCraterSlotsDrawNinetyNine) {
    live(3, 1e-8);
    select(3);
    colour(3, 90, 150, 30);
    w.table.Impacts[3] = 150;
    // Only crater slots 1 to 99 are filled, although Impacts says 150.
    for (int u = 1; u <= 99; ++u)
        w.table.CraterSize[static_cast<std::size_t>(u)][3] = 9;
    const auto state = w.rng.state();
    tick();
    // Size 9 gives a four-point cross for each of the 99 craters drawn.
    EXPECT_EQ(plotsIn({30, 50, 10}), 99 * 4);
    common::Random expected;
    expected.setState(state);
    // On this first tick each crater takes four draws, so 99 craters take 396.
    for (int n = 0; n < 99 * 4; ++n)
        expected.draw();
    EXPECT_EQ(w.rng.state(), expected.state());
}

TEST_F(Strip, DoubleClickingTheZoomBoxDividesByFourUntilItTurnsTo100) {
    auto& box = w.form.TXbzOO;
    ASSERT_EQ(box.text(), "8");
    std::vector<std::string> seen;
    for (int n = 0; n < 6; ++n) {
        box.doubleClick();
        seen.push_back(box.text());
    }
    // 8 divided by four gives 2, 0.5, 0.125 and 0.03125; the next quarter, 0.0078125, is below a
    // hundredth, so the box shows 100, and dividing goes on from there.
    EXPECT_EQ(seen, (std::vector<std::string>{"2", "0.5", "0.125", "0.03125", "100", "25"}));
}

TEST_F(Strip, ZoomBelowAHundredthBecomes100) {
    const struct {
        const char* typed;
        const char* shown;
    } cases[] = {{"0", "100"},     {"", "100"},      {"x", "100"}, {"-3", "100"},
                 {"0.009", "100"}, {"0.01", "0.01"}, {"12", "12"}};
    for (const auto& c : cases) {
        w.form.TXbzOO.setText("8");
        w.form.TXbzOO.type(c.typed);
        EXPECT_EQ(w.form.TXbzOO.text(), c.shown) << c.typed;
    }
}

TEST_F(Strip, PeriodBoxKeepsItsLimitsAndTheTimerTakesItAtItsNextTick) {
    const struct {
        const char* typed;
        const char* shown;
        int period;
    } cases[] = {{"5", "15", 15},    {"20000", "15000", 15000},   {"abc", "15", 15},
                 {"14.9", "15", 15}, {"15000.4", "15000", 15000}, {"20.5", "20.5", 20},
                 {"300", "300", 300}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        w.form.Text14.type(c.typed);
        w.form.Text14.leave();
        EXPECT_EQ(w.form.Text14.text(), c.shown);
        EXPECT_EQ(w.strip.StripPeriod, c.period);
    }
    // Leaving the box only stores StripPeriod; the timer keeps 2000 until its next tick reads the
    // value.
    EXPECT_EQ(w.form.TimWo.intervalMs(), 2000);
    const auto start = scheduler.nowMs();
    scheduler.advance(2000);
    EXPECT_EQ(w.form.TimWo.intervalMs(), 300);
    // The next tick comes 300 ms later and takes a new period in turn.
    w.form.Text14.type("1000");
    w.form.Text14.leave();
    // The 1000 typed after that tick waits for the tick 300 ms later: 299 ms is not enough, and
    // the last millisecond brings it.
    scheduler.advance(299);
    EXPECT_EQ(w.form.TimWo.intervalMs(), 300);
    scheduler.advance(1);
    EXPECT_EQ(w.form.TimWo.intervalMs(), 1000);
    EXPECT_EQ(scheduler.nowMs() - start, 2300);
}

TEST_F(Strip, PeriodOutsideTheLimitsFromAFileStillRunsTheTimer) {
    const struct {
        std::int16_t period;
        int interval;
    } cases[] = {{0, 15}, {-200, 15}, {32767, 15000}};
    for (const auto& c : cases) {
        // A value loaded straight into StripPeriod is not clamped there, but the interval the tick
        // sets still is: 0 and -200 give 15, 32767 gives 15000.
        w.strip.StripPeriod = c.period;
        tick();
        EXPECT_EQ(w.form.TimWo.intervalMs(), c.interval) << c.period;
    }
}

}  // namespace
}  // namespace interventions
