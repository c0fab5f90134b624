// The named parts of a window (every control, and the timers), each put on
// its window's list the moment it is made: the list is the window's order
// and cannot miss a part, since no part can be made without it.
#pragma once

#include <string>
#include <vector>

namespace controls {

/// What a part of the window is. Code that treats the kinds differently
/// switches over this without a default, so that the compiler names every
/// switch a new kind is missing from.
enum class Kind {
    TextBox,
    Label,
    Button,
    CheckBox,
    OptionButton,
    ScrollBar,
    Frame,
    PictureBox,
    Shape,
    Line,
    Timer
};

class Part;

/// The parts of one window in the order they were made.
class PartList {
  public:
    PartList() = default;
    PartList(const PartList&) = delete;
    PartList& operator=(const PartList&) = delete;

    const std::vector<Part*>& parts() const { return parts_; }

  private:
    friend class Part;
    std::vector<Part*> parts_;
};

class Part {
  public:
    Part(PartList& list, std::string name) : name_(std::move(name)) { list.parts_.push_back(this); }
    Part(const Part&) = delete;
    Part& operator=(const Part&) = delete;
    virtual ~Part() = default;

    const std::string& name() const { return name_; }
    virtual Kind kind() const = 0;

  private:
    std::string name_;
};

/// The part as the kind `T`, or null when it is another kind (or null).
template <typename T>
T* as(Part* p) {
    return p && p->kind() == T::kKind ? static_cast<T*>(p) : nullptr;
}
template <typename T>
const T* as(const Part* p) {
    return p && p->kind() == T::kKind ? static_cast<const T*>(p) : nullptr;
}

}  // namespace controls
