// The selected body's place, as bodyPlace finds it.
#include "sim/selection_place.h"

namespace sim {

std::optional<TwipPoint> selectionPlace(const form::World& world, View view) {
    ViewFrame frame = viewFrame(world);
    // The mark stays while a selected craft blinks off.
    frame.craftVisible = true;
    return bodyPlace(world, frame, view, frame.focus);
}

}  // namespace sim
