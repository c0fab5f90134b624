// The three small buttons CmdMars(0..2) that select one body of a known pair
// and tag the other; pressing again swaps the two.
#pragma once

#include "form/world.h"

namespace scenario {

/// Click of CmdMars(k): 2 Mars and Ceres, 1 Earth and Moon, 0 Urania and Lutetia.
void quickSelection(form::World& world, int k);

}  // namespace scenario
