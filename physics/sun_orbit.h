// A body's place and motion relative to the Sun, and its orbit around the Sun
// taken as a two-body orbit (the osculating orbit: the ellipse the body would
// follow from here if the Sun alone pulled it).
#pragma once

#include <optional>

#include "physics/pull_now.h"

namespace physics {

struct SunOrbit {
    double semiMajorAxis = 0;  ///< position units
    double eccentricity = 0;
    /// Of the orbit's plane to the table's X-Y plane, 0..180: 0 for an orbit
    /// that goes round counter-clockwise on the screen, as the scenarios'
    /// planets do (screen Y grows downward, so their angular momentum points
    /// along -Z), 180 for one that goes the other way.
    double inclinationDeg = 0;
    double periodIterations = 0;  ///< iterations per revolution at the present step
};

struct SunRelative {
    double distance = 0;  ///< from the Sun's centre, position units
    double speed = 0;     ///< relative to the Sun, position units per time unit
    /// Nothing when the exponent is not 2, the Sun does not pull, the body is
    /// not bound to it or moves straight at it.
    std::optional<SunOrbit> orbit;
};

/// Row `i` relative to the Sun (row 2), with the velocity at its present
/// position (velocityNow); nothing when `i` is the Sun, a row outside the
/// table, or either is dead. The Sun is never pulled, so the body moves in
/// the Sun's field alone as far as the Sun goes: mu = G x the Sun's mass
/// (gravityConstant), without the body's own mass.
std::optional<SunRelative> relativeToSun(const BodyTable& t, const RunState& s, const Attractors& a,
                                         int i);

}  // namespace physics
