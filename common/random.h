// The program's one random generator: a 24-bit linear congruential state whose
// draws decide every generated body, name, debris point and crater place.
#pragma once

#include <cstdint>

namespace common {

class Random {
public:
    static constexpr std::uint32_t kStartState = 327680;

    /// Replaces the state by (state * 16598013 + 12820163) mod 2^24 and returns
    /// state / 2^24 as a 32-bit float in [0, 1).
    float draw();

    /// Replaces bits 8..23 of the state by a 16-bit fold of the upper half of
    /// `seed`'s IEEE representation; bits 0..7 keep their value.
    void reseed(double seed);

    std::uint32_t state() const { return state_; }
    void setState(std::uint32_t state) { state_ = state & 0xFFFFFFu; }

private:
    std::uint32_t state_ = kStartState;
};

}  // namespace common
