// The list of bodies created since the scenario was built (nova children and
// launched craft) and the label LaNu that shows its last entries.
#pragma once

#include "form/world.h"

namespace interventions {

/// Appends "name  row" for row `row` and shows the entries a..a + 10 in LaNu,
/// a = 1 while the count is at most 10, else count - 10. The count stops at
/// the list's last entry, so the list never reaches past its 10000 entries.
void addNewObject(form::World& world, int row);

}  // namespace interventions
