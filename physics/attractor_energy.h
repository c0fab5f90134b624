// The energy of the attracting bodies (rows up to `AttractorTop`, the only
// ones that pull) under the program's own force law, for telling how far a
// run can be trusted.
#pragma once

#include <optional>

#include "physics/pull_now.h"

namespace physics {

/// In solar masses x (position units per time unit)^2.
struct Energy {
    double kinetic = 0;
    double potential = 0;
    double total = 0;
};

/// The energy of the live attractors, or nothing when the step has no
/// gravitational constant (see gravityConstant).
///
/// The force law: attractor j adds G x m_j / r^n to the velocity of i per
/// time unit while r > 100 x contact (contact being the pair's summed radii
/// times `ContactScale`), and nothing at r = 0 or within that distance. Two
/// attractors pull each other alike, so the pair has the potential whose
/// slope is that force:
///   U(r) = -G m_i m_j / ((n - 1) r^(n - 1))   (n = 1: G m_i m_j ln r)
/// outside the contact distance rc = 100 x contact, and the constant U(rc)
/// within it, where the force is off (a coincident pair with rc = 0 adds 0).
/// The Sun pulls without being pulled, so it moves at constant speed and its
/// frame is the inertial one in which the Sun's field does not change: while
/// the Sun is a live attractor, speeds are taken relative to it. Row 0 never
/// moves and carries no kinetic energy. Velocities are those at the present
/// positions (velocityNow), which makes the sum a constant of the step's
/// motion up to an error of order step^2 rather than step.
std::optional<Energy> attractorEnergy(const BodyTable& t, const RunState& s, const Attractors& a);

}  // namespace physics
