// What the gravity pass learns for the collision pass that follows it: which
// attractors came close enough to a receiver that they may touch it.
#pragma once

#include <array>

#include "physics/body_table.h"

namespace physics {

struct ContactHints {
    /// For rows 0..min(AttractorTop, TopIndex): 1 when some receiver of the
    /// gravity pass may touch the row; the Sun as a partner is not covered.
    std::array<char, kRows> mayTouch{};
    /// False until a gravity pass has filled them. They hold only while no
    /// position, radius or `Dead` changes between that pass and the next use.
    bool valid = false;
    /// The highest row covered (min(AttractorTop, TopIndex) of that pass).
    int coveredTop = -1;
};

}  // namespace physics
