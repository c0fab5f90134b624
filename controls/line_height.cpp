// The line advance of a printed text, from the font's size alone.
#include "controls/line_height.h"

#include <cmath>
#include <cstdint>

#include "controls/canvas.h"

namespace controls {

namespace {

// The faces the window prefers (DejaVu Sans, Serif and Sans Mono) all reach
// 1901 units above the baseline and 483 below it, of 2048 to the em.
constexpr std::int64_t kUnitsPerEm = 2048;
constexpr std::int64_t kAscender = 1901;
constexpr std::int64_t kDescender = 483;
// A larger pixel size no font engine draws; it only keeps the sums in range.
constexpr std::int64_t kLargestPixelSize = 65535;

/// The window's pixel size for a font of `points`, at 96 dots per inch.
std::int64_t pixelSize(double points) {
    const double pixels = points * 96.0 / 72.0;
    if (!(pixels >= 1)) return 1;  // also a size that is not a number
    if (pixels >= static_cast<double>(kLargestPixelSize)) return kLargestPixelSize;
    return std::lround(pixels);
}

/// `units` of the em at `pixels` to the em, in whole pixels, reckoned as a
/// TrueType rasteriser does: a 16.16 scale, 26.6 pixels, then rounded. This
/// gives the line heights the window's fonts have always given the program.
std::int64_t scaledPixels(std::int64_t units, std::int64_t pixels) {
    const std::int64_t scale = (pixels * 64 * 65536 + kUnitsPerEm / 2) / kUnitsPerEm;
    const std::int64_t in26Dot6 = (units * scale + 0x8000) >> 16;
    return (in26Dot6 + 32) >> 6;
}

}  // namespace

int lineHeightTwips(const Font& font) {
    const std::int64_t pixels = pixelSize(font.size);
    return static_cast<int>(scaledPixels(kAscender, pixels) + scaledPixels(kDescender, pixels)) *
           Canvas::kTwipsPerPixel;
}

}  // namespace controls
