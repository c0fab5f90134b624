// The size-class census: sorts every live world into a class by its mass,
// paints it in its class colour, counts the classes and fills the legend.
#pragma once

#include "form/world.h"

namespace interventions {

/// The click of the census button "=": rewrites WorldType and the colours of
/// the live rows 3..TopIndex, the class counts, LiveCount and the legend labels.
/// Makes one draw from the generator for every live world of class 3.
void census(form::World& world);

}  // namespace interventions
