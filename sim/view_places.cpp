// Finding the body under a point of the main views, with the drawing's formulas.
#include "sim/view_places.h"

#include <algorithm>
#include <cmath>

namespace sim {

namespace {

bool insideCanvas(const controls::Canvas& c, TwipPoint p) {
    // The bounds are strict: a point on the first or last twip of either side counts as outside.
    return p.x > 0 && p.x < c.widthTwips() && p.y > 0 && p.y < c.heightTwips();
}

}  // namespace

std::optional<TwipPoint> bodyPlace(const form::World& world, const ViewFrame& frame, View view,
                                   int row) {
    const auto& t = world.table;
    // The row is range-checked before Dead is read, so an out-of-range row never indexes the
    // table.
    if (row < 0 || row > physics::kMaxRow || t.Dead[row] != 0) return std::nullopt;
    const bool craft = activeCraft(t, row);
    // A craft between blinks is not drawn, so it has no place in any view.
    if (craft && !frame.craftVisible) return std::nullopt;
    // Positions are floored to 16-bit integers before scaling, so the place matches the drawn dot
    // rather than the exact position.
    const Scaled s = scaled(frame, common::floorInt16(t.PosX[row]), common::floorInt16(t.PosY[row]),
                            common::floorInt16(t.PosZ[row]));
    const form::Form& f = world.form;
    switch (view) {
        case View::Main:
            if (insideMainView(s.X, s.Y)) return TwipPoint{s.X, s.Y};
            return std::nullopt;
        case View::Edge:
            if (const TwipPoint p = edgePoint(s); insideCanvas(f.PiZX.canvas, p)) return p;
            return std::nullopt;
        case View::Side:
            if (const TwipPoint p = sidePoint(s, craft); insideCanvas(f.PiZY.canvas, p)) return p;
            return std::nullopt;
        default:
            return std::nullopt;
    }
}

std::optional<int> bodyAt(const form::World& world, View view, double x, double y) {
    constexpr double kPx = controls::Canvas::kTwipsPerPixel;
    // Written as a negated test so that NaN, for which every comparison is false, is refused too;
    // huge values are refused before the casts to 64-bit integers.
    if (!(std::fabs(x) < 1e9 && std::fabs(y) < 1e9)) return std::nullopt;
    // Floor rather than truncation: a click at -1 twip falls in pixel -1, not pixel 0.
    const auto clickX = static_cast<std::int64_t>(std::floor(x / kPx));
    const auto clickY = static_cast<std::int64_t>(std::floor(y / kPx));
    const ViewFrame frame = viewFrame(world);
    std::optional<int> best;
    // Starting at the reach squared, 36, a dot exactly 6 pixels off (dx 6, dy 0) is still taken
    // through the equality test while nothing better has been found.
    std::int64_t bestSquare = std::int64_t{kPickReachPixels} * kPickReachPixels;
    // TopIndex is capped at kMaxRow, so the loop stays inside the table even if the run's top row
    // is larger.
    const int top = std::min<int>(world.run.TopIndex, physics::kMaxRow);
    for (int i = 0; i <= top; ++i) {
        const auto p = bodyPlace(world, frame, view, i);
        if (!p) continue;
        // Places in a view are never negative: division is the pixel's floor.
        const std::int64_t dx = p->x / controls::Canvas::kTwipsPerPixel - clickX;
        const std::int64_t dy = p->y / controls::Canvas::kTwipsPerPixel - clickY;
        const std::int64_t square = dx * dx + dy * dy;
        // Ascending rows and a strict test once one is found: the lower row keeps a tie.
        if (square < bestSquare || (!best && square == bestSquare)) {
            best = i;
            bestSquare = square;
        }
    }
    return best;
}

}  // namespace sim
