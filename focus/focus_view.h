// The focus view: the tick of TimZkrol, which draws the selected body at high
// magnification with its outline, marks, craters, names, bursts and every
// nearby body (the locals) into PicMoon and PicSide, and the outlines into
// the wide view's PiWo and PiVo.
#pragma once

#include "form/world.h"

namespace focus {

/// The scale of the focus view: ScaleScroll / 100000 / Magnification.
double focusScale(const form::World& world);

/// One tick of TimZkrol. Drawing is cumulative; only an invalid selection
/// clears the pictures.
void focusViewTick(form::World& world);

}  // namespace focus
