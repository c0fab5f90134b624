// Where the window marks the selected body: its drawn place in the main, edge
// and side views, read from the drawing's own formulas, so that the mark
// sits on the body's dot and follows it.
#pragma once

#include <optional>

#include "form/world.h"
#include "sim/view_places.h"

namespace sim {

/// Where the selected body (`Focus`) is drawn now in `view` (Main, Edge or
/// Side), in twips of that view; a craft counts as drawn between its blinks.
/// Nothing when it is dead or outside the view.
std::optional<TwipPoint> selectionPlace(const form::World& world, View view);

}  // namespace sim
