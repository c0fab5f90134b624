// Names printed next to the bodies in the main view during a labelling pass;
// the "Names" options choose which bodies are labelled and how large.
#pragma once

#include <string_view>

#include "form/world.h"

namespace sim {

/// Labels body i whose main-view point is (X, Y) twips, on the window's
/// surface, in the body's colour. A size rule that matches nothing keeps the
/// font size the previous label left.
void NamePlanet(form::World& world, int X, int Y, int i);

/// Characters of a name as the user reads them (UTF-8 aware).
int nameLength(std::string_view name);

}  // namespace sim
