// The pull the attractors give a body where everything stands now, by the
// gravity pass's own rule, for the measurements of a run (its energy, the
// selected world's orbit). Reads the table; changes nothing.
#pragma once

#include <array>
#include <optional>

#include "physics/body_table.h"
#include "physics/run_state.h"

namespace physics {

using Vec3 = std::array<double, 3>;

/// The attractors of the next pass: live rows 0..AttractorTop (and
/// TopIndex), with each one's radius / 3333 as the pass takes it.
struct Attractors {
    std::array<int, kRows> rows{};
    std::array<double, kRows> radius{};
    int count = 0;
};

/// Fills `out` from the table as it stands.
void collectAttractors(const BodyTable& t, const RunState& s, Attractors& out);

/// The `StepImpulse` of the next pass: `GravStrength` x `TimeStep`, rounded.
std::int32_t nextStepImpulse(const RunState& s);

/// The gravitational constant of the force law in the table's own units (an
/// iteration is `TimeStep` / 100 time units and adds `StepImpulse` x mass /
/// r^`GravExponent` to a velocity, so G = `StepImpulse` / (`TimeStep` / 100)),
/// in position units^(exponent + 1) per solar mass per time unit^2; nothing
/// when `TimeStep` is 0 or the quotient is not finite.
std::optional<double> gravityConstant(const RunState& s);

/// The velocity change the next gravity pass would give live row `i` at the
/// present positions: the sum over the attractors in ascending order, each
/// pair as the pass takes it (no pull at r = 0 or within 100 x contact). The
/// Sun (row 2), row 0 and dead rows receive nothing.
Vec3 pullNow(const BodyTable& t, const RunState& s, const Attractors& a, int i);

/// The velocity of row `i` at the moment its position stands for. The motion
/// pass moves a body with the velocity it had and the gravity pass then adds
/// the pull at the new place, so after an iteration a body's velocity is the
/// one of half an iteration later; taking back half of the last pull gives
/// the velocity at the present position (the drift-then-kick step is the
/// leapfrog scheme, and this is its velocity at whole steps).
Vec3 velocityNow(const BodyTable& t, const RunState& s, const Attractors& a, int i);

}  // namespace physics
