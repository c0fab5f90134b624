// What the main window does once when it loads, and the start-up timer Tr that
// animates the scenario buttons and counts the seed until the first build.
#pragma once

#include "form/world.h"

namespace scenario {

/// The load step: fonts, scales, time step and defaults, then the parameter file.
void windowLoad(form::World& world);

/// One tick of Tr: the seed counter, then one step of the attract animation.
void startupTick(form::World& world);

}  // namespace scenario
