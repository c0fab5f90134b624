// Scroll bars whose steps grow with their value: the band a value lies in
// gives the bar's small and large steps and the grid the value snaps down to,
// so that a click moves a large value as far, in proportion, as a small one.
#pragma once

#include <limits>
#include <span>

#include "controls/widgets.h"

namespace controls {

struct StepBand {
    int from;  ///< the band holds the values from here up to the next band's `from`
    int small;
    int large;
    int grid;  ///< a value in the band snaps down to a multiple of this; 1 leaves it
};

/// The `from` of a table's first band, which holds every value below the second.
constexpr int kBelowAll = std::numeric_limits<int>::min();

/// Sets `bar`'s steps from the band its value lies in and returns the value
/// snapped down to that band's grid (the bar keeps its value: setting it is
/// the caller's). `bands` rise; the first holds every value below the second.
int stepsForValue(ScrollBar& bar, std::span<const StepBand> bands);

}  // namespace controls
