// Numbered controls that share one handler, such as the scenario buttons Cdp(0..11).
#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <string>

#include "controls/part.h"
#include "controls/widgets.h"

namespace form {

template <typename T, std::size_t N>
class ControlArray {
  public:
    /// Elements "Base(0)" .. "Base(N-1)", put on `list` in that order.
    ControlArray(controls::PartList& list, const std::string& base) {
        for (std::size_t i = 0; i < N; ++i)
            items_[i] = std::make_unique<T>(list, nameOf(base, i));
    }
    /// Option buttons of one group, element i at index i.
    ControlArray(controls::PartList& list, const std::string& base, controls::OptionGroup& group) {
        for (std::size_t i = 0; i < N; ++i)
            items_[i] = std::make_unique<T>(list, nameOf(base, i), group, static_cast<int>(i));
    }

    T& operator[](std::size_t i) { return *items_[i]; }
    const T& operator[](std::size_t i) const { return *items_[i]; }
    static constexpr std::size_t size() { return N; }

  private:
    static std::string nameOf(const std::string& base, std::size_t i) {
        return base + "(" + std::to_string(i) + ")";
    }
    std::array<std::unique_ptr<T>, N> items_;
};

}  // namespace form
