// Clamping of computed colour components into 0..255.
#include "common/colour.h"

#include <cmath>

#include "common/numbers.h"

namespace common {

namespace {
std::uint8_t component(double v) {
    if (std::isnan(v) || v <= 0) return 0;
    if (v >= 255) return 255;
    return static_cast<std::uint8_t>(roundHalfEven(v));
}
}  // namespace

Rgb rgbClamped(double r, double g, double b) { return Rgb{component(r), component(g), component(b)}; }

}  // namespace common
