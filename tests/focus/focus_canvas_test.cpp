// Outlines drawn straight into a picture's pixels put the same pixels and the
// same current position there as their points plotted one by one, wherever the
// outline lies: on the picture, across an edge, just off it or far away.
#include "focus/focus_canvas.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using controls::Canvas;

constexpr common::Rgb kRed{255, 0, 0};
// 20 by 10 pixels.
constexpr int kWidth = 300;
constexpr int kHeight = 150;

TEST(Outlines, PutThePixelsAndPositionOfTheirPointsOneByOne) {
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    constexpr double kInf = std::numeric_limits<double>::infinity();
    const struct {
        double x, y, r;
    } cases[] = {
        {150, 75, 40},              // inside
        {150, 75, 400},             // around the whole picture
        {-30, 75, 40},              // across the left edge
        {-39.5, 75, 40},            // reaching half a twip into it
        {-40.5, 75, 40},            // half a twip left of it
        {-1e-300, 75, 0},           // a hair left: as a float -0, on the picture
        {-41, 75, 40},              // a twip left
        {-41.5, 75, 40},            // beyond the margin
        {kWidth + 39.7, 75, 40},    // in the last column
        {kWidth + 40, 75, 40},      // touching the right end
        {kWidth + 41, 75, 40},      // a twip beyond it
        {kWidth + 41.5, 75, 40},    //
        {150, -39.5, 40},           // above
        {150, -41.5, 40},           //
        {150, kHeight + 40.5, 40},  // below
        {150, kHeight + 41.5, 40},  //
        {1e12, 75, 40},             // far off, held at a billion twips
        {-1e12, -1e12, 1e12},       // far off with a huge radius reaching back
        {150, 75, -40},             // negative radius
        {-100, -100, 0},            // no radius
        {kNaN, 75, 40},             //
        {150, 75, kNaN},            //
        {-kInf, 75, 40},            //
        {150, 75, kInf},            //
    };
    for (const int n : {25, 200}) {
        const focus::OutlineAngles& angles = focus::outlineAngles(n);
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message()
                         << n << " points at (" << c.x << ", " << c.y << ") radius " << c.r);
            Canvas drawn(kWidth, kHeight, common::Rgb{0, 0, 0});
            Canvas plotted(kWidth, kHeight, common::Rgb{0, 0, 0});
            focus::drawOutline({{drawn, c.x, c.y}}, n, c.r, kRed);
            for (std::size_t k = 0; k < angles.cosA.size(); ++k)
                focus::plotAt(plotted, c.x + angles.cosA[k] * c.r, c.y + angles.sinA[k] * c.r,
                              kRed);
            EXPECT_EQ(drawn.pixels(), plotted.pixels());
            EXPECT_EQ(drawn.currentX, plotted.currentX);
            EXPECT_EQ(drawn.currentY, plotted.currentY);
        }
    }
}

}  // namespace
