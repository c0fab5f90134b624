// The focus view tick. It runs between two iterations of the main loop, so it
// always sees a consistent body table; it reads the boxes it needs once.
#include "focus/focus_view.h"

#include <algorithm>
#include <cmath>

#include "common/numbers.h"
#include "common/text_format.h"
#include "focus/bursts.h"
#include "focus/crater_marks.h"
#include "focus/focus_canvas.h"
#include "focus/focus_labels.h"
#include "focus/focus_places.h"
#include "physics/radius_model.h"
#include "sim/main_views.h"

namespace focus {

namespace {

using common::Rgb;
using controls::Canvas;

/// The literal divisor of the radius model's value (not 10000 / 3).
constexpr double kViewRadiusDivisor = 3333.333;
constexpr Rgb kBlack{0, 0, 0};

// This stores the result in ViewRadius as a side effect; drawCraters and focusBodyAt read that
// stored value, not a fresh one.
double viewRadiusOf(physics::BodyTable& t, int j) {
    t.ViewRadius[j] = physics::Squash(t.Mass[j], t.BodyName[j], j, t) / kViewRadiusDivisor;
    return t.ViewRadius[j];
}

/// Each later test overrides the earlier ones.
int outlinePoints(const physics::BodyTable& t, int j, int base, int sun, int light, int heavy) {
    int n = base;
    if (j == 2) n = sun;
    if (t.Mass[j] > 0.0001) n = light;
    if (t.Mass[j] > 0.004) n = heavy;
    return n;
}

// A point at kMoonX on row y, plus a cross around it.
void fivePointCross(Canvas& c, double y, double d, Rgb colour) {
    plotAt(c, kMoonX, y, colour);
    plotCross(c, kMoonX, y, d, colour);
}

/// What every local of one tick shares.
struct LocalsFrame {
    LocalsScale scale;
    // drawScale times a body's ViewRadius is its outline radius in twips.
    double drawScale;  ///< ContactScale / zs
    bool craters;      ///< "Impact Craters" checked
    bool labels;       ///< names due on this tick
    Rgb craftOn;       ///< craft markers in this tick's blink colour
    // wideX and wideY are the centre of PiWo, and sideWideX is the centre column of PiVo, which
    // reuses wideY.
    double wideX, wideY, sideWideX;
};

void oneLocal(form::World& world, const LocalsFrame& lf, BurstTick& bursts, int j, int& n) {
    auto& t = world.table;
    const auto& slots = world.run.BurstSlots;
    auto& f = world.form;
    if (j == lf.scale.focus) return;
    // While a collision burst is pending, dead rows take part, so that the
    // slot of a body just absorbed is still emptied.
    if (!(slots[0] > 0 || slots[1] > 0) && t.Dead[j] == 1) return;

    const auto offset = localOffset(t, lf.scale, j);
    if (!offset) return;

    // n is incremented before the Dead test below, so a dead row in reach is counted while a burst
    // is pending.
    ++n;
    const auto [dX, dY, dZ] = *offset;
    const double mx = kMoonX - dX;
    const double my = kMoonY - dY;
    const double mz = kSideY - dZ;
    const double wx = lf.wideX - dX;
    const double wy = lf.wideY - dY;
    const double vx = lf.sideWideX - dZ;

    // The cap keeps a near, heavy local from drawing a huge outline.
    double rj = lf.drawScale * viewRadiusOf(t, j);
    if (rj > kLocalRadiusCap) rj = kLocalRadiusCap;

    Canvas& moon = f.PicMoon.canvas;
    Canvas& side = f.PicSide.canvas;
    // A dead row draws nothing here, but it still reaches burstsOnLocal so its slot can be
    // emptied.
    if (t.Dead[j] == 0) {
        const Rgb own = sim::bodyColour(world, j);
        if (lf.craters) {
            // With craters on, a craft is a single point in the blink colour, and every other
            // local gets its outline in all four pictures.
            if (t.CraftClass[j] > 0) {
                plotAt(moon, mx, my, lf.craftOn);
                plotAt(side, mx, mz, lf.craftOn);
            } else {
                drawOutline({{moon, mx, my},
                             {side, mx, mz},
                             {f.PiWo.canvas, wx, wy},
                             {f.PiVo.canvas, vx, wy}},
                            outlinePoints(t, j, 25, 200, 50, 100), rj, own);
            }
        } else {
            plotAt(moon, mx, my, own);
            plotAt(side, mx, mz, own);
        }
        if (lf.labels) labelLocal(world, j);
        if (j == world.nova.NovaChild) {
            // The nova child gets a cross in PicSide always, and in PicMoon only when craters are
            // off.
            if (!lf.craters) plotCross(moon, mx, my, 15, own);
            plotCross(side, mx, mz, 15, own);
        }
    }
    burstsOnLocal(world, bursts, j, mx, my, mz);
}

}  // namespace

double focusScale(const form::World& world) {
    return world.form.ScaleScroll.value() / 100000.0 / world.focusView.Magnification;
}

// The order per tick is: selection check, outline of the selected body, centre marks, station
// marker, craters and name, bursts on the selected body, then the locals from the highest row
// down.
void focusViewTick(form::World& world) {
    auto& f = world.form;
    auto& t = world.table;
    auto& run = world.run;

    // An interval below 1 ms would stop the timer for good; the view keeps its pace.
    if (world.focusView.ZoomRate >= 1) f.TimZkrol.setInterval(world.focusView.ZoomRate);

    const int focusRow = run.Focus;
    if (focusRow < 2 || focusRow > physics::kMaxRow || t.Dead[focusRow] == 1) {
        f.LaLocal.setCaption("~");
        f.LaFocal.setCaption("0");
        f.PicMoon.canvas.clear();
        f.PicSide.canvas.clear();
        return;
    }

    const bool automatic =
        f.CHtee.checked() || f.ChF2.checked() || f.ChesC.checked() || f.ChSlow.checked();
    f.Command12.setCaption(automatic ? "A.I." : "Launch !");

    const double zs = focusScale(world);
    // This return comes before the fade and blink counters advance, so they hold still while
    // ContactScale is 0.
    if (run.ContactScale == 0) return;

    auto& fade = world.focusView.StationFade;
    fade = static_cast<std::int16_t>(fade + 1);
    if (fade > 23) fade = 0;
    // BlinkPhase alternates between 1 and 2, and that switches craft markers between the colours
    // of Command2 and Command11.
    run.BlinkPhase = run.BlinkPhase == 2 ? 1 : 2;

    const double drawScale = run.ContactScale / zs;
    const double rF = drawScale * viewRadiusOf(t, focusRow);
    const Rgb own = sim::bodyColour(world, focusRow);
    Canvas& moon = f.PicMoon.canvas;
    Canvas& side = f.PicSide.canvas;
    Canvas& wide = f.PiWo.canvas;
    Canvas& wideSide = f.PiVo.canvas;
    drawOutline({{moon, kMoonX, kMoonY},
                 {side, kMoonX, kSideY},
                 {wide, wide.widthTwips() / 2.0, wide.heightTwips() / 2.0},
                 {wideSide, wideSide.widthTwips() / 2.0, wideSide.heightTwips() / 2.0}},
                outlinePoints(t, focusRow, 50, 300, 100, 200), rF, own);

    const bool craters = f.ChGlob.checked();
    if (craters) {
        if (t.BodyKind[focusRow] > 10) {
            fivePointCross(moon, kMoonY, 60, kBlack);
            fivePointCross(side, kSideY, 60, kBlack);
        }
    } else {
        fivePointCross(moon, kMoonY, 15, own);
        fivePointCross(side, kSideY, 15, own);
    }

    // The station marker steps from bright red with a black centre to dark
    // red with a light grey centre over 24 ticks.
    const int k = fade;
    // At fade 23 the centre is grey 230 and the cross is red 25; at fade 0 they are black and red
    // 255.
    const Rgb grey{static_cast<std::uint8_t>(10 * k), static_cast<std::uint8_t>(10 * k),
                   static_cast<std::uint8_t>(10 * k)};
    const Rgb red{static_cast<std::uint8_t>(255 - 10 * k), 0, 0};
    // Example: drawScale 1 and ScrStation 5,000,000 put the marker 0.5 times the launch direction
    // away from the centre.
    const double v = drawScale * f.ScrStation.value() / 10000000;
    const double dx = world.launch.LaunchDirX * v;
    const double dy = world.launch.LaunchDirY * v;
    plotAt(moon, kMoonX + dx, kMoonY + dy, grey);
    plotCross(moon, kMoonX + dx, kMoonY + dy, 60, red);
    // In PicSide the marker keeps only the x offset and stays on the kSideY row.
    plotAt(side, kMoonX + dx, kSideY, grey);
    plotCross(side, kMoonX + dx, kSideY, 60, red);

    // Capping Impacts at 99 here also changes the table value that refreshImpactTip and
    // drawCraters read.
    if (t.Impacts[focusRow] > 99) t.Impacts[focusRow] = 99;

    // FocusLabelPass is set to 2 at the end of this tick, so names appear again only once the pass
    // is 1 once more.
    const bool labels = world.focusView.FocusLabelPass == 1 && f.ChNom.checked();
    if (craters) {
        drawCraters(world, rF);
        // The centre point is plotted last so that labelSelected starts from kMoonX as PicMoon's
        // current x.
        plotAt(moon, kMoonX, kMoonY, own);
        plotAt(side, kMoonX, kSideY, own);
        if (labels) labelSelected(world);
    }

    burstsOnSelected(world);

    LocalsFrame lf{};
    lf.scale = localsScale(world);
    lf.drawScale = drawScale;
    lf.craters = craters;
    lf.labels = labels;
    lf.craftOn = run.BlinkPhase == 1 ? f.Command2.backColour() : f.Command11.backColour();
    lf.wideX = wide.widthTwips() / 2.0;
    lf.wideY = wide.heightTwips() / 2.0;
    lf.sideWideX = wideSide.widthTwips() / 2.0;
    // One BurstTick is shared by all locals of this tick, so a cloud size that drops to 17 stays
    // at 17 for the rows after it.
    BurstTick bursts;
    int n = 0;
    for (int j = std::min<int>(run.TopIndex, physics::kMaxRow); j >= 0; --j)
        oneLocal(world, lf, bursts, j, n);

    world.focusView.FocusLabelPass = 2;
    // LaLocal shows the count of locals within reach, including dead rows counted during a pending
    // burst.
    f.LaLocal.setCaption(common::numToText(n));
}

}  // namespace focus
