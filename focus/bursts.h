// One-off bursts of random dots in the focus view after a collision or a nova
// that involves the selected body or one of its locals; the burst slots are
// emptied as they are handled.
#pragma once

#include <cstdint>

#include "form/world.h"

namespace focus {

/// The cloud size of one tick: 55 dot pairs, 17 once a craft is among the locals.
struct BurstTick {
    std::int16_t cloudSize = 55;
};

/// Bursts on the selected body: a nova of its own, a body it absorbed, its
/// own absorption.
void burstsOnSelected(form::World& world);

/// Bursts on local j, whose centre is (mx, my) in PicMoon and (mx, mz) in PicSide.
void burstsOnLocal(form::World& world, BurstTick& tick, int j, double mx, double my, double mz);

/// The tool tip of LaFocal: the selected body's impact count.
void refreshImpactTip(form::World& world);

}  // namespace focus
