// Behaviour of the control kinds: when handlers run and how values are kept in range.
#include "controls/widgets.h"

#include <algorithm>

namespace controls {

void TextBox::setText(std::string t) {
    if (t == text_) return;
    text_ = std::move(t);
    touch();
    fire(onChange);
}

void TextBox::type(std::string t) {
    if (locked_) return;
    if (maxLength_ > 0 && static_cast<int>(t.size()) > maxLength_) t.resize(maxLength_);
    setText(std::move(t));
}

void CheckBox::setValue(int v) {
    v = v != 0 ? 1 : 0;
    if (v == value_) return;
    value_ = v;
    touch();
    fire(onClick);
}

int OptionGroup::selectedIndex() const {
    for (const OptionButton* b : members_)
        if (b->selected()) return b->index();
    return -1;
}

void OptionButton::select() {
    for (OptionButton* b : group_->members())
        if (b != this) b->setSelectedFlag(false);
    setSelectedFlag(true);
    fire(onClick);
}

void OptionButton::setInitiallySelected() {
    for (OptionButton* b : group_->members()) b->setSelectedFlag(b == this);
}

void ScrollBar::setValue(int v) {
    v = std::clamp(v, min_, max_);
    if (v == value_) return;
    value_ = v;
    touch();
    fire(onChange);
}

void ScrollBar::setRange(int min, int max) {
    if (max < min) max = min;
    set(min_, min);
    set(max_, max);
    set(value_, std::clamp(value_, min_, max_));
}

}  // namespace controls
