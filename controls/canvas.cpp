// Pixel buffer, clearing and text output of a drawing surface.
#include "controls/canvas.h"

#include <algorithm>

#include "controls/line_height.h"

namespace controls {

// The sizes start at zero and resize() sets them; back_ has to be set here first, because resize()
// fills the new buffer with it.
Canvas::Canvas(int widthTwips, int heightTwips, Rgb back)
    : widthTwips_(0), heightTwips_(0), widthPx_(0), heightPx_(0), back_(back) {
    resize(widthTwips, heightTwips);
}

void Canvas::resize(int widthTwips, int heightTwips) {
    widthTwips_ = std::max(0, widthTwips);
    heightTwips_ = std::max(0, heightTwips);
    // Rounds up so that a partial pixel still gets a cell: 100 twips gives (100 + 14) / 15 = 7
    // pixels. A negative size was raised to 0 above and gives an empty buffer.
    widthPx_ = (widthTwips_ + kTwipsPerPixel - 1) / kTwipsPerPixel;
    heightPx_ = (heightTwips_ + kTwipsPerPixel - 1) / kTwipsPerPixel;
    pixels_.assign(static_cast<std::size_t>(widthPx_) * heightPx_, packRgb(back_));
    ++revision_;
}

void Canvas::clear() {
    // Keeps the size and uses the current back colour, which setBackColour() may have changed
    // since the last resize.
    std::fill(pixels_.begin(), pixels_.end(), packRgb(back_));
    currentX = 0;
    currentY = 0;
    ++clears_;
    ++revision_;
}

void Canvas::print(std::string_view text) {
    // The position is truncated toward zero. Without a painter nothing is drawn, but the pen still
    // moves down one line.
    const int x = static_cast<int>(currentX);
    const int y = static_cast<int>(currentY);
    if (painter_) painter_->drawText(*this, x, y, text, font, foreColour);
    currentY += lineHeightTwips(font);
    currentX = 0;
    ++revision_;
}

Rgb Canvas::pixelAt(int px, int py) const {
    // Any point off the buffer reads as the back colour.
    if (px < 0 || py < 0 || px >= widthPx_ || py >= heightPx_) return back_;
    const std::uint32_t v = pixels_[static_cast<std::size_t>(py) * widthPx_ + px];
    return Rgb{static_cast<std::uint8_t>(v >> 16), static_cast<std::uint8_t>(v >> 8),
               static_cast<std::uint8_t>(v)};
}

}  // namespace controls
