// Colours as the program stores and shows them.
#pragma once

#include <cmath>
#include <cstdint>

#include "common/numbers.h"

namespace common {

struct Rgb {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

namespace detail {
inline std::uint8_t component(double v) {
    if (std::isnan(v) || v <= 0) return 0;
    if (v >= 255) return 255;
    return static_cast<std::uint8_t>(nearestInRange(v));
}
}  // namespace detail

/// Components rounded half to even; above 255 counts as 255, below 0 as 0.
/// Inline: every body point of every iteration takes its colour this way.
inline Rgb rgbClamped(double r, double g, double b) {
    return Rgb{detail::component(r), detail::component(g), detail::component(b)};
}

/// A layout colour written &H00BBGGRR.
constexpr Rgb fromBgr(std::uint32_t bgr) {
    return Rgb{static_cast<std::uint8_t>(bgr & 0xFF), static_cast<std::uint8_t>((bgr >> 8) & 0xFF),
               static_cast<std::uint8_t>((bgr >> 16) & 0xFF)};
}

/// Packed 0x00RRGGBB, the pixel format of the canvases.
constexpr std::uint32_t packRgb(Rgb c) {
    return (std::uint32_t{c.r} << 16) | (std::uint32_t{c.g} << 8) | std::uint32_t{c.b};
}

}  // namespace common
