// Crater marks. The side picture repeats the pattern of the zoom picture
// 1500 twips higher; it is not a projection.
#include "focus/crater_marks.h"

#include <array>
#include <cmath>

#include "focus/focus_canvas.h"
#include "focus/focus_places.h"

namespace focus {

namespace {

// Every y plotted into PicSide in this file, whether for points, crosses or rings, has this
// subtracted.
constexpr double kSideLift = 1500;

// Three shades taken from the selected body's colour: half for small crosses and inner rings,
// third for outer crosses and outer rings, light for the single point of mid-sized craters.
struct Palette {
    common::Rgb half, third, light;
};

// Example: ColR 200, ColG 100, ColB 50 give half (100, 50, 25), third (66.7, 33.3, 16.7) and light
// (227.5, 305, 152.5), each before rgbClamped.
Palette paletteOf(const physics::BodyTable& t, int f) {
    const double r = t.ColR[f];
    const double g = t.ColG[f];
    const double b = t.ColB[f];
    // The light green is always above 255 and so always full.
    return {common::rgbClamped(r / 2, g / 2, b / 2), common::rgbClamped(r / 3, g / 3, b / 3),
            common::rgbClamped((r + 255) / 2, g / 2 + 255, (b + 255) / 2)};
}

/// sin and cos of the angles m / divisor, m = 1..points, worked out once.
struct RingAngles {
    // Sized for the outer ring's 63 points; the inner ring fills only the first 22, so points must
    // not exceed 63.
    std::array<double, 63> sinA{};
    std::array<double, 63> cosA{};
    int points = 0;
};

// Slot m - 1 holds the angle m / divisor in radians, so the last angle is 22 / 3.5 ≈ 6.29 for the
// inner ring and 63 / 10 = 6.3 for the outer, each just past one turn of 6.283.
RingAngles ringAngles(int points, double divisor) {
    RingAngles r;
    r.points = points;
    for (int m = 1; m <= points; ++m) {
        const double a = m / divisor;
        r.sinA[static_cast<std::size_t>(m - 1)] = std::sin(a);
        r.cosA[static_cast<std::size_t>(m - 1)] = std::cos(a);
    }
    return r;
}

// Function-local statics: each table is built on its first call and reused after that.
const RingAngles& innerRing() {
    static const RingAngles r = ringAngles(22, 3.5);
    return r;
}

const RingAngles& outerRing() {
    static const RingAngles r = ringAngles(63, 10);
    return r;
}

// The ring's half-widths are xs·rF·factor·h/9 and ys·rF·factor·h/9; for xs 0.1, rF 1000, factor 20
// and s 16 (h 0.008) that is 1.78 twips.
void ring(controls::Canvas& moon, controls::Canvas& side, double cx, double cy, double xs,
          double ys, double rF, double h, const RingAngles& angles, double factor,
          common::Rgb colour) {
    PointRun moonRun(moon);
    PointRun sideRun(side);
    for (std::size_t m = 0; m < static_cast<std::size_t>(angles.points); ++m) {
        const double X = xs * angles.sinA[m] * rF * factor * h / 9;
        const double Y = ys * angles.cosA[m] * rF * factor * h / 9;
        moonRun.point(cx + X, cy + Y, colour);
        sideRun.point(cx + X, cy + Y - kSideLift, colour);
    }
    moonRun.finish();
    sideRun.finish();
}

}  // namespace

void drawCraters(form::World& world, double rF) {
    auto& t = world.table;
    const int f = physics::clampRow(world.run.Focus);
    auto& moon = world.form.PicMoon.canvas;
    auto& side = world.form.PicSide.canvas;
    const Palette p = paletteOf(t, f);
    const double viewRadius = t.ViewRadius[f];
    // Clamped so that k never passes kCraterSlots - 1 in the CraterX, CraterY and CraterSize rows;
    // slot 0 is never drawn.
    const int impacts =
        t.Impacts[f] < physics::kCraterSlots ? t.Impacts[f] : physics::kCraterSlots - 1;
    double xs = 0;
    double ys = 0;
    for (int k = 1; k <= impacts; ++k) {
        const double cx = rF * 0.65 * t.CraterX[k][f] + kMoonX;
        const double cy = rF * 0.65 * t.CraterY[k][f] + kMoonY;
        const int s = t.CraterSize[k][f];
        // Sizes 1 to 15 get a 15-twip cross, 10 to 15 also get a 30-twip cross, and 11 to 15 also
        // get a centre point: s 12 gets all three, s 5 gets one cross, and s 0 gets nothing.
        if (s < 16) {
            if (s > 10) {
                plotAt(side, cx, cy - kSideLift, p.light);
                plotAt(moon, cx, cy, p.light);
            }
            if (s >= 1) {
                plotCross(moon, cx, cy, 15, p.half);
                plotCross(side, cx, cy - kSideLift, 15, p.half);
            }
            if (s >= 10) {
                plotCross(side, cx, cy - kSideLift, 30, p.third);
                plotCross(moon, cx, cy, 30, p.third);
            }
        }
        // Crossed on purpose: the width comes from the crater's height on the
        // disc and the height from its sideways place.
        if (viewRadius > 0) {
            // When viewRadius is 0 or less, xs and ys keep the previous crater's values; for the
            // first crater they stay 0 and every ring point falls on the centre.
            xs = std::fabs(t.CraterY[k][f]) / (viewRadius * 30000) + 0.1;
            ys = std::fabs(t.CraterX[k][f]) / (viewRadius * 30000) + 0.1;
        }
        const double h = s / 2000.0;
        if (s >= 16) {
            // Each crater of size 16 or more overwrites ScarLevel, so the value left is the one
            // set by the last such crater in slot order.
            t.ScarLevel[f] = 17;
            ring(moon, side, cx, cy, xs, ys, rF, h, innerRing(), 20, p.half);
        }
        if (s >= 100) {
            t.ScarLevel[f] = 111;
            ring(moon, side, cx, cy, xs, ys, rF, h, outerRing(), 40, p.third);
        }
        if (s >= 200) {
            // A crater of 200 or more gets three rings: the inner one and two outer ones, at
            // factors 40 and 80.
            t.ScarLevel[f] = 222;
            ring(moon, side, cx, cy, xs, ys, rF, h, outerRing(), 80, p.third);
        }
    }
}

}  // namespace focus
