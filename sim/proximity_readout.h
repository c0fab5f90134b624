// The proximity read-out: distance between the selected and the tagged body,
// centre to centre and surface to surface with its running minimum, the count
// of live bodies, and the small cross that marks the Sun.
#pragma once

#include "form/world.h"

namespace sim {

/// The read-out, run every `Text13` iterations by the main loop.
void Tiktok(form::World& world);

/// Change of `TxTag`: keeps the row in 0..3333 and whole, restarts the minimum.
void tagChanged(form::World& world);

/// `Label4` switches the centre distance between "mkm" and "thousands km".
void distanceUnitClicked(form::World& world);
/// `Lashh` cycles the unit of the smallest gap.
void gapUnitClicked(form::World& world);

/// The row `TxTag` names, kept inside the table.
int tagRow(const form::World& world);

}  // namespace sim
