// The impact craters of the selected body on its disc in the focus view:
// crosses for small craters, rings for large ones, which also scar the
// body's surface (ScarLevel) for the radius model.
#pragma once

#include "form/world.h"

namespace focus {

/// Draws the craters 1..Impacts of the selected body into PicMoon and PicSide
/// for a disc drawn with radius rF twips, and writes its ScarLevel.
void drawCraters(form::World& world, double rF);

}  // namespace focus
