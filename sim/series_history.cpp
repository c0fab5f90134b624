// Keeping the samples, thinning them when full.
#include "sim/series_history.h"

#include <algorithm>

namespace sim {

// The floor of 2 keeps thinning meaningful: with a limit of 1, every add would fill the vector and
// the halving would keep that one sample, so the history could never hold more than one.
SeriesHistory::SeriesHistory(long long firstEvery, std::size_t maxSamples)
    : firstEvery_(firstEvery),
      maxSamples_(std::max<std::size_t>(maxSamples, 2)),
      sampler_(firstEvery) {}

bool SeriesHistory::poll(const form::World& world, double nowMs) {
    const std::optional<SeriesSample> s = sampler_.poll(world, nowMs);
    if (!s) return false;
    add(*s);
    return true;
}

void SeriesHistory::restart() {
    samples_.clear();
    sampler_.restart(firstEvery_);
}

void SeriesHistory::add(const SeriesSample& s) {
    // A sample at iteration 0 marks the start of a new run, so the old run's samples go and the
    // spacing returns to the first one before this sample is kept.
    if (s.iteration == 0) {
        samples_.clear();
        sampler_.setEvery(firstEvery_);
    }
    samples_.push_back(s);
    // Thinning starts as soon as the size reaches the limit, so the vector never holds more than
    // maxSamples_ after add returns.
    if (samples_.size() < maxSamples_) return;
    // Samples 0, 2, 4 ... are those at the multiples of twice the old spacing.
    std::size_t kept = 0;
    for (std::size_t k = 0; k < samples_.size(); k += 2)
        samples_[kept++] = samples_[k];
    samples_.resize(kept);
    sampler_.setEvery(sampler_.every() * 2);
}

std::string SeriesHistory::csv() const {
    std::string text = seriesHeader() + '\n';
    for (const SeriesSample& s : samples_)
        text += seriesLine(s) + '\n';
    return text;
}

}  // namespace sim
