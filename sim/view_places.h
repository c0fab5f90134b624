// Where the main views put a body: the drawing's formulas in one place, so
// that a click or the mouse over the main, edge or side view finds the body
// drawn under it at the current scale and selection.
#pragma once

#include <cstdint>
#include <optional>

#include "common/numbers.h"
#include "form/world.h"
#include "sim/main_views.h"

namespace sim {

/// A body's floored position at the views' scale, every product rounded to a
/// whole twip, and its point in the main view.
struct Scaled {
    std::int64_t xs, ys, zs;
    std::int64_t X, Y;
};

inline Scaled scaled(const ViewFrame& f, std::int16_t x, std::int16_t y, std::int16_t z) {
    Scaled s;
    s.xs = common::toInt32(x * f.scale);
    s.ys = common::toInt32(y * f.scale);
    s.zs = common::toInt32(z * f.scale);
    s.X = 7680 + s.xs;
    s.Y = f.base + s.ys;
    return s;
}

/// A point of a view in twips.
struct TwipPoint {
    std::int64_t x, y;
};

/// The edge view: the main view's column, Z downward from 1200.
inline TwipPoint edgePoint(const Scaled& s) {
    return {s.X - 2400, 1200 + s.zs};
}
/// The side view: the main view's row, Z leftward from 1200 for a body in its
/// own colour, rightward for a craft's marker and for debris.
inline TwipPoint sidePoint(const Scaled& s, bool mirrored) {
    return {mirrored ? 1200 + s.zs : 1200 - s.zs, s.Y - 2400};
}

inline bool insideMainView(std::int64_t x, std::int64_t y) {
    return x > 0 && x < form::kMainViewWidthTwips && y > 0 && y < form::kMainViewHeightTwips;
}

/// An active craft: drawn in the blink colours, and only while they blink on.
inline bool activeCraft(const physics::BodyTable& t, int i) {
    return t.BodyKind[i] > 10 && t.CraftClass[i] > 0;
}

/// Where body `row` is drawn now in the main, edge or side view; nothing when
/// it is not drawn there (dead, outside the view, a craft between blinks, or
/// another view).
std::optional<TwipPoint> bodyPlace(const form::World& world, const ViewFrame& frame, View view,
                                   int row);

/// How far from a drawn body a click still takes it: six pixels.
inline constexpr int kPickReachPixels = 6;
inline constexpr double kPickReachTwips = kPickReachPixels * controls::Canvas::kTwipsPerPixel;

/// The live body whose dot is drawn nearest to the pixel holding (x, y) twips
/// of the main, edge or side view, within reach; where two are as near (two
/// dots on one pixel, say) the lower row, which is drawn last and so is the
/// one seen.
std::optional<int> bodyAt(const form::World& world, View view, double x, double y);

}  // namespace sim
