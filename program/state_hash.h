// Fingerprints of a run's state, by which a replay knows that it goes exactly
// as the recorded run went.
#pragma once

#include <cstdint>
#include <string_view>

#include "form/world.h"

namespace program {

/// The body table's rows up to `TopIndex`, every bit of them but the craters:
/// cheap enough for every hundredth iteration.
std::uint64_t tableHash(const form::World& world);

/// Everything a saved run keeps of the run, but the time of day and the
/// timers' phases, which belong to the clock and not to the run.
std::uint64_t stateHash(form::World& world);

/// The same, with the lines in the order and under the names of the saved
/// run `layout` (a recording's starting state): a recording made by an older
/// version, whose fields stood elsewhere or were named otherwise, hashes its
/// end as that version did.
std::uint64_t stateHash(form::World& world, std::string_view layout);

}  // namespace program
