// The scale of the locals and the body under a point of the focus view.
#include "focus/focus_places.h"

#include <algorithm>

#include "common/numbers.h"
#include "focus/focus_view.h"
#include "sim/view_places.h"

namespace focus {

// The zoom-out is floored at 0.1 so that q never exceeds 10000: a zoom-out of 2 gives q 500 and a
// radiusLimit of 20 times txZZ.
LocalsScale localsScale(const form::World& world) {
    const form::Form& f = world.form;
    double zoomOut = common::val(f.TXmoonzoom.text());
    if (zoomOut < 0.1) zoomOut = 0.1;
    LocalsScale s;
    s.focus = world.run.Focus;
    s.magnification = world.focusView.Magnification;
    s.q = 1000 / zoomOut;
    s.radiusLimit = zoomOut * 10 * common::val(f.txZZ.text());
    return s;
}

std::optional<int> focusBodyAt(const form::World& world, FocusPicture picture, double x, double y) {
    const auto& t = world.table;
    const int focusRow = world.run.Focus;
    // These are the same guards after which focusViewTick draws nothing, so a click then finds no
    // body.
    if (focusRow < 2 || focusRow > physics::kMaxRow || t.Dead[focusRow] == 1) return std::nullopt;
    if (world.run.ContactScale == 0) return std::nullopt;

    // This repeats the tick's drawScale, so the radii tested here match the outlines that were
    // drawn.
    const double drawScale = world.run.ContactScale / focusScale(world);
    const bool outlines = world.form.ChGlob.checked();
    const double centreY = picture == FocusPicture::Moon ? kMoonY : kSideY;
    const LocalsScale scale = localsScale(world);

    std::optional<int> best;
    double bestDistance = 0;
    const auto consider = [&](int j, double px, double py, double radius) {
        const double distance = std::hypot(px - x, py - y);
        // A body in reach of its outline; ascending rows and a strict test
        // leave a tie to the lower row.
        if (!(distance <= sim::kPickReachTwips + radius)) return;
        if (best && !(distance < bestDistance)) return;
        best = j;
        bestDistance = distance;
    };
    // Rows are scanned in ascending order, unlike the tick's descending loop; that order is what
    // makes the tie rule in consider hold.
    const int top = std::min<int>(world.run.TopIndex, physics::kMaxRow);
    for (int j = 0; j <= top; ++j) {
        if (t.Dead[j] != 0) continue;
        if (j == focusRow) {
            consider(j, kMoonX, centreY, drawScale * t.ViewRadius[j]);
            continue;
        }
        const auto offset = localOffset(t, scale, j);
        if (!offset) continue;
        // Only non-craft bodies drawn as outlines get a radius, capped as in the tick; points and
        // craft markers count as radius 0, which leaves only kPickReachTwips.
        const double radius = outlines && t.CraftClass[j] <= 0
                                  ? std::min(drawScale * t.ViewRadius[j], kLocalRadiusCap)
                                  : 0.0;
        // PicSide uses the dZ offset from kSideY while keeping the same column as PicMoon.
        const double py = picture == FocusPicture::Moon ? kMoonY - offset->dY : kSideY - offset->dZ;
        consider(j, kMoonX - offset->dX, py, radius);
    }
    return best;
}

}  // namespace focus
