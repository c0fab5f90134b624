// How far a printed line moves a canvas's pen down: the program's own rule,
// the same on every machine whatever fonts it has.
#pragma once

#include "controls/control.h"

namespace controls {

/// The height of one printed line of `font` in twips (whole pixels of 15
/// twips). The pen's place is part of what a saved run keeps and a recording
/// compares, so it must not come from the fonts a machine happens to have;
/// the picture itself is drawn with the real ones.
int lineHeightTwips(const Font& font);

}  // namespace controls
