// The focus keeper: moves the selection off a body that has died and keeps
// the row labels of the selection panel in the selected body's colour.
#pragma once

#include "form/world.h"

namespace focus {

/// The tick of Tix: a dead selection moves the bar one row up (from its
/// maximum to the Sun); a live one colours Laplace and TXnewton.
void focusKeeperTick(form::World& world);

}  // namespace focus
