// Points and outlines in the focus and wide pictures: coordinates in twips,
// handed to a picture as 32-bit floats.
#pragma once

#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "common/colour.h"
#include "controls/canvas.h"

namespace focus {

inline constexpr double kPi = 3.14159265358979;

/// The coordinate a picture receives: the value as a 32-bit float. Anything
/// beyond a billion twips, NaN included, lies far off every picture and is
/// held there, so the later conversions to whole twips stay defined.
inline float coordinate(double v) {
    constexpr double kFar = 1e9;
    if (!(v > -kFar)) return static_cast<float>(-kFar);
    if (v > kFar) return static_cast<float>(kFar);
    return static_cast<float>(v);
}

/// Plots one point at (x, y) twips, which becomes the picture's current
/// position; the pixel is the one holding the point.
inline void plotAt(controls::Canvas& c, double x, double y, common::Rgb colour) {
    const float fx = coordinate(x);
    const float fy = coordinate(y);
    c.plot(static_cast<int>(std::floor(fx)), static_cast<int>(std::floor(fy)), colour);
    c.currentX = fx;
    c.currentY = fy;
}

/// A run of points into one picture, as plotAt would put them one by one,
/// but straight into its pixels; the current position and the change mark
/// follow the last point at finish(). A picture that records its plots (for
/// tests) takes each point through plotAt.
class PointRun {
  public:
    explicit PointRun(controls::Canvas& c)
        : canvas_(c),
          pixels_(c.pixels().data()),
          widthPx_(c.widthPx()),
          heightPx_(c.heightPx()),
          direct_(!c.recording()) {}
    void point(double x, double y, common::Rgb colour) {
        if (!direct_) {
            plotAt(canvas_, x, y, colour);
            return;
        }
        lastX_ = coordinate(x);
        lastY_ = coordinate(y);
        any_ = true;
        // From 0 on, truncation is the floor that plotAt takes.
        if (!(lastX_ >= 0 && lastY_ >= 0)) return;
        const int px = static_cast<int>(lastX_) / controls::Canvas::kTwipsPerPixel;
        const int py = static_cast<int>(lastY_) / controls::Canvas::kTwipsPerPixel;
        if (px >= widthPx_ || py >= heightPx_) return;
        pixels_[static_cast<std::size_t>(py) * widthPx_ + px] = common::packRgb(colour);
    }
    /// Whether every point within |r| of (x, y) lies more than a twip off the
    /// picture, so that none can reach a pixel: a point's value lies between the
    /// rounded x - |r| and x + |r|, and rounding it to a float cannot cross the
    /// margin (a whole number of twips, exact as a float). NaN never misses.
    bool missesAll(double x, double y, double r) const {
        if (!direct_) return false;
        const double reach = std::abs(r);
        const double endX = widthPx_ * controls::Canvas::kTwipsPerPixel + 1.0;
        const double endY = heightPx_ * controls::Canvas::kTwipsPerPixel + 1.0;
        return x + reach < -1 || x - reach >= endX || y + reach < -1 || y - reach >= endY;
    }
    void finish() {
        if (!any_) return;
        canvas_.currentX = lastX_;
        canvas_.currentY = lastY_;
        canvas_.touch();
        any_ = false;
    }

  private:
    controls::Canvas& canvas_;
    std::uint32_t* pixels_;
    int widthPx_;
    int heightPx_;
    bool direct_;
    bool any_ = false;
    float lastX_ = 0;
    float lastY_ = 0;
};

/// The angles of an outline of n points: a = 0, then a + 2 pi / n, summed
/// point by point, while a <= 2.3 pi, so an outline runs about 15 % further
/// than one turn.
struct OutlineAngles {
    std::vector<double> cosA;
    std::vector<double> sinA;
};
const OutlineAngles& outlineAngles(int n);

/// One picture and the centre of an outline in it.
struct OutlineCentre {
    controls::Canvas& canvas;
    double x;
    double y;
};

/// An outline of n points with radius r around each centre, the pictures
/// taking their point of each angle in the order given.
void drawOutline(std::initializer_list<OutlineCentre> centres, int n, double r, common::Rgb colour);

/// Four points `d` twips right of, left of, below and above (x, y).
inline void plotCross(controls::Canvas& c, double x, double y, double d, common::Rgb colour) {
    plotAt(c, x + d, y, colour);
    plotAt(c, x - d, y, colour);
    plotAt(c, x, y + d, colour);
    plotAt(c, x, y - d, colour);
}

}  // namespace focus
