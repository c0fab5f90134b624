// The list of bodies created since the scenario was built (nova children and
// launched craft) and the label LaNu that shows its latest entries.
#pragma once

#include "form/world.h"

namespace interventions {

/// Appends "name  row" for `row` and shows the list. When the list is full
/// (entries 1..9999), the oldest entry makes room, so the count stays inside
/// the list and the label still shows the newest bodies.
void addNewObject(form::World& world, int row);

/// LaNu: entries a..a + 10, each followed by a carriage return, with a = 1
/// for at most 10 entries and the count - 10 otherwise.
void showNewObjects(form::World& world);

}  // namespace interventions
