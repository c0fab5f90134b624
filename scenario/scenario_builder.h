// The scenario builder: the click of a scenario button Cdp(k) turns the start
// panel into a fresh body table, resets what belongs to a run and presses "Go".
#pragma once

#include "form/world.h"

namespace scenario {

/// Builds scenario k (0..11) and presses the hidden "Go" button.
void buildScenario(form::World& world, int k);

}  // namespace scenario
