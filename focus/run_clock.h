// The run clock: wall-clock seconds since the run started, shown with the
// orbit counters of the selected body.
#pragma once

#include <optional>
#include <string_view>

#include "form/world.h"

namespace focus {

/// Seconds since midnight of a "hh:mm:ss" time of day; nothing for any other text.
std::optional<long> timeOfDaySeconds(std::string_view text);

/// The tick of TimJonah: ElapsedSeconds from StartClock and the scenario's
/// date, then TXeye, Labzi and Labzoo. An unreadable StartClock leaves
/// ElapsedSeconds as it was. While the run is paused ElapsedSeconds holds:
/// the start moves on instead.
void runClockTick(form::World& world);

/// Moves the run's start (StartClock and ScenarioStamp) `seconds` later, across
/// midnights too: the run clock then counts that many seconds less.
void moveRunStart(form::World& world, long seconds);

}  // namespace focus
