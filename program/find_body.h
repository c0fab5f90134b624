// Finding bodies by name for the window's find field: the live bodies whose
// names hold a text, those that begin with it first.
#pragma once

#include <string>
#include <vector>

#include "form/world.h"

namespace program {

/// The rows of the live bodies that the selection bar can take whose names
/// hold `text`, letters in any case: first those whose names begin with it,
/// then the others, each in the order of their rows; at most `most` of them.
/// None for an empty text.
std::vector<int> bodiesNamed(const form::World& world, const std::string& text,
                             std::size_t most = 200);

/// "Mars, row 21": how the find field and the hover name a body.
std::string bodyEntry(const form::World& world, int row);

}  // namespace program
