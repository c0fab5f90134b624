// Where the focus view puts its bodies: the selected one at the centres of
// PicMoon and PicSide, every local offset from it by the zoom. The tick draws
// with these formulas, and a double click finds the body drawn under it.
#pragma once

#include <cmath>
#include <optional>

#include "form/world.h"

namespace focus {

/// The selected body in PicMoon, and (at the same column) in PicSide.
inline constexpr double kMoonX = 4380;
inline constexpr double kMoonY = 4000;
inline constexpr double kSideY = 2500;

/// What places the locals, read once per tick.
struct LocalsScale {
    int focus = 0;
    double magnification = 0;
    double q = 0;            ///< 1000 / the zoom-out text (at least 0.1)
    double radiusLimit = 0;  ///< zoom-out text x 10 x the number in txZZ
};
LocalsScale localsScale(const form::World& world);

/// How far local j is drawn from the selected body, in twips to the left,
/// up and (in PicSide) up again.
struct LocalOffset {
    double dX, dY, dZ;
};

/// The offset of local j; nothing when it lies beyond the view's reach or at
/// the selected body's very place.
inline std::optional<LocalOffset> localOffset(const physics::BodyTable& t, const LocalsScale& s,
                                              int j) {
    double dX = (t.PosX[s.focus] - t.PosX[j]) * s.magnification;
    double dY = (t.PosY[s.focus] - t.PosY[j]) * s.magnification;
    double dZ = (t.PosZ[s.focus] - t.PosZ[j]) * s.magnification;
    const double d = std::sqrt(dX * dX + dY * dY + dZ * dZ);
    if (!(d != 0 && s.radiusLimit > d)) return std::nullopt;
    dX *= s.q;
    dY *= s.q;
    dZ *= s.q;
    return LocalOffset{dX, dY, dZ};
}

/// The largest radius a local's outline is drawn with.
inline constexpr double kLocalRadiusCap = 3333;

enum class FocusPicture { Moon, Side };

/// The live body drawn nearest to (x, y) twips of PicMoon or PicSide (the
/// selected one or a local) within reach of its outline; the lower row where
/// two are as near. Nothing while the view draws nothing.
std::optional<int> focusBodyAt(const form::World& world, FocusPicture picture, double x, double y);

}  // namespace focus
