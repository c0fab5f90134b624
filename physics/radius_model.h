// The radius model: two thirds of a body's radius in units of 10,000 km, from
// its mass, or from a table of known solar-system bodies by name.
#pragma once

#include <string_view>

#include "physics/body_table.h"

namespace physics {

/// Two thirds of the radius (10,000 km units). A known name counts only while
/// ScarLevel[index] <= 99; `index` is kept inside the table. A mass that is not
/// positive (or NaN) has a mass-rule radius of 0.
double Squash(double mass, std::string_view name, int index, const BodyTable& t);

/// The radius (10,000 km units) of a known body, compared case-sensitively;
/// null for any other name. (A pointer comes back in a register, where an
/// optional went through memory, and this runs for every body each pass.)
const double* knownRadius(std::string_view name);

/// The radius before the name table: 0.25 x (mass x 10^7)^(1/2.9).
double massRadius(double mass);

/// Squash from its parts; bit-identical to Squash for the same inputs.
inline double squashFrom(double massRule, const double* known, float scarLevel) {
    const double r = (scarLevel <= 99 && known) ? *known : massRule;
    return (2.0 / 3.0) * r;
}

}  // namespace physics
