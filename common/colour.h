// Colours as the program stores and shows them.
#pragma once

#include <cstdint>

namespace common {

struct Rgb {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

/// Components rounded half to even; above 255 counts as 255, below 0 as 0.
Rgb rgbClamped(double r, double g, double b);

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
