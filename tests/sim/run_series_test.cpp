// The run's series: when the sampler takes its samples, how a new run starts
// it over, and the CSV form of a sample.
#include "sim/run_series.h"
#include "sim/series_history.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/csv_fields.h"
#include "tests/sim/sim_world.h"

namespace {

using testsupport::csvFields;

using simtest::SimWorld;

struct Running : SimWorld {
    Running() {
        body(2, "Sol", 1.0, 0, -1152);
        body(3, "Rock", 1e-6, 100, -1152);
        world->table.VelY[3] = 1;
        world->run.AttractorTop = 27;
        world->run.GravStrength = 10;
        world->run.Focus = 3;
        world->running = true;
        world->runStarts = 1;
    }
    /// What the main loop leaves of an iteration that ran.
    void iterate() { ++world->run.Iteration; }
};

TEST(RunSeries, SamplesAtTheStartAndEveryKIterationsThatRan) {
    Running r;
    sim::SeriesSampler sampler(3);
    std::vector<long long> at;
    std::vector<double> seconds;
    double ms = 5000;
    auto poll = [&] {
        if (auto s = sampler.poll(*r.world, ms)) {
            at.push_back(s->iteration);
            seconds.push_back(s->seconds);
        }
    };
    poll();
    for (int n = 1; n <= 7; ++n) {
        r.iterate();
        ms += 250;
        poll();
        // A pass that ran no iteration (paused) is not one.
        poll();
    }
    EXPECT_EQ(at, (std::vector<long long>{0, 3, 6}));
    EXPECT_EQ(seconds, (std::vector<double>{0, 0.75, 1.5}));
}

TEST(RunSeries, NothingBeforeARunAndANewRunStartsOver) {
    Running r;
    r.world->running = false;
    sim::SeriesSampler sampler(2);
    EXPECT_FALSE(sampler.poll(*r.world, 0));
    r.world->running = true;
    ASSERT_TRUE(sampler.poll(*r.world, 0));
    r.iterate();
    EXPECT_FALSE(sampler.poll(*r.world, 0));
    r.iterate();
    r.world->table.VelY[3] = 2;
    const auto moved = sampler.poll(*r.world, 0);
    ASSERT_TRUE(moved && moved->energyChange);
    EXPECT_GT(*moved->energyChange, 0.1);
    // A new run: iteration 0 again, and its own first energy.
    r.iterate();
    ++r.world->runStarts;
    const auto fresh = sampler.poll(*r.world, 0);
    ASSERT_TRUE(fresh && fresh->energyChange);
    EXPECT_EQ(fresh->iteration, 0);
    EXPECT_EQ(*fresh->energyChange, 0);
    r.iterate();
    EXPECT_FALSE(sampler.poll(*r.world, 0));
    r.iterate();
    EXPECT_EQ(sampler.poll(*r.world, 0)->iteration, 2);
}

TEST(RunSeries, LineHasTheHeadersColumnsAndLeavesMissingValuesEmpty) {
    Running r;
    r.world->counts = {4, 3, 2, 1};
    sim::SeriesSampler sampler(1);
    const std::size_t columns = csvFields(sim::seriesHeader()).size();
    EXPECT_EQ(columns, 18u);

    const std::vector<std::string> bound = csvFields(sim::seriesLine(*sampler.poll(*r.world, 0)));
    ASSERT_EQ(bound.size(), columns);
    // iteration, seconds, live bodies (the Sun too), mergers, escapes, novas, launches
    EXPECT_EQ(std::vector<std::string>(bound.begin(), bound.begin() + 7),
              (std::vector<std::string>{"0", "0", "2", "4", "3", "2", "1"}));
    EXPECT_EQ(bound[10], "0");  // the first sample's change
    EXPECT_EQ(bound[11], "3");
    EXPECT_EQ(bound[12], "100");
    for (std::size_t k = 13; k < columns; ++k)
        EXPECT_FALSE(bound[k].empty()) << k;

    // Unbound: no orbit. The Sun selected: no distance either.
    r.world->table.VelY[3] = 10;
    r.iterate();
    const std::vector<std::string> free = csvFields(sim::seriesLine(*sampler.poll(*r.world, 0)));
    ASSERT_EQ(free.size(), columns);
    EXPECT_FALSE(free[13].empty());
    for (std::size_t k = 14; k < columns; ++k)
        EXPECT_TRUE(free[k].empty()) << k;
    r.world->run.Focus = 2;
    r.iterate();
    const std::vector<std::string> sun = csvFields(sim::seriesLine(*sampler.poll(*r.world, 0)));
    ASSERT_EQ(sun.size(), columns);
    EXPECT_EQ(sun[11], "2");
    for (std::size_t k = 12; k < columns; ++k)
        EXPECT_TRUE(sun[k].empty()) << k;
}

TEST(RunSeries, HistoryThinsItselfAndStaysOnItsGrid) {
    Running r;
    sim::SeriesHistory history(1, 8);
    history.poll(*r.world, 0);
    for (int n = 1; n <= 40; ++n) {
        r.iterate();
        history.poll(*r.world, 0);
    }
    // Full at 8 samples: every other goes and the spacing doubles, each time.
    EXPECT_LT(history.samples().size(), 8u);
    EXPECT_EQ(history.every(), 8);
    std::vector<long long> at;
    for (const sim::SeriesSample& s : history.samples())
        at.push_back(s.iteration);
    EXPECT_EQ(at, (std::vector<long long>{0, 8, 16, 24, 32, 40}));
    const std::string csv = history.csv();
    EXPECT_EQ(csv.rfind(sim::seriesHeader() + "\n0,", 0), 0u);
    EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 7);
    // A new run, and a restart, start over at the first spacing.
    ++r.world->runStarts;
    history.poll(*r.world, 0);
    EXPECT_EQ(history.samples().size(), 1u);
    EXPECT_EQ(history.every(), 1);
    r.iterate();
    history.poll(*r.world, 0);
    history.restart();
    EXPECT_TRUE(history.samples().empty());
    EXPECT_TRUE(history.poll(*r.world, 0));
    EXPECT_EQ(history.samples().front().iteration, 0);
}

}  // namespace
