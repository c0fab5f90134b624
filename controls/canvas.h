// A drawing surface: the window's own surface and every picture area. Pixels
// are kept in a buffer (one pixel per 15 twips) that the view only shows.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "controls/control.h"

namespace controls {

class Canvas;

/// Rasterises text onto a canvas: Qt's fonts in the program, a recorder in tests.
/// Only the picture comes from it; how far a line moves the pen is the
/// program's own (controls/line_height.h).
class TextPainter {
  public:
    virtual ~TextPainter() = default;
    /// Draws `text` with its top left corner at (xTwips, yTwips).
    virtual void drawText(Canvas& canvas, int xTwips, int yTwips, std::string_view text,
                          const Font& font, Rgb colour) = 0;
};

/// Remembers what was printed where; draws nothing.
class RecordingPainter : public TextPainter {
  public:
    struct Print {
        int x;
        int y;
        std::string text;
        Font font;
        Rgb colour;
    };
    void drawText(Canvas&, int x, int y, std::string_view text, const Font& font,
                  Rgb colour) override {
        prints.push_back({x, y, std::string(text), font, colour});
    }
    std::vector<Print> prints;
};

class Canvas {
  public:
    static constexpr int kTwipsPerPixel = 15;

    Canvas(int widthTwips, int heightTwips, Rgb back);

    int widthTwips() const { return widthTwips_; }
    int heightTwips() const { return heightTwips_; }
    int widthPx() const { return widthPx_; }
    int heightPx() const { return heightPx_; }
    /// Resizes and clears (the layout sets sizes once at start).
    void resize(int widthTwips, int heightTwips);

    Rgb backColour() const { return back_; }
    void setBackColour(Rgb c) { back_ = c; }

    /// A single dot at (x, y) twips that becomes the current position (a
    /// label printed next starts there); points off the buffer are not drawn.
    void plot(int xTwips, int yTwips, Rgb colour) {
        currentX = xTwips;
        currentY = yTwips;
        if (recording_) plots_.push_back({xTwips, yTwips, colour});
        if (xTwips < 0 || yTwips < 0) return;
        const int px = xTwips / kTwipsPerPixel;
        const int py = yTwips / kTwipsPerPixel;
        if (px >= widthPx_ || py >= heightPx_) return;
        pixels_[static_cast<std::size_t>(py) * widthPx_ + px] = packRgb(colour);
        ++revision_;
    }
    /// Fills with the back colour and returns the print position to the top left.
    void clear();

    /// Prints at the current position in the current font and fore colour, then
    /// moves to the start of the next line (the text ends with a line end).
    void print(std::string_view text);
    double currentX = 0;
    double currentY = 0;
    Font font;
    Rgb foreColour{255, 255, 255};
    void setPainter(TextPainter* p) { painter_ = p; }

    /// 0x00RRGGBB, row by row.
    const std::vector<std::uint32_t>& pixels() const { return pixels_; }
    std::vector<std::uint32_t>& pixels() { return pixels_; }
    Rgb pixelAt(int px, int py) const;
    std::uint64_t revision() const { return revision_; }
    void touch() { ++revision_; }

    /// Recording of plots for tests: every plot call, inside the buffer or not.
    struct Plot {
        int x;
        int y;
        Rgb colour;
        friend bool operator==(const Plot&, const Plot&) = default;
    };
    void setRecording(bool on) {
        recording_ = on;
        plots_.clear();
    }
    bool recording() const { return recording_; }
    const std::vector<Plot>& plots() const { return plots_; }
    void clearRecording() { plots_.clear(); }
    /// Number of clear() calls, for tests.
    int clearCount() const { return clears_; }

  private:
    int widthTwips_;
    int heightTwips_;
    int widthPx_;
    int heightPx_;
    Rgb back_;
    std::vector<std::uint32_t> pixels_;
    TextPainter* painter_ = nullptr;
    std::uint64_t revision_ = 0;
    bool recording_ = false;
    std::vector<Plot> plots_;
    int clears_ = 0;
};

/// A picture area: a control that owns a canvas of its own size.
class PictureBox : public Control {
  public:
    static constexpr Kind kKind = Kind::PictureBox;
    Kind kind() const override { return kKind; }
    PictureBox(PartList& list, std::string name)
        : Control(list, std::move(name)), canvas(0, 0, Rgb{0, 0, 0}) {}
    /// Places the control and sizes its canvas to match.
    void layout(int left, int top, int width, int height, Rgb back) {
        setPlace(left, top, width, height);
        setBackColour(back);
        canvas.setBackColour(back);
        canvas.resize(width, height);
    }
    Handler onClick;
    Handler onDoubleClick;
    void click() { fire(onClick); }
    Canvas canvas;
};

}  // namespace controls
