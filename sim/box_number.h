// The leading number of a box that the main loop reads every iteration,
// parsed again only when the box has changed.
#pragma once

#include <cstdint>

#include "common/numbers.h"
#include "controls/widgets.h"

namespace sim {

class BoxNumber {
  public:
    explicit BoxNumber(const controls::TextBox& box) : box_(box) {}

    double value() {
        if (box_.revision() != seen_) {
            seen_ = box_.revision();
            value_ = common::val(box_.text());
        }
        return value_;
    }

  private:
    const controls::TextBox& box_;
    std::uint64_t seen_ = ~std::uint64_t{0};
    double value_ = 0;
};

}  // namespace sim
