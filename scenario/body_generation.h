// The body passes of a scenario build: the first pass (masses, rogue masses,
// ring rows), the second pass (moonlets and satellites of row 3) and the
// named rows with Mars and the Moon.
#pragma once

#include "form/world.h"

namespace scenario {

/// The working values of one build, read once from the panel.
struct BuildValues {
    int scenario = 0;
    int lastRow = 0;                 ///< N, already limited to the table
    double spread = 0;               ///< B, from Text1
    double v3 = 0;                   ///< speed added to every satellite of row 3
    double rogueExponent = 0;        ///< leading number of Txxx
    double rogueExponentSpread = 0;  ///< leading number of Txspread
    double radialFactor = 0;         ///< leading number of TXmo (scenario 7)
    double pi = 0;
};

/// The divisor of every offset of the generated rows (this decimal, not 10/3).
inline constexpr double kOffsetDivisor = 3.3333333;

/// The circular speed about the Sun at x; 0 exactly at the Sun's X.
double circularSpeed(const physics::BodyTable& t, double x);

void firstPass(form::World& world, const BuildValues& b);
void secondPass(form::World& world, const BuildValues& b);
/// Rows 20 down to 4 from the named table, then Mars, rows 22..26 and the Moon.
void placeNamedRows(form::World& world, const BuildValues& b);

}  // namespace scenario
