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

/// The name of a row past those the generator names: "Body 4000". Invented
/// names hold no digits, so it never equals one; it takes no draw.
std::string rowName(int row);
/// Gives rows 3334..lastRow their row names, so that a table larger than
/// the invented names still has a name for every body.
void nameRowsBeyondInvented(form::World& world, int lastRow);

}  // namespace scenario
