// The headless control model: every button, box, label and bar of the window
// as plain data with handlers. Qt only shows these; the program's rules are
// written against them.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "common/colour.h"
#include "controls/part.h"

namespace controls {

using common::Rgb;
using Handler = std::function<void()>;

struct Font {
    std::string family = "MS Sans Serif";
    double size = 8.25;  ///< points
    bool bold = false;
    friend bool operator==(const Font&, const Font&) = default;
};

/// Place and size in twips (15 twips per pixel), relative to the parent frame
/// or picture (or to the window when there is none).
struct Place {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    friend bool operator==(const Place&, const Place&) = default;
};

/// A control of the window: a part with a place, colours, a font and a tool tip.
class Control : public Part {
  public:
    Control(PartList& list, std::string name) : Part(list, std::move(name)) {}

    const Place& place() const { return place_; }
    void setPlace(int left, int top, int width, int height) {
        set(place_, Place{left, top, width, height});
    }
    void move(int left, int top) { set(place_, Place{left, top, place_.width, place_.height}); }

    /// The frame or picture this control sits in; null for the window itself.
    Control* parent() const { return parent_; }
    void setParent(Control* parent) { set(parent_, parent); }

    bool visible() const { return visible_; }
    void setVisible(bool v) { set(visible_, v); }
    bool enabled() const { return enabled_; }
    void setEnabled(bool e) { set(enabled_, e); }

    const std::string& toolTip() const { return toolTip_; }
    void setToolTip(std::string t) { set(toolTip_, std::move(t)); }

    Rgb foreColour() const { return fore_; }
    void setForeColour(Rgb c) { set(fore_, c); }
    Rgb backColour() const { return back_; }
    void setBackColour(Rgb c) { set(back_, c); }

    const Font& font() const { return font_; }
    void setFont(Font f) { set(font_, std::move(f)); }
    void setFontSize(double points) {
        Font f = font_;
        f.size = points;
        setFont(std::move(f));
    }

    /// Bumped on every property change, so a view redraws only what changed.
    std::uint64_t revision() const { return revision_; }

  protected:
    void touch() { ++revision_; }
    template <typename T, typename U>
    void set(T& field, U&& value) {
        if (field == value) return;
        field = std::forward<U>(value);
        touch();
    }

  private:
    Place place_;
    Control* parent_ = nullptr;
    bool visible_ = true;
    bool enabled_ = true;
    std::string toolTip_;
    Rgb fore_{0, 0, 0};
    Rgb back_{255, 255, 255};
    Font font_;
    std::uint64_t revision_ = 0;
};

/// Runs a handler if one is set.
inline void fire(const Handler& h) {
    if (h) h();
}

}  // namespace controls
