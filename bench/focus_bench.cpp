// Times one tick of the focus view on a table whose rows are all live, about a
// tenth of them near the selected body (locals), with craters of every size
// on the selected body, so that outlines, crater marks and the locals pass
// all take part.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>

#include "common/random.h"
#include "controls/clock.h"
#include "controls/desktop.h"
#include "focus/focus_view.h"
#include "form/world.h"

namespace {

constexpr int kSelected = 5;

void fillNeighbourhood(form::World& w, int rows) {
    auto& t = w.table;
    auto& s = w.run;
    common::Random rng;
    auto draw = [&] { return static_cast<double>(rng.draw()); };
    t.Dead.fill(1);
    s.TopIndex = static_cast<std::int16_t>(rows - 1);
    s.ContactScale = 1;
    s.Focus = kSelected;
    w.focusView.Magnification = 5;
    w.focusView.ZoomRate = 60;
    w.focusView.FocusLabelPass = 2;
    for (int i = 2; i < rows; ++i) {
        t.Dead[i] = 0;
        t.BodyKind[i] = 3;
        t.Mass[i] = i % 17 == 0 ? 2e-4 : 1e-8;
        t.BodyName[i] = "Rock";
        t.ColR[i] = t.ColG[i] = t.ColB[i] = static_cast<float>(100 + 155 * draw());
        // One row in ten lies within the locals radius (10 units at magnification 5).
        const double spread = i % 10 == 0 ? 8 : 3000;
        t.PosX[i] = 500 + spread * (draw() - 0.5);
        t.PosY[i] = -1152 + spread * (draw() - 0.5);
        t.PosZ[i] = spread * (draw() - 0.5) / 10;
    }
    t.Mass[2] = 1;
    t.BodyName[2] = "Sol";
    t.PosX[2] = 0;
    t.PosY[2] = -1152;
    t.PosX[kSelected] = 500;
    t.PosY[kSelected] = -1152;
    t.PosZ[kSelected] = 0;
    t.Mass[kSelected] = 3.2e-7;
    t.BodyName[kSelected] = "Mars";
    t.Impacts[kSelected] = 40;
    for (int k = 1; k <= 40; ++k) {
        t.CraterSize[k][kSelected] = static_cast<std::int16_t>(k * 6);
        t.CraterX[k][kSelected] = draw() - 0.5;
        t.CraterY[k][kSelected] = draw() - 0.5;
    }
}

void FocusTick(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0));
    controls::FakeClock clock;
    controls::FakeDesktop desktop;
    auto world = std::make_unique<form::World>("/nonexistent-bench-folder", clock, desktop);
    fillNeighbourhood(*world, rows);
    for (auto _ : state)
        focus::focusViewTick(*world);
    state.counters["locals"] = std::stod(world->form.LaLocal.caption());
}

BENCHMARK(FocusTick)
    ->Arg(43)
    ->Arg(3334)
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime()
    ->ComputeStatistics("min", [](const std::vector<double>& v) {
        return *std::min_element(v.begin(), v.end());
    });

}  // namespace
