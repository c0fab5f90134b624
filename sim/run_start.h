// "Go": turns a freshly built body table into a running simulation, with the
// view and launch presets of the scenario and a new event-log header.
#pragma once

#include <string>

#include "form/world.h"

namespace sim {

/// The handler of `Command2` ("Go"). Ends by making a new run current
/// (`running`, `runGeneration`); the driver then iterates the main loop.
void go(form::World& world);

/// The scenario's description (empty for scenarios without presets).
std::string scenarioDescription(const form::World& world, int scenario);

/// The two header lines of the event log, from the boxes as they are now.
std::string headerLine1(const form::World& world, const std::string& description);
std::string headerLine2(const form::World& world);

}  // namespace sim
