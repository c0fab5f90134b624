// The planet strip's own values: its period and the slots of the bodies it
// shows, refilled at every tick of its timer.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace form {

struct StripState {
    /// Milliseconds between two strip ticks, 15..15000 once Text14 has been taken.
    std::int16_t StripPeriod = 2000;
    /// Slots 0..30 (1..13 are drawn): body row (0 = empty), name, disc size.
    std::array<std::int16_t, 31> StripRow{};
    std::array<std::string, 31> StripName{};
    std::array<double, 31> StripSize{};
};

}  // namespace form
