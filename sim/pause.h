// Pausing, resuming and stepping the run, and what shows that it is paused.
#pragma once

#include <string>

#include "form/world.h"

namespace sim {

/// Pauses a running run or resumes a paused one. The auto clear's countdown
/// holds while paused and goes on from where it was.
void togglePause(form::World& world);
/// While paused: lets exactly one iteration run; otherwise nothing.
void stepOnce(form::World& world);
/// Whether the next iteration may run now (a run is current and it is not
/// held by the pause, or one step is pending).
bool iterationDue(const form::World& world);
/// Called by the main loop before an iteration: false while paused, and
/// true once for a pending step, which it uses up.
bool takeIteration(form::World& world);

/// The auto clear's countdown restarted while paused: it holds from its start.
void holdRestartedAutoClear(form::World& world);

/// A run that starts while paused shows its bodies where they start, as an
/// iteration draws them (without labels); a running one draws nothing here.
void showPausedStart(form::World& world);

/// The window's title line: the program's name, and "paused" while it is.
std::string windowTitle(const form::World& world);
/// The mark shown over the main view and the wide view: "PAUSED" while
/// paused, otherwise empty.
std::string pauseMark(const form::World& world);

}  // namespace sim
