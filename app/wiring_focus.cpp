// Wiring of the focus timers: the focus view, the run clock and the focus keeper.
#include "app/wiring.h"
#include "focus/focus_keeper.h"
#include "focus/focus_view.h"
#include "focus/run_clock.h"

namespace app {

void wireFocus(form::World& world) {
    world.form.TimZkrol.onTick = [&world] { focus::focusViewTick(world); };
    world.form.TimJonah.onTick = [&world] { focus::runClockTick(world); };
    world.form.Tix.onTick = [&world] { focus::focusKeeperTick(world); };
}

}  // namespace app
