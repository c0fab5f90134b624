// Fingerprints of a run's state, by which a replay knows that it goes exactly
// as the recorded run went.
#pragma once

#include <cstdint>

#include "form/world.h"

namespace program {

/// The body table's rows up to `TopIndex`, every bit of them but the craters:
/// cheap enough for every hundredth iteration.
std::uint64_t tableHash(const form::World& world);

/// Everything a saved run keeps of the run, but the time of day and the
/// timers' phases, which belong to the clock and not to the run.
std::uint64_t stateHash(form::World& world);

}  // namespace program
