// A run's series kept for showing: the samples so far, at most a fixed
// number of them. When it is full every other sample goes and the samples
// come half as often, so the whole run stays in view in bounded memory.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "sim/run_series.h"

namespace sim {

class SeriesHistory {
  public:
    /// A sample every `firstEvery` iterations while fewer than `maxSamples` are kept.
    SeriesHistory(long long firstEvery, std::size_t maxSamples);

    /// Between iterations (see SeriesSampler::poll); true when a sample was
    /// added. A new run starts the series over.
    bool poll(const form::World& world, double nowMs);
    /// Forgets every sample; the next poll starts at iteration 0.
    void restart();

    const std::vector<SeriesSample>& samples() const { return samples_; }
    long long every() const { return sampler_.every(); }
    /// The header and one line per sample.
    std::string csv() const;

  private:
    void add(const SeriesSample& s);

    long long firstEvery_;
    std::size_t maxSamples_;
    SeriesSampler sampler_;
    std::vector<SeriesSample> samples_;
};

}  // namespace sim
