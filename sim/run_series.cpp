// Taking the samples of a run and writing them as CSV.
#include "sim/run_series.h"

#include <cmath>

#include "common/text_format.h"

namespace sim {

namespace {

// Always writes the separator, so every line has the header's 18 columns. A missing, NaN or
// infinite value leaves its field empty.
void add(std::string& line, std::optional<double> x) {
    line += ',';
    if (x && std::isfinite(*x)) line += common::shortestText(*x);
}

}  // namespace

// The column order must match the order of writes in `seriesLine`.
std::string seriesHeader() {
    return "iteration,time [s],live bodies,mergers,escapes,novas,launches,"
           "kinetic energy [Msun pu^2/tu^2],potential energy [Msun pu^2/tu^2],"
           "energy [Msun pu^2/tu^2],energy change [relative],selected row,"
           "distance from Sun [pu],speed [pu/tu],semi-major axis [pu],eccentricity,"
           "inclination [deg],period [iterations]";
}

// The count fields are always present. Energy fields are empty when there is no energy. The
// distance and speed are empty without a Sun-relative state, and the four orbit fields are empty
// without an orbit.
std::string seriesLine(const SeriesSample& s) {
    std::string line = std::to_string(s.iteration);
    add(line, s.seconds);
    for (long long n : {static_cast<long long>(s.liveBodies), s.counts.mergers, s.counts.escapes,
                        s.counts.novas, s.counts.launches})
        line += ',' + std::to_string(n);
    add(line, s.energy ? std::optional(s.energy->kinetic) : std::nullopt);
    add(line, s.energy ? std::optional(s.energy->potential) : std::nullopt);
    add(line, s.energy ? std::optional(s.energy->total) : std::nullopt);
    add(line, s.energyChange);
    line += ',' + std::to_string(s.selected);
    const auto& w = s.world;
    const auto& o = w ? w->orbit : std::nullopt;
    add(line, w ? std::optional(w->distance) : std::nullopt);
    add(line, w ? std::optional(w->speed) : std::nullopt);
    add(line, o ? std::optional(o->semiMajorAxis) : std::nullopt);
    add(line, o ? std::optional(o->eccentricity) : std::nullopt);
    add(line, o ? std::optional(o->inclinationDeg) : std::nullopt);
    add(line, o ? std::optional(o->periodIterations) : std::nullopt);
    return line;
}

// K below 1 becomes 1, so `done_ % every_` in `poll` never divides by zero or a negative number.
SeriesSampler::SeriesSampler(long long every)
    : every_(every < 1 ? 1 : every), attractors_(std::make_unique<physics::Attractors>()) {}

SeriesSampler::~SeriesSampler() = default;

void SeriesSampler::setEvery(long long every) {
    every_ = every < 1 ? 1 : every;
}

// Clearing `started_` makes the next `poll` take the iteration-0 sample and a new energy
// reference, even within the same run.
void SeriesSampler::restart(long long every) {
    setEvery(every);
    started_ = false;
}

// The attractor set is refilled into the one buffer owned by the sampler, then used for both the
// energy and the Sun-relative state.
SeriesSample SeriesSampler::sample(const form::World& world, long long iteration, double seconds) {
    const auto& t = world.table;
    const auto& run = world.run;
    physics::collectAttractors(t, run, *attractors_);
    SeriesSample s;
    s.iteration = iteration;
    s.seconds = seconds;
    // A negative `TopIndex` leaves no rows to count.
    const int top = run.TopIndex < 0 ? -1 : physics::clampRow(run.TopIndex);
    for (int i = 0; i <= top; ++i)
        s.liveBodies += t.Dead[i] == 0 ? 1 : 0;
    s.counts = world.counts;
    s.energy = physics::attractorEnergy(t, run, *attractors_);
    // The first sample with an energy becomes the reference. For example, with a reference of -2
    // and a total of -1.9, the change is (-1.9 + 2) / 2 = 0.05. A zero reference leaves the change
    // empty.
    if (s.energy && !reference_) reference_ = s.energy->total;
    if (s.energy && reference_ && *reference_ != 0)
        s.energyChange = (s.energy->total - *reference_) / std::fabs(*reference_);
    s.selected = run.Focus;
    s.world = physics::relativeToSun(t, run, *attractors_, run.Focus);
    return s;
}

// A new run is recognised by a change in `world.runStarts`, which `go` increments.
std::optional<SeriesSample> SeriesSampler::poll(const form::World& world, double nowMs) {
    if (!world.running) return std::nullopt;
    if (!started_ || world.runStarts != runStarts_) {
        started_ = true;
        runStarts_ = world.runStarts;
        lastIteration_ = world.run.Iteration;
        done_ = 0;
        startMs_ = nowMs;
        reference_.reset();
        return sample(world, 0, 0);
    }
    // An unchanged iteration, such as a pass held by the pause, is not counted. Each poll that
    // sees a different iteration counts as exactly one.
    if (world.run.Iteration == lastIteration_) return std::nullopt;
    lastIteration_ = world.run.Iteration;
    ++done_;
    // With K = 3, samples are taken at done = 3, 6, 9 and so on; their time is measured from the
    // run's first poll.
    if (done_ % every_ != 0) return std::nullopt;
    return sample(world, done_, (nowMs - startMs_) / 1000);
}

}  // namespace sim
