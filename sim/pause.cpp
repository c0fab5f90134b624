// The pause holds the main loop only; timers, handlers and the views go on.
#include "sim/pause.h"

namespace sim {

void togglePause(form::World& world) {
    world.pause.paused = !world.pause.paused;
    world.pause.stepPending = false;
}

void stepOnce(form::World& world) {
    if (world.pause.paused) world.pause.stepPending = true;
}

bool iterationDue(const form::World& world) {
    return world.running && (!world.pause.paused || world.pause.stepPending);
}

bool takeIteration(form::World& world) {
    if (!world.pause.paused) return true;
    if (!world.pause.stepPending) return false;
    world.pause.stepPending = false;
    return true;
}

std::string windowTitle(const form::World& world) {
    return world.pause.paused ? "Tavlen - paused" : "Tavlen";
}

}  // namespace sim
