// Selecting a body: the change handler of the selection bar Hcelest, which
// fills the information panel, and its shortcut buttons and labels.
#pragma once

#include "controls/control.h"
#include "form/world.h"

namespace interventions {

/// Mass of the Sun in masses of Mars, for the "Mars" mass reference.
inline constexpr double kSunInMarsMasses = 3112676.05633803;

/// The change handler of Hcelest. A dead row moves the bar on to the next row
/// (to 2 from the maximum), which changes the bar again; the returned handler
/// walks those rows in a loop instead of nesting, running the census once per
/// row visited. A full lap without a live row stops the walk.
controls::Handler selectionHandler(form::World& world);

/// Texts of the information panel for a mass in the unit shown and for a
/// radius value d in thousands of km.
std::string massText(double mass);
std::string radiusText(double thousandKm);

/// "<": the nearest live row below the selection, the Sun at the lowest.
void selectPrevious(form::World& world);
/// ">": the heaviest live world (the first on ties), else the Sun.
void selectLargest(form::World& world);
/// "<": the lightest world (the last on ties).
void selectSmallest(form::World& world);
/// "*": a random live world other than the current one.
void selectRandom(form::World& world);
/// Click on the name label: row 3.
void selectFirstPlanet(form::World& world);
/// Click on the mass label: toggles "Sol" / "Mars" and refreshes the panel.
void toggleMassReference(form::World& world);

}  // namespace interventions
