// The whole window as a picture of its own 1600 x 900 pixels, drawn from the
// model as it stands, whatever the scale the window is shown at.
#pragma once

#include <QImage>

#include "form/world.h"

namespace desktop {

/// The window at scale 1, drawn offscreen; the model is only read, so a
/// picture taken in the middle of a run leaves the run as it was.
QImage windowImage(form::World& world);

}  // namespace desktop
