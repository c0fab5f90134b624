// Plotting into the six views. This runs for every live body in every
// iteration, so it computes in place and allocates nothing.
#include "sim/main_views.h"

#include <cmath>

#include "common/numbers.h"
#include "sim/body_labels.h"

namespace sim {

namespace {

using common::Rgb;
using controls::Canvas;

constexpr common::Rgb kGreySelected{255, 255, 255};
constexpr common::Rgb kGreyOther{77, 77, 77};

bool insideMain(std::int64_t x, std::int64_t y) {
    return x > 0 && x < form::kMainViewWidthTwips && y > 0 && y < form::kMainViewHeightTwips;
}

void plotIn(Canvas& c, std::int64_t x, std::int64_t y, Rgb colour) {
    if (x > 0 && x < c.widthTwips() && y > 0 && y < c.heightTwips())
        c.plot(static_cast<int>(x), static_cast<int>(y), colour);
}

/// A miniature point at (numX / 20, numY / 20) twips. The miniatures place
/// points at W / 2 + xs / 20 and the like; with whole numerators the test and
/// the twip below are exact in integers (a point never lies within 1/20 of a
/// twip of a boundary without being on it), and this runs for every body.
void plotMini(Canvas& c, std::int64_t numX, std::int64_t numY, Rgb colour) {
    if (numX > 0 && numX < 20 * std::int64_t{c.widthTwips()} && numY > 0 &&
        numY < 20 * std::int64_t{c.heightTwips()})
        c.plot(static_cast<int>(numX / 20), static_cast<int>(numY / 20), colour);
}

/// Twentieths of a twip of half the canvas's width or height.
std::int64_t halfNum(const Canvas& c, bool width) {
    return 10 * std::int64_t{width ? c.widthTwips() : c.heightTwips()};
}

void plotMain(form::World& world, std::int64_t x, std::int64_t y, Rgb colour) {
    if (insideMain(x, y)) world.form.surface.plot(static_cast<int>(x), static_cast<int>(y), colour);
}

void markers(form::World& world, std::int64_t x, std::int64_t y, Rgb colour) {
    plotMain(world, x + 15, y, colour);
    plotMain(world, x - 15, y, colour);
    plotMain(world, x, y + 15, colour);
    plotMain(world, x, y - 15, colour);
}

/// Scaled coordinates of one body: every product is rounded to a whole twip.
struct Scaled {
    std::int64_t xs, ys, zs;
    std::int64_t X, Y;
};

Scaled scaled(const ViewFrame& f, std::int16_t x, std::int16_t y, std::int16_t z) {
    Scaled s;
    s.xs = common::toInt32(x * f.scale);
    s.ys = common::toInt32(y * f.scale);
    s.zs = common::toInt32(z * f.scale);
    s.X = 7680 + s.xs;
    s.Y = f.base + s.ys;
    return s;
}

}  // namespace

Rgb bodyColour(const form::World& world, int i) {
    const auto& t = world.table;
    return common::rgbClamped(t.ColR[i], t.ColG[i], t.ColB[i]);
}

ViewFrame viewFrame(const form::World& world) {
    return viewFrame(world, common::val(world.form.TxTag.text()));
}

ViewFrame viewFrame(const form::World& world, double tagValue) {
    const auto& run = world.run;
    const auto& f = world.form;
    ViewFrame v;
    v.scale = run.MainScale;
    v.base = static_cast<std::int64_t>(common::toInt32(1152 * run.MainScale)) + 4608;
    // A period of 0 would divide by zero; it means no markers.
    if (run.MarkerPeriod != 0) {
        const double q = static_cast<double>(run.Iteration) / run.MarkerPeriod;
        v.markersDue = q == std::floor(q);
    }
    v.tagValue = tagValue;
    v.focus = run.Focus;
    v.labelling = run.LabelPass == 7;
    v.greyMiniature = f.OptUp[7].selected();
    v.craftVisible = run.BlinkPhase == 1 || run.BlinkPhase == 2;
    v.craftColour = run.BlinkPhase == 1 ? f.Command2.backColour() : f.Command11.backColour();
    v.focusMarker = bodyColour(world, 0);
    return v;
}

void BomBA(form::World& world, const ViewFrame& frame, std::int16_t x, std::int16_t y,
           std::int16_t z, int i) {
    i = physics::clampRow(i);
    auto& f = world.form;
    const auto& t = world.table;
    const Scaled s = scaled(frame, x, y, z);
    const Rgb own = bodyColour(world, i);
    const bool craft = t.BodyKind[i] > 10 && t.CraftClass[i] > 0;
    const bool shown = !craft || frame.craftVisible;
    const Rgb colour = craft ? frame.craftColour : own;

    if (shown) plotMain(world, s.X, s.Y, colour);

    if (!craft && frame.markersDue && insideMain(s.X, s.Y)) {
        if (i == frame.focus) markers(world, s.X, s.Y, frame.focusMarker);
        if (static_cast<double>(i) == frame.tagValue) {
            const Rgb light = common::rgbClamped((t.ColR[i] + 255.0) / 2, (t.ColG[i] + 255.0) / 2,
                                                 (t.ColB[i] + 255.0) / 2);
            markers(world, s.X, s.Y, light);
        }
    }

    if (frame.labelling) {
        const auto clampTwips = [](std::int64_t v) {
            return static_cast<int>(v < -2000000000 ? -2000000000
                                                    : (v > 2000000000 ? 2000000000 : v));
        };
        NamePlanet(world, clampTwips(s.X), clampTwips(s.Y), i);
    }

    if (shown) {
        plotIn(f.PiZX.canvas, s.X - 2400, 1200 + s.zs, colour);
        // A craft's marker in the side view is mirrored against the body points.
        plotIn(f.PiZY.canvas, craft ? 1200 + s.zs : 1200 - s.zs, s.Y - 2400, colour);
        Rgb mini = colour;
        if (frame.greyMiniature) mini = i == frame.focus ? kGreySelected : kGreyOther;
        plotMini(f.LOxy.canvas, halfNum(f.LOxy.canvas, true) + s.xs,
                 halfNum(f.LOxy.canvas, false) + s.ys, mini);
    }
    plotMini(f.LoZY.canvas, 24000 - s.zs, halfNum(f.LoZY.canvas, false) + s.ys, own);
    plotMini(f.LoZX.canvas, halfNum(f.LoZX.canvas, true) + s.xs, 24000 + s.zs, own);
}

void BomBA(form::World& world, std::int16_t x, std::int16_t y, std::int16_t z, int i) {
    BomBA(world, viewFrame(world), x, y, z, i);
}

void BomBB(form::World& world, const ViewFrame& frame, std::int16_t x, std::int16_t y,
           std::int16_t z, int i) {
    i = physics::clampRow(i);
    auto& f = world.form;
    const Scaled s = scaled(frame, x, y, z);
    const Rgb colour = bodyColour(world, i);
    plotMain(world, s.X, s.Y, colour);
    plotIn(f.PiZX.canvas, s.X - 2400, 1200 + s.zs, colour);
    plotIn(f.PiZY.canvas, 1200 + s.zs, s.Y - 2400, colour);
    plotMini(f.LOxy.canvas, halfNum(f.LOxy.canvas, true) + s.xs,
             halfNum(f.LOxy.canvas, false) + s.ys, colour);
    plotMini(f.LoZY.canvas, 24000 + s.zs, halfNum(f.LoZY.canvas, false) + s.ys, colour);
    plotMini(f.LoZX.canvas, halfNum(f.LoZX.canvas, true) + s.xs, 24000 + s.zs, colour);
}

void BomBB(form::World& world, std::int16_t x, std::int16_t y, std::int16_t z, int i) {
    BomBB(world, viewFrame(world), x, y, z, i);
}

}  // namespace sim
