// Nova events: the selected world splits in two (Explode, Spin or Shatter),
// once on "Nova" or several times in a row on the multiple-nova timer.
#pragma once

#include <string>

#include "form/world.h"

namespace interventions {

/// The click of "Nova" (Command11): splits the selected world, or refuses
/// with a message on the status line and leaves the table untouched.
void nova(form::World& world);

/// The click of the mode option OpExIm(index): keeps its caption for the log.
void novaModeClicked(form::World& world, int index);

/// TXmo losing focus: the separation is the box's leading number, at least 1;
/// the box is corrected to the number taken when it held anything else.
void separationLeft(form::World& world);

/// The click of "I*" (Command10): starts or stops a multiple nova.
void multipleNovaClicked(form::World& world);

/// A tick of TimAfrica: the next nova of the sequence, or its end on the
/// dominant planet.
void multipleNovaTick(form::World& world);

/// The class name of a size class: the tool tip of its legend label, empty
/// outside the classes 1..8.
std::string className(const form::World& world, int worldType);

}  // namespace interventions
