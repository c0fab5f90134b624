// The two buttons that fill the panels with a whole set of values: "set"
// (the defaults, also used when the parameter file cannot be read) and "Force".
#pragma once

#include "form/world.h"

namespace scenario {

/// "set": the default values, each control running its own handler as it is set.
void resetParameters(form::World& world);
/// "Force": the stronger set of values, announced on the status line.
void forceParameters(form::World& world);

}  // namespace scenario
