// The census of size classes with its band table, rogue colours and the fixed
// colours of the named rows.
#include "interventions/census.h"

#include <algorithm>
#include <array>

#include "common/numbers.h"
#include "common/text_format.h"

namespace interventions {

namespace {

using common::intFloor;

struct FixedColour {
    int row;
    float r, g, b;
};

// Rows 3, 4, 5, 17 and 22 are not listed: they keep their class colours.
constexpr std::array<FixedColour, 20> kFixedColours{{
    {6, 0, 160, 255},    {7, 60, 220, 100},   {8, 166, 222, 222}, {9, 66, 55, 177},
    {10, 170, 222, 140}, {11, 170, 170, 240}, {12, 99, 222, 255}, {13, 30, 100, 255},
    {14, 120, 160, 55},  {15, 222, 155, 255}, {16, 155, 55, 177}, {18, 222, 177, 0},
    {19, 240, 88, 0},    {20, 0, 177, 0},     {21, 255, 63, 0},   {23, 222, 155, 133},
    {24, 200, 100, 150}, {25, 99, 255, 200},  {26, 191, 255, 0},  {27, 225, 255, 191},
}};

/// Rows 0..TopIndex that exist in the table; -1 when TopIndex is negative.
int lastRow(const physics::RunState& run) {
    return std::min<int>(run.TopIndex, physics::kMaxRow);
}

float clampComponent(float c) {
    return c > 255 ? 255.0f : (c < 0 ? 0.0f : c);
}

/// Applies every band whose condition holds, in table order; a later band
/// overwrites an earlier one, so a world of 0.1 or more counts in 7 and in 8.
void paintBands(form::World& world, int i) {
    auto& t = world.table;
    const double m = t.Mass[i];
    const double b = (i % 10) * 20 + 50;
    const double f = (i % 11) / 11.0;
    const double c = (i % 4) / 4.0;
    const double d = 1 - (i % 7) / 7.0;
    float& colR = t.ColR[i];
    float& colG = t.ColG[i];
    float& colB = t.ColB[i];
    const bool craft = t.BodyKind[i] > 10;

    auto count = [&](int worldClass) {
        ++world.ClassCounts[worldClass];
        t.WorldType[i] = static_cast<std::int16_t>(worldClass);
    };

    if (m < 3e-9) {
        colB = static_cast<float>(intFloor(25 * d) + 60);
        colG = static_cast<float>(intFloor(50 * c) + colB);
        colR = static_cast<float>(0.7 * colB);
        if (craft) colR = colG = colB = 255;
        count(1);
    }
    if (m >= 3e-9 && m < 5e-8) {
        colB = static_cast<float>(intFloor(40 * f) + 60);
        colG = static_cast<float>(0.7 * colB);
        colR = static_cast<float>(b);
        if (craft) colR = colG = colB = 255;
        count(1);
    }
    if (m >= 5e-8 && m < 1.5e-6) {
        colB = static_cast<float>(intFloor(40 * c) + 40);
        colG = static_cast<float>(intFloor(40 * f) + 40);
        colR = static_cast<float>(colG + 20 + intFloor(20 * d));
        count(2);
    }
    if (m >= 1.5e-6 && m <= 6e-6) {
        // The draw can never lift the blue above 200, but it is made all the same:
        // later draws of the run depend on it.
        const double rnd = world.rng.draw();
        colB = static_cast<float>(200 + intFloor(rnd * d));
        colG = static_cast<float>(intFloor(100 * f) + 160);
        colR = static_cast<float>(intFloor(60 * c));
        count(3);
    }
    if (m > 6e-6 && m <= 3e-5) {
        colB = static_cast<float>(intFloor(77 * f) + 150);
        colG = static_cast<float>(120 - intFloor(99 * d));
        colR = static_cast<float>(intFloor(99 * c) + 40);
        count(4);
    }
    if (m > 3e-5 && m <= 1e-4) {
        colB = static_cast<float>(intFloor(50 * c));
        colG = static_cast<float>(intFloor(100 * f) + 100 + intFloor(55 * c));
        colR = static_cast<float>(intFloor(110 * d));
        count(5);
    }
    if (m > 1e-4 && m < 3e-4) {
        colB = 0;
        colG = static_cast<float>(intFloor(100 * f) + 100);
        colR = static_cast<float>(intFloor(33 * d) + 222);
        count(6);
    }
    if (m >= 3e-4) {
        colB = static_cast<float>(intFloor(80 * d));
        colG = static_cast<float>(intFloor(40 * c));
        colR = static_cast<float>(intFloor(99 * f) + 155);
        count(7);
    }
    if (m >= 0.1) {
        colB = static_cast<float>(intFloor(100 * f) + 120);
        colG = static_cast<float>(intFloor(100 * f) + 120);
        colR = 255;
        count(8);
    }
}

/// Worlds beyond the attractors and the reserve are rogues: a colour of their
/// own, darker the lighter they are.
void paintRogue(form::World& world, int i) {
    auto& t = world.table;
    const int a = i % 10;
    t.ColR[i] = static_cast<float>(120 - 5 * a);
    t.ColG[i] = static_cast<float>(13 * a + 111);
    t.ColB[i] = static_cast<float>(155 - 3 * a);
    const double m = t.Mass[i];
    if (m >= 5e-8) return;
    if (m < 5e-11) t.ColB[i] = static_cast<float>(t.ColB[i] / 2.0);
    if (m < 5e-14) t.ColG[i] = static_cast<float>(t.ColG[i] / 2.0);
    if (m < 5e-17) {
        t.ColR[i] = static_cast<float>(t.ColR[i] / 2.0);
        t.ColG[i] = static_cast<float>(t.ColG[i] / 2.0);
    }
    if (m < 5e-20) {
        t.ColB[i] = static_cast<float>(t.ColB[i] * 2.0);
        t.ColR[i] = static_cast<float>(t.ColR[i] / 2.0);
    }
}

}  // namespace

void census(form::World& world) {
    auto& t = world.table;
    auto& f = world.form;
    const int top = lastRow(world.run);

    for (std::size_t k = 1; k <= 20; ++k)
        world.ClassCounts[k] = 0;
    int live = 0;
    for (int i = 0; i <= top; ++i)
        if (t.Dead[i] == 0) ++live;
    world.run.LiveCount = static_cast<std::int16_t>(live);
    f.LaPlan.setCaption(common::numToText(live));
    f.Lapl[8].setCaption(common::numToText(live));
    f.Lapl[8].repaint();

    const double rogueFrom = world.run.ReserveCount + common::val(f.TxTenner.text());
    for (int i = 3; i <= top; ++i) {
        const bool isLive = t.Dead[i] != 1;
        if (isLive) paintBands(world, i);
        if (isLive && i > rogueFrom) paintRogue(world, i);
        t.ColR[i] = clampComponent(t.ColR[i]);
        t.ColG[i] = clampComponent(t.ColG[i]);
        t.ColB[i] = clampComponent(t.ColB[i]);
    }

    for (const FixedColour& c : kFixedColours) {
        t.ColR[c.row] = c.r;
        t.ColG[c.row] = c.g;
        t.ColB[c.row] = c.b;
    }

    f.Lapl[0].setCaption("1");
    for (std::size_t k = 1; k <= 7; ++k)
        f.Lapl[k].setCaption(common::numToText(world.ClassCounts[k]));
}

}  // namespace interventions
