// Pausing, resuming and stepping the run, and the title line that says so.
#pragma once

#include <string>

#include "form/world.h"

namespace sim {

/// Pauses a running run or resumes a paused one.
void togglePause(form::World& world);
/// While paused: lets exactly one iteration run; otherwise nothing.
void stepOnce(form::World& world);
/// Whether the next iteration may run now (a run is current and it is not
/// held by the pause, or one step is pending).
bool iterationDue(const form::World& world);
/// Called by the main loop before an iteration: false while paused, and
/// true once for a pending step, which it uses up.
bool takeIteration(form::World& world);

/// The window's title line: the program's name, and "paused" while it is.
std::string windowTitle(const form::World& world);

}  // namespace sim
