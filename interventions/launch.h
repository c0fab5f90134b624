// The launch of one craft from the selected world: the click of "Launch !"
// (Command12), by the user or by the firing sequences.
#pragma once

#include "form/world.h"

namespace interventions {

/// Launches one craft from `Focus` into the lowest dead row from 21 up.
/// Refuses from the Sun and without a spare row, leaving the table untouched.
/// Draws: q (0 or 1) first; then, for a name made from the world's name, the
/// count of its characters, a vowel and a consonant; with q = 1 a letter and a
/// vowel for the front; and one more when the name is cut to 10..12 characters.
void launchCraft(form::World& world);

}  // namespace interventions
