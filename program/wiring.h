// Gives every control its behaviour: each event of each control is connected
// to the handler of the subsystem that owns it. No Qt here, so batch mode and
// tests wire the World exactly as the window does.
#pragma once

#include "form/world.h"

namespace program {

/// Start panel, time rate, scenario buttons, parameter file, quick selections.
void wireScenario(form::World& world);
/// "Go", the read-out controls, the event log's users, label options.
void wireSim(form::World& world);
/// Selection, information panel, census, nova, launch and launch pad, planet
/// strip, help, web page and window buttons.
void wireInterventions(form::World& world);
/// Focus view, run clock and focus keeper.
void wireFocus(form::World& world);
/// Zoom, scale and rate controls, clearing, auto clear and the wide view.
void wireViewControls(form::World& world);

/// All of the above.
void wireAll(form::World& world);

}  // namespace program
