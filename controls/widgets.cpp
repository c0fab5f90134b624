// Behaviour of the control kinds: when handlers run and how values are kept in range.
#include "controls/widgets.h"

#include <algorithm>
#include <cmath>

namespace controls {

// The text is stored before touch() and the handler run, so onChange already reads the new text;
// an equal text returns early and runs neither.
void TextBox::setText(std::string t) {
    if (t == text_) return;
    text_ = std::move(t);
    touch();
    fire(onChange);
}

void TextBox::type(std::string t) {
    if (locked_) return;
    // The limit counts the bytes of the std::string, and 0 or less means no limit: with a limit of
    // 5, typing "abcdefg" sets "abcde". setText then decides whether anything changed.
    if (maxLength_ > 0 && static_cast<int>(t.size()) > maxLength_) t.resize(maxLength_);
    setText(std::move(t));
}

void CheckBox::setValue(int v) {
    // Any nonzero value counts as checked: setValue(7) stores 1, and on a box already at 1 it runs
    // nothing.
    v = v != 0 ? 1 : 0;
    if (v == value_) return;
    value_ = v;
    touch();
    fire(onClick);
}

int OptionGroup::selectedIndex() const {
    // Returns the first selected member's own index, not its position in members_.
    for (const OptionButton* b : members_)
        if (b->selected()) return b->index();
    return -1;
}

void OptionButton::select() {
    // The other members are cleared through setSelectedFlag, which changes marks only, so none of
    // their click handlers run.
    for (OptionButton* b : group_->members())
        if (b != this) b->setSelectedFlag(false);
    setSelectedFlag(true);
    fire(onClick);
}

void OptionButton::setInitiallySelected() {
    // Like select() but runs no click; unlike setSelectedQuietly it also clears every other
    // member.
    for (OptionButton* b : group_->members())
        b->setSelectedFlag(b == this);
}

void ScrollBar::setValue(int v) {
    // Clamping comes first, so setValue(40000) on the default 0..32767 range stores 32767, and a
    // second such call runs nothing.
    v = std::clamp(v, min_, max_);
    if (v == value_) return;
    value_ = v;
    touch();
    fire(onChange);
}

void ScrollBar::setRange(int min, int max) {
    // An inverted range collapses onto min: setRange(10, 5) gives 10..10 and moves the value to 10
    // without running onChange.
    if (max < min) max = min;
    set(min_, min);
    set(max_, max);
    set(value_, std::clamp(value_, min_, max_));
}

void Line::setEnds(double x1, double y1, double x2, double y2) {
    set(x1_, x1);
    set(y1_, y1);
    set(x2_, x2);
    set(y2_, y2);
    // The place is rebuilt only after all four ends are stored, so it never mixes old and new
    // ends.
    placeAroundEnds();
}

void Line::setWidthPx(int w) {
    set(widthPx_, std::max(w, 1));
    placeAroundEnds();
}

void Line::placeAroundEnds() {
    // Ends far outside any window still give a place that fits its integers.
    auto twips = [](double v) { return std::isnan(v) ? 0.0 : std::clamp(v, -1.0e8, 1.0e8); };
    // Padding is 15 twips for each pixel of width. For example, ends (100,200) and (300,50) at
    // width 2 give pad 30, left 70, top 20, width 260 and height 210.
    const double pad = 15.0 * widthPx_;
    const double left = std::floor(twips(std::min(x1_, x2_)) - pad);
    const double top = std::floor(twips(std::min(y1_, y2_)) - pad);
    const double right = std::ceil(twips(std::max(x1_, x2_)) + pad);
    const double bottom = std::ceil(twips(std::max(y1_, y2_)) + pad);
    setPlace(static_cast<int>(left), static_cast<int>(top), static_cast<int>(right - left),
             static_cast<int>(bottom - top));
}

}  // namespace controls
