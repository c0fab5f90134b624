// Crater marks. The side picture repeats the pattern of the zoom picture
// 1500 twips higher; it is not a projection.
#include "focus/crater_marks.h"

#include <cmath>

#include "focus/focus_canvas.h"

namespace focus {

namespace {

constexpr double kMoonX = 4380;
constexpr double kMoonY = 4000;
constexpr double kSideLift = 1500;

struct Palette {
    common::Rgb half, third, light;
};

Palette paletteOf(const physics::BodyTable& t, int f) {
    const double r = t.ColR[f];
    const double g = t.ColG[f];
    const double b = t.ColB[f];
    // The light green is always above 255 and so always full.
    return {common::rgbClamped(r / 2, g / 2, b / 2), common::rgbClamped(r / 3, g / 3, b / 3),
            common::rgbClamped((r + 255) / 2, g / 2 + 255, (b + 255) / 2)};
}

/// One ring of `points` points at angles m / divisor.
void ring(controls::Canvas& moon, controls::Canvas& side, double cx, double cy, double xs,
          double ys, double rF, double h, int points, double divisor, double factor,
          common::Rgb colour) {
    for (int m = 1; m <= points; ++m) {
        const double a = m / divisor;
        const double X = xs * std::sin(a) * rF * factor * h / 9;
        const double Y = ys * std::cos(a) * rF * factor * h / 9;
        plotAt(moon, cx + X, cy + Y, colour);
        plotAt(side, cx + X, cy + Y - kSideLift, colour);
    }
}

}  // namespace

void drawCraters(form::World& world, double rF) {
    auto& t = world.table;
    const int f = physics::clampRow(world.run.Focus);
    auto& moon = world.form.PicMoon.canvas;
    auto& side = world.form.PicSide.canvas;
    const Palette p = paletteOf(t, f);
    const double viewRadius = t.ViewRadius[f];
    const int impacts =
        t.Impacts[f] < physics::kCraterSlots ? t.Impacts[f] : physics::kCraterSlots - 1;
    double xs = 0;
    double ys = 0;
    for (int k = 1; k <= impacts; ++k) {
        const double cx = rF * 0.65 * t.CraterX[k][f] + kMoonX;
        const double cy = rF * 0.65 * t.CraterY[k][f] + kMoonY;
        const int s = t.CraterSize[k][f];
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
            xs = std::fabs(t.CraterY[k][f]) / (viewRadius * 30000) + 0.1;
            ys = std::fabs(t.CraterX[k][f]) / (viewRadius * 30000) + 0.1;
        }
        const double h = s / 2000.0;
        if (s >= 16) {
            t.ScarLevel[f] = 17;
            ring(moon, side, cx, cy, xs, ys, rF, h, 22, 3.5, 20, p.half);
        }
        if (s >= 100) {
            t.ScarLevel[f] = 111;
            ring(moon, side, cx, cy, xs, ys, rF, h, 63, 10, 40, p.third);
        }
        if (s >= 200) {
            t.ScarLevel[f] = 222;
            ring(moon, side, cx, cy, xs, ys, rF, h, 63, 10, 80, p.third);
        }
    }
}

}  // namespace focus
