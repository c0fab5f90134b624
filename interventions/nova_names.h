// The names of the two worlds of a nova, made from the parent's old name and
// the syllable tables, and the wreckage names of a craft that went nova.
#pragma once

#include <string>

#include "form/world.h"

namespace interventions {

/// Names the new world r and the parent f from the parent's old name p by the
/// seven rules in order, each reading the names the rules before it left.
/// The draws, one per syllable and per cut length, go in the order the rules
/// write them; the masses of both rows must already be split.
void nameNovaPair(form::World& world, const std::string& p, int r, int f);

/// A craft parent breaks into wreckage: one draw picks the pair of names.
void nameWreckage(form::World& world, int r, int f);

/// Counts and cuts by characters of the UTF-8 text, never inside one.
std::size_t charCount(const std::string& s);
std::string leftChars(const std::string& s, std::size_t n);
std::string rightChars(const std::string& s, std::size_t n);
/// The text in lower case with its first character in upper case (ASCII letters).
std::string capitalised(const std::string& s);

}  // namespace interventions
