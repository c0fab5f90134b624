// The three passes of one iteration over the body table: motion (with the
// escape test), gravity (with the drawing of every body) and collisions.
#pragma once

#include "physics/body_table.h"
#include "physics/collision_pass.h"
#include "physics/gravity_pass.h"
#include "physics/pass_callbacks.h"
#include "physics/run_state.h"

namespace physics {

/// Moves every live row by TimeStep / 100 x velocity (row 0 never moves), from
/// TopIndex down to 0, and removes rows that leave -24000..24000 on an axis.
void motionPass(BodyTable& t, const RunState& s, const EscapeFn& onEscape);

}  // namespace physics
