// The pause holds the main loop, the auto clear and the run clock; the timers
// that only draw the current state, the handlers and the views go on.
#include "sim/pause.h"

#include <algorithm>

#include "sim/main_views.h"

namespace sim {

void togglePause(form::World& world) {
    auto& pause = world.pause;
    controls::Timer& autoClear = world.form.Tiball;
    pause.paused = !pause.paused;
    pause.stepPending = false;
    if (pause.paused) {
        pause.autoClearLeftMs = autoClear.running() ? autoClear.remainingMs() : -1;
        return;
    }
    // A countdown that started during the pause without being held (a run
    // begun then) starts afresh.
    if (autoClear.running())
        autoClear.setRemainingMs(
            pause.autoClearLeftMs >= 0
                ? std::min<std::int64_t>(pause.autoClearLeftMs, autoClear.intervalMs())
                : autoClear.intervalMs());
    pause.autoClearLeftMs = -1;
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

void holdRestartedAutoClear(form::World& world) {
    if (world.pause.paused) world.pause.autoClearLeftMs = world.form.Tiball.intervalMs();
}

void showPausedStart(form::World& world) {
    if (!world.pause.paused || !world.running) return;
    ViewFrame frame = viewFrame(world);
    // The first iteration prints the names; printing them here too would
    // leave each name twice, a little apart.
    frame.labelling = false;
    BodyPlotter plotter(world);
    plotter.begin(frame);
    plotter.drawAll(world.table, world.run.TopIndex);
}

std::string windowTitle(const form::World& world) {
    return world.pause.paused ? "Tavlen - paused" : "Tavlen";
}

std::string pauseMark(const form::World& world) {
    return world.pause.paused ? "PAUSED" : "";
}

}  // namespace sim
