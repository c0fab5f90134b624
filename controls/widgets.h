// The control kinds of the window: text boxes, labels, buttons, check boxes,
// option buttons, scroll bars and frames. A value set from code runs its
// handler before the setter returns; setting the same value runs nothing.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "controls/control.h"

namespace controls {

class TextBox : public Control {
  public:
    static constexpr Kind kKind = Kind::TextBox;
    Kind kind() const override { return kKind; }
    using Control::Control;

    const std::string& text() const { return text_; }
    /// Sets the text; a different text runs the change handler.
    void setText(std::string t);
    /// The user typing: a locked box ignores it; a maximum length cuts the text.
    void type(std::string t);
    /// The user (or batch mode) leaving the box: runs the lost-focus handler.
    void leave() { fire(onLostFocus); }
    void doubleClick() { fire(onDoubleClick); }
    /// Code moving the input focus into this box: the view follows. The model
    /// keeps no focus of its own, so the code runs the left box's lost-focus.
    void setFocus() {
        ++focusRequests_;
        touch();
    }
    std::uint64_t focusRequests() const { return focusRequests_; }

    bool locked() const { return locked_; }
    void setLocked(bool l) { set(locked_, l); }
    int maxLength() const { return maxLength_; }  ///< 0 = no limit
    void setMaxLength(int n) { set(maxLength_, n); }

    Handler onChange;
    Handler onLostFocus;
    Handler onDoubleClick;

  private:
    std::string text_;
    bool locked_ = false;
    int maxLength_ = 0;
    std::uint64_t focusRequests_ = 0;
};

class Label : public Control {
  public:
    static constexpr Kind kKind = Kind::Label;
    Kind kind() const override { return kKind; }
    using Control::Control;

    const std::string& caption() const { return caption_; }
    void setCaption(std::string c) { set(caption_, std::move(c)); }
    /// Asks the view to draw the label at once (the model is always current).
    void repaint() { touch(); }
    void click() { fire(onClick); }
    void doubleClick() { fire(onDoubleClick); }

    bool transparent() const { return transparent_; }
    void setTransparent(bool t) { set(transparent_, t); }

    Handler onClick;
    Handler onDoubleClick;

  private:
    std::string caption_;
    bool transparent_ = false;
};

class Button : public Control {
  public:
    static constexpr Kind kKind = Kind::Button;
    Kind kind() const override { return kKind; }
    using Control::Control;

    const std::string& caption() const { return caption_; }
    void setCaption(std::string c) { set(caption_, std::move(c)); }
    /// Pressed from code: runs the click handler at once, enabled or not.
    void press() { fire(onClick); }
    /// Clicked by the user: only an enabled, visible button reacts.
    void click() {
        if (enabled() && visible()) fire(onClick);
    }

    Handler onClick;

  private:
    std::string caption_;
};

class CheckBox : public Control {
  public:
    static constexpr Kind kKind = Kind::CheckBox;
    Kind kind() const override { return kKind; }
    using Control::Control;

    const std::string& caption() const { return caption_; }
    void setCaption(std::string c) { set(caption_, std::move(c)); }
    int value() const { return value_; }
    bool checked() const { return value_ == 1; }
    /// 0 or 1; the click handler runs on every change of the value.
    void setValue(int v);
    void setChecked(bool c) { setValue(c ? 1 : 0); }
    /// The user clicking the box toggles it.
    void click() {
        if (enabled()) setValue(value_ == 1 ? 0 : 1);
    }

    Handler onClick;

  private:
    std::string caption_;
    int value_ = 0;
};

class OptionButton;

/// The option buttons that exclude each other (those of one frame).
class OptionGroup {
  public:
    void add(OptionButton& b) { members_.push_back(&b); }
    const std::vector<OptionButton*>& members() const { return members_; }
    /// Index of the selected member, -1 when none is.
    int selectedIndex() const;

  private:
    std::vector<OptionButton*> members_;
};

class OptionButton : public Control {
  public:
    static constexpr Kind kKind = Kind::OptionButton;
    Kind kind() const override { return kKind; }
    OptionButton(PartList& list, std::string name, OptionGroup& group, int index)
        : Control(list, std::move(name)), group_(&group), index_(index) {
        group.add(*this);
    }

    const std::string& caption() const { return caption_; }
    void setCaption(std::string c) { set(caption_, std::move(c)); }
    bool selected() const { return selected_; }
    int index() const { return index_; }
    /// Selects this option, clears the others of its group and runs the click,
    /// also when it was selected already.
    void select();
    /// Marks the option without running anything (the layout's initial state).
    void setInitiallySelected();
    /// Sets this option's mark alone, running nothing (a saved run restores
    /// every option of a group one by one).
    void setSelectedQuietly(bool s) { setSelectedFlag(s); }
    void click() {
        if (enabled()) select();
    }

    Handler onClick;

  private:
    friend class OptionGroup;
    void setSelectedFlag(bool s) { set(selected_, s); }
    std::string caption_;
    OptionGroup* group_;
    int index_;
    bool selected_ = false;
};

class ScrollBar : public Control {
  public:
    static constexpr Kind kKind = Kind::ScrollBar;
    Kind kind() const override { return kKind; }
    enum class Orientation { Horizontal, Vertical };
    ScrollBar(PartList& list, std::string name, Orientation o = Orientation::Horizontal)
        : Control(list, std::move(name)), orientation_(o) {}

    Orientation orientation() const { return orientation_; }
    int value() const { return value_; }
    int min() const { return min_; }
    int max() const { return max_; }
    int smallStep() const { return small_; }
    int largeStep() const { return large_; }

    /// Clamps into min..max; a changed value runs the change handler.
    void setValue(int v);
    /// Sets the range; a value outside it is clamped silently (no handler).
    void setRange(int min, int max);
    void setMax(int max) { setRange(min_, max); }
    void setSteps(int small, int large) {
        set(small_, small);
        set(large_, large);
    }
    /// The user's arrow and page clicks.
    void stepBy(int delta) { setValue(value_ + delta); }

    Handler onChange;

  private:
    Orientation orientation_;
    int value_ = 0;
    int min_ = 0;
    int max_ = 32767;
    int small_ = 1;
    int large_ = 1;
};

class Frame : public Control {
  public:
    static constexpr Kind kKind = Kind::Frame;
    Kind kind() const override { return kKind; }
    using Control::Control;
    const std::string& caption() const { return caption_; }
    void setCaption(std::string c) { set(caption_, std::move(c)); }

  private:
    std::string caption_;
};

/// A static picture (title image, shapes of the legend): drawn by the view.
class Shape : public Control {
  public:
    static constexpr Kind kKind = Kind::Shape;
    Kind kind() const override { return kKind; }
    using Control::Control;
};

/// A straight line between two points of its parent, in twips, drawn in the
/// fore colour. Its place is the box around the two ends, widened on every
/// side by the line's width, so the view knows where to draw it.
class Line : public Control {
  public:
    static constexpr Kind kKind = Kind::Line;
    Kind kind() const override { return kKind; }
    using Control::Control;

    double x1() const { return x1_; }
    double y1() const { return y1_; }
    double x2() const { return x2_; }
    double y2() const { return y2_; }
    int widthPx() const { return widthPx_; }

    void setEnds(double x1, double y1, double x2, double y2);
    void setFirstEnd(double x1, double y1) { setEnds(x1, y1, x2_, y2_); }
    void setWidthPx(int w);

  private:
    void placeAroundEnds();
    double x1_ = 0, y1_ = 0, x2_ = 0, y2_ = 0;
    int widthPx_ = 1;
};

}  // namespace controls
