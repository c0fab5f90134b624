// Colour components: rounding, clamping and the layout's &H00BBGGRR form.
#include "common/colour.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using common::Rgb;

// Exact halves go to the even neighbour (0.5→0, 1.5→2, 2.5→2, 254.5→254). Values outside 0–255
// clamp, and NaN becomes 0.
TEST(Colour, ComponentsRoundHalfEvenAndClamp) {
    const struct {
        double r, g, b;
        Rgb expected;
    } cases[] = {
        {0, 128, 255, {0, 128, 255}},
        {0.5, 1.5, 2.5, {0, 2, 2}},
        {254.5, 255.5, 300, {254, 255, 255}},
        {-1, -0.4, 1e300, {0, 0, 255}},
        {std::numeric_limits<double>::quiet_NaN(), 100.4, 100.6, {0, 100, 101}},
    };
    for (const auto& c : cases) EXPECT_EQ(common::rgbClamped(c.r, c.g, c.b), c.expected);
}

TEST(Colour, LayoutColoursAreBlueGreenRed) {
    // The low byte is red, the next green and the third blue, so 0x00C0FFFF is red FF, green FF,
    // blue C0 (192). packRgb puts red highest instead.
    EXPECT_EQ(common::fromBgr(0x00C0FFFF), (Rgb{255, 255, 192}));
    EXPECT_EQ(common::fromBgr(0x000000FF), (Rgb{255, 0, 0}));
    EXPECT_EQ(common::fromBgr(0x00100000), (Rgb{0, 0, 16}));
    EXPECT_EQ(common::packRgb(Rgb{1, 2, 3}), 0x010203u);
}

}  // namespace
