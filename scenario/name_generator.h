// Invented planet-like names for the bodies of a fresh scenario, built from
// fixed syllable tables with the program's generator.
#pragma once

#include <string>

#include "form/world.h"

namespace scenario {

/// Writes the five syllable and letter tables of the World (same contents every call).
void fillNameTables(form::World& world);

/// One invented name; its draws depend on the kind drawn first (4 to 10 draws).
std::string inventName(form::World& world);

/// Fills the name tables, then gives rows 0..3333 a fresh invented name each.
void Oobladioobladah(form::World& world);

}  // namespace scenario
