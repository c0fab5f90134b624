// Fuzz target: the number readers and writers. Any text reads as a finite
// number; a number written out reads back to itself (shortest form) or to
// within the 15 digits the general form keeps.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "common/numbers.h"
#include "common/text_format.h"

namespace {

void check(bool ok) {
    if (!ok) std::abort();
}

void roundTrip(double x) {
    if (!std::isfinite(x)) return;
    const double back = common::val(common::shortestText(x));
    check(back == x || (x == 0 && back == 0));
    const auto whole = common::wholeTextAsNumber(common::shortestText(x));
    check(whole && (*whole == x || (x == 0 && *whole == 0)));
    const double general = common::val(common::numToText(x));
    check(std::isfinite(general) && std::fabs(general - x) <= std::fabs(x) * 1e-14);
    check(common::val(common::withLeadingBlank(x)) == general);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const double v = common::val(text);
    check(std::isfinite(v));
    roundTrip(v);
    if (const auto w = common::wholeTextAsNumber(text)) {
        check(std::isfinite(*w));
        roundTrip(*w);
    }
    // The first eight bytes as a double reach every bit pattern, NaN and Inf included.
    if (size >= sizeof(double)) {
        double x = 0;
        std::memcpy(&x, data, sizeof x);
        roundTrip(x);
        (void)common::numToText(x);
        (void)common::formatPicture(x, "0000.000");
    }
    return 0;
}
