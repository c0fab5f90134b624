// What a saved run holds of the World, as one list of fields per state struct.
#pragma once

#include "form/world.h"
#include "savedrun/saved_run_fields.h"

namespace savedrun {

/// Visits every value of `world` that a saved run keeps: the body table, the
/// run state, the generator, the module values and each subsystem's state,
/// every control of the registry, the timers and the canvases' pens (not
/// their pictures).
void worldFields(FieldIo& io, form::World& world);

}  // namespace savedrun
