// Text on the program's canvases through Qt: a QPainter on an image that wraps
// the canvas's own pixel buffer.
#pragma once

#include "controls/canvas.h"

namespace desktop {

class QtTextPainter : public controls::TextPainter {
  public:
    void drawText(controls::Canvas& canvas, int xTwips, int yTwips, std::string_view text,
                  const controls::Font& font, common::Rgb colour) override;
};

}  // namespace desktop
