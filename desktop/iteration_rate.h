// The window's speed: iterations a second over the last second, from samples
// of the iteration count taken on the window's clock. It is shown in the
// window's title and the counter's tool tip only; the run never reads it, as
// it belongs to the machine and not to the run.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace desktop {

class IterationRate {
  public:
    /// `iterations` run in all by `ms` on a clock that only goes forward.
    void sample(std::uint64_t iterations, std::int64_t ms);
    /// Iterations a second between the last two samples; nothing before two
    /// samples, or when no time passed between them.
    std::optional<double> perSecond() const { return perSecond_; }

    /// Samples a second apart.
    static constexpr int kSampleMs = 1000;

  private:
    std::optional<std::uint64_t> lastIterations_;
    std::int64_t lastMs_ = 0;
    std::optional<double> perSecond_;
};

/// "372 114 iterations a second": whole iterations, thousands apart.
std::string rateText(double perSecond);

}  // namespace desktop
