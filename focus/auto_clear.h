// Clearing the drawings: the "Clear" button, clicks on the pictures, and the
// auto clear that wipes every view each `TXref` seconds and has the labels
// printed again.
#pragma once

#include <string_view>

#include "form/world.h"

namespace focus {

/// "Clear" (`Command4`): the main view, `PiZY` and `PiZX`; hides the help text.
void clearMainViews(form::World& world);
/// A click on `PicMoon`: clears it; the focus view prints its names again.
void picMoonClicked(form::World& world);
/// A click on `PicSide`: clears it.
void picSideClicked(form::World& world);
/// A click on any of the miniatures `LOxy`, `LoZX`, `LoZY`: clears all three.
void miniatureClicked(form::World& world);

/// The interval of `Tiball` for a `TXref` text: its seconds in ms, rounded;
/// a period below 1 ms (0 or negative) counts as one second, one above
/// 30 seconds as 30.
int autoClearIntervalMs(std::string_view text);

/// `CHacs` click: `CHaX` follows; checked shows `TXref` and restarts
/// `Tiball` with its period (held from its start while paused), unchecked
/// hides `TXref` and stops `Tiball`.
void chacsClicked(form::World& world);
/// `CHaX` click (the wide view's copy): `CHacs` follows.
void chaxClicked(form::World& world);
/// `TXref` left: at most 30 (and at least 1 when not above 0); with the auto
/// clear on, its countdown restarts with the new period.
void txrefLeft(form::World& world);

/// The tick of `Tiball`: wipes every view and has the main views and the
/// focus view print their labels again; nothing while the run is paused.
void autoClearTick(form::World& world);

}  // namespace focus
