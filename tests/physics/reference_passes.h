// Plain versions of the gravity and collision passes, one pair at a time and
// the radius model twice per pair, for the fast passes to be compared with.
#pragma once

#include "common/random.h"
#include "physics/body_table.h"
#include "physics/pass_callbacks.h"
#include "physics/run_state.h"

namespace physics::reference {

void gravityPass(BodyTable& t, RunState& s, const DrawFn& draw);

bool collisionPass(BodyTable& t, RunState& s, common::Random& rng, int debrisCount,
                   const DrawFn& debris, const MergeFn& onMerge);

}  // namespace physics::reference
