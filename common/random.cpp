// The 24-bit linear congruential generator and its reseeding rule.
#include "common/random.h"

#include <bit>

namespace common {

namespace {
constexpr std::uint32_t kMultiplier = 16598013u;
constexpr std::uint32_t kIncrement = 12820163u;
constexpr std::uint32_t kMask = 0xFFFFFFu;
constexpr float kScale = 1.0f / 16777216.0f;  // 2^-24, exact
}  // namespace

float Random::draw() {
    // 64-bit product: 2^24 * 16598013 overflows 32 bits.
    state_ = static_cast<std::uint32_t>(
        (std::uint64_t{state_} * kMultiplier + kIncrement) & kMask);
    // A 24-bit integer times 2^-24 is exact in a float.
    return static_cast<float>(state_) * kScale;
}

void Random::reseed(double seed) {
    const auto bits = std::bit_cast<std::uint64_t>(seed);
    const auto h = static_cast<std::int32_t>(static_cast<std::uint32_t>(bits >> 32));
    // h >> 16 on a negative int is an arithmetic shift in C++20.
    const std::int32_t f = (h & 0xFFFF) ^ (h >> 16);
    const auto low16 = static_cast<std::uint32_t>(f) & 0xFFFFu;
    state_ = (state_ & 0xFFu) | (low16 << 8);
}

}  // namespace common
