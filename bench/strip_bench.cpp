// Times one tick of the planet strip with every slot filled by a body that
// carries 99 craters of all sizes, their places already chosen.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>

#include "controls/clock.h"
#include "controls/desktop.h"
#include "form/world.h"
#include "interventions/planet_strip.h"

namespace {

// Row 2 holds the attracting body, so the filled rows begin at 3.
constexpr int kFirstRow = 3;

void fillCratered(form::World& w) {
    auto& t = w.table;
    t.Dead.fill(1);
    // The last filled row is kFirstRow + kStripSlots - 1, so there is exactly one body per slot.
    w.run.TopIndex = kFirstRow + interventions::kStripSlots - 1;
    t.Dead[2] = 0;
    t.Mass[2] = 1;
    t.BodyName[2] = "Sol";
    const std::int16_t sizes[] = {5, 12, 40, 150, 222};
    for (int i = kFirstRow; i <= w.run.TopIndex; ++i) {
        t.Dead[i] = 0;
        // Mass grows with the square of the distance from row 2: row 3 gets 1e-8 and row 5 gets
        // 9e-8.
        t.Mass[i] = 1e-8 * (i - 2) * (i - 2);
        t.BodyName[i] = "Rock" + std::to_string(i);
        t.ColR[i] = 120;
        t.ColG[i] = 160;
        t.ColB[i] = 200;
        t.Impacts[i] = 99;
        // Indices 1 to 99 cycle through the five sizes (u = 1 gives 12, u = 5 gives 5); index 0
        // stays unset.
        for (int u = 1; u <= 99; ++u)
            t.CraterSize[static_cast<std::size_t>(u)][i] = sizes[u % 5];
    }
    w.form.Hcelest.setMax(w.run.TopIndex);
    w.form.Hcelest.setValue(kFirstRow);
}

void StripTick(benchmark::State& state) {
    controls::FakeClock clock;
    controls::FakeDesktop desktop;
    auto world = std::make_unique<form::World>("/nonexistent-bench-folder", clock, desktop);
    fillCratered(*world);
    // Keeping this first call out of the timed loop leaves the choosing cost out of every
    // measurement.
    interventions::stripTick(*world);  // chooses the crater places once
    for (auto _ : state)
        interventions::stripTick(*world);
}

BENCHMARK(StripTick)
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime()
    ->ComputeStatistics("min", [](const std::vector<double>& v) {
        // Reports the smallest repetition time alongside the usual statistics.
        return *std::min_element(v.begin(), v.end());
    });

}  // namespace
