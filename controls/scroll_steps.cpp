// Picking a scroll bar's band and putting its value on the band's grid.
#include "controls/scroll_steps.h"

#include <cassert>

namespace controls {

int stepsForValue(ScrollBar& bar, std::span<const StepBand> bands) {
    assert(!bands.empty());
    const int v = bar.value();
    const StepBand* band = &bands.front();
    for (const StepBand& b : bands.subspan(1))
        if (v >= b.from) band = &b;
    bar.setSteps(band->small, band->large);
    // Down, also below 0, where / and % would round towards 0.
    int snapped = v - v % band->grid;
    if (snapped > v) snapped -= band->grid;
    return snapped;
}

}  // namespace controls
