// The window's fonts on this desktop: the families the layout names are
// mapped to ones that are present, sizes are fixed in pixels at 96 dots per
// inch times the window's scale, so text looks the same on every screen.
#pragma once

#include <QFont>

#include "controls/control.h"

namespace desktop {

/// A Qt font for a model font, drawn at `scale` (1 = 1600 x 900 window).
QFont qtFont(const controls::Font& font, double scale);

}  // namespace desktop
