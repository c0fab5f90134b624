// The series of a run: a sample every few iterations of how the system
// stands (the counts of what happened, the energy of the attracting bodies,
// the selected world's distance, speed and orbit around the Sun), as CSV
// lines. A sample reads the World between iterations and changes nothing.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "form/world.h"
#include "physics/attractor_energy.h"
#include "physics/sun_orbit.h"

namespace sim {

struct SeriesSample {
    long long iteration = 0;  ///< iterations the run has done
    double seconds = 0;       ///< of the timers' clock since the run started
    int liveBodies = 0;       ///< live rows 0..TopIndex, the Sun included
    form::RunCounts counts;
    std::optional<physics::Energy> energy;
    /// (energy - the first sample's) / |the first sample's|.
    std::optional<double> energyChange;
    int selected = 0;  ///< `Focus`
    std::optional<physics::SunRelative> world;
};

/// The CSV header, units in brackets.
std::string seriesHeader();
/// One CSV line without its line end; missing values are empty fields.
std::string seriesLine(const SeriesSample& s);

/// Takes samples after iteration 0, K, 2K, ... of each run, counting the
/// iterations that ran (a paused pass changes nothing, so it is not one), and
/// starts over, with a new reference for the energy's change, when a new run
/// begins.
class SeriesSampler {
  public:
    /// `every` is K (1 and up).
    explicit SeriesSampler(long long every);
    ~SeriesSampler();
    SeriesSampler(const SeriesSampler&) = delete;
    SeriesSampler& operator=(const SeriesSampler&) = delete;

    /// Between iterations, with the timers' clock in ms: the sample that is
    /// due, if one is (the first at a run's start; nothing before any run).
    std::optional<SeriesSample> poll(const form::World& world, double nowMs);

    long long every() const { return every_; }
    /// From now on every `every` iterations of the run (a multiple of the old
    /// K keeps the samples taken so far on its grid).
    void setEvery(long long every);

    /// Forgets the run: the next poll starts a series at iteration 0.
    void restart(long long every);

    /// The sample of the world as it stands, `iteration` and `seconds` given.
    SeriesSample sample(const form::World& world, long long iteration, double seconds);

  private:
    long long every_;
    bool started_ = false;
    std::uint64_t runStarts_ = 0;
    std::int32_t lastIteration_ = 0;
    long long done_ = 0;
    double startMs_ = 0;
    std::optional<double> reference_;
    std::unique_ptr<physics::Attractors> attractors_;
};

}  // namespace sim
