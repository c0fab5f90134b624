// The wide view: the frame `FrameB` over the whole window with the two large
// mirrors of the focus view, `PiWo` (X-Y) and `PiVo` (Z-Y).
#pragma once

#include "form/world.h"

namespace focus {

/// "zoom" (`Command16`): shows the wide view and hides the launch pad.
void openWideView(form::World& world);
/// "<" (`Command15`): back to the main view, the launch pad shown again.
void closeWideView(form::World& world);
/// "clear" (`Command17`): clears both wide-view pictures.
void clearWideView(form::World& world);

}  // namespace focus
