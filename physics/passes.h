// The three passes of one iteration over the body table: motion (with the
// escape test), gravity (with the drawing of every body) and collisions.
#pragma once

#include <cstdint>
#include <functional>

#include "common/random.h"
#include "physics/body_table.h"
#include "physics/run_state.h"

namespace physics {

/// Called for each bound a body crosses, after its `Dead` was set.
using EscapeFn = std::function<void(int body)>;
/// Draws body i at its floored position (BomBA), or one debris point (BomBB).
using DrawFn = std::function<void(std::int16_t x, std::int16_t y, std::int16_t z, int body)>;
/// Called once per merge after the crater is recorded (status line and log).
using MergeFn = std::function<void(int survivor, int victim)>;

/// Moves every live row by TimeStep / 100 x velocity (row 0 never moves), from
/// TopIndex down to 0, and removes rows that leave -24000..24000 on an axis.
void motionPass(BodyTable& t, const RunState& s, const EscapeFn& onEscape);

}  // namespace physics
