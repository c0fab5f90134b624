// The rate between two samples, and its text.
#include "desktop/iteration_rate.h"

#include <cmath>

namespace desktop {

void IterationRate::sample(std::uint64_t iterations, std::int64_t ms) {
    // A rate is made only when a sample came before, time went forward and the count did not fall;
    // otherwise the last rate stays. For example, 1000 and then 3500 iterations, 1000 ms apart,
    // give 2500.
    if (lastIterations_ && ms > lastMs_ && iterations >= *lastIterations_)
        perSecond_ = static_cast<double>(iterations - *lastIterations_) * 1000.0 /
                     static_cast<double>(ms - lastMs_);
    lastIterations_ = iterations;
    lastMs_ = ms;
}

std::string rateText(double perSecond) {
    const double rounded = std::round(perSecond);
    const std::string digits =
        rounded >= 0 && rounded < 1e15 ? std::to_string(static_cast<long long>(rounded)) : "0";
    std::string grouped;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // Puts a space before each group of three digits counted from the right, so "1234567"
        // becomes "1 234 567".
        if (i > 0 && (digits.size() - i) % 3 == 0) grouped += ' ';
        grouped += digits[i];
    }
    return grouped + (grouped == "1" ? " iteration a second" : " iterations a second");
}

}  // namespace desktop
