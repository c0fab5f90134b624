// Programmed firing sequences and time-rate switches, checked by iteration
// number at the start of every iteration of the main loop.
#pragma once

#include "form/world.h"

namespace sim {

/// Fire 1, Fire 2, speed-up and slow-down, in that order. A launch is a press
/// of "Launch !" (`Command12`); the boxes are read afresh at every check.
void checkSchedules(form::World& world);

}  // namespace sim
