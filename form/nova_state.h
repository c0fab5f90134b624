// The nova's own values: the separation and kick divisor of the latest nova,
// the mode word of its log line, the row it chose, and the progress of a
// multiple nova.
#pragma once

#include <cstdint>
#include <string>

namespace form {

struct NovaState {
    /// Separation value s of a nova pair (at least 1 once a nova or TXmo set it).
    double NovaSeparation = 0;
    /// Divisor of the random kicks of the latest Explode or Shatter nova.
    double NovaKickDivisor = 0;
    /// Caption of the mode option clicked last; empty until the first click.
    std::string NovaModeWord;
    /// Number of the next nova of a multiple nova.
    std::int16_t NovaRound = 1;
    /// Row split off by the first nova of the current multiple nova; 0 while none.
    std::int16_t DominantPlanet = 0;
    /// Row chosen for the new world by the latest nova that looked for one; -2 when none was found.
    std::int16_t NovaChild = -2;
};

}  // namespace form
