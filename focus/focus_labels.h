// Names in the focus view: the selected body's under its disc and the
// locals' next to their outlines, chosen and sized by the "Names" options.
#pragma once

#include "form/world.h"

namespace focus {

/// The selected body's name, centred under its disc from the current x of
/// PicMoon (its centre point has just been plotted).
void labelSelected(form::World& world);

/// The name of local j beside its marker, from the current positions its
/// last plots left in PicMoon and PicSide.
void labelLocal(form::World& world, int j);

}  // namespace focus
