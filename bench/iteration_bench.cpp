// Times one whole iteration of the main loop (motion, gravity with the drawing
// into the six views, collisions) on a table of orbiting bodies that do not
// collide, and reports the time per attracting pair.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <stdlib.h>

#include "bench/kernel_bench.h"
#include "common/random.h"
#include "controls/clock.h"
#include "controls/desktop.h"
#include "form/world.h"
#include "physics/gravity_kernels.h"
#include "sim/main_loop.h"
#include "sim/run_series.h"

namespace {

// The Sun, `attractorTop` heavier worlds and small bodies on near-circular
// orbits spread far enough apart that nothing touches.
void fillOrbits(form::World& w, int bodies, int attractorTop) {
    auto& t = w.table;
    auto& s = w.run;
    t.Dead.fill(1);
    common::Random rng;
    auto draw = [&] { return static_cast<double>(rng.draw()); };
    s.TopIndex = static_cast<std::int16_t>(bodies - 1);
    s.TimeStep = 1;
    s.GravStrength = 10;
    s.GravExponent = 2;
    s.ContactScale = 1;
    s.MainScale = 5;
    s.MarkerPeriod = 120;
    s.ElapsedSeconds = 100;
    t.Dead[2] = 0;
    t.Mass[2] = 1;
    t.PosY[2] = -1152;
    t.BodyName[2] = "Sol";
    for (int i = 3; i < bodies; ++i) {
        const double radius = 60 + 1400 * draw();
        const double angle = 6.283185307179586 * draw();
        t.Dead[i] = 0;
        t.Mass[i] = i <= attractorTop ? 1e-6 * (1 + 9 * draw()) : 1e-8;
        t.BodyName[i] = "Rock";
        t.PosX[i] = radius * std::cos(angle);
        t.PosY[i] = -1152 + radius * std::sin(angle);
        t.PosZ[i] = 4 * (draw() - 0.5);
        const double speed = std::sqrt(100 * 10 / radius);
        t.VelX[i] = -speed * std::sin(angle);
        t.VelY[i] = speed * std::cos(angle);
        t.ColR[i] = t.ColG[i] = t.ColB[i] = static_cast<float>(100 + 155 * draw());
    }
    w.form.TxTenner.setText(std::to_string(attractorTop));
    // The read-out runs once in a million iterations, so it stays out of the figure.
    w.form.Text13.setText("999999");
    w.running = true;
}

// `kernel` is a name `TAVLEN_KERNEL` takes, or "auto" for the run-time choice.
void Iteration(benchmark::State& state, int bodies, int attractorTop, int threads,
               const std::string& kernel) {
    if (kernel == "auto") {
        unsetenv("TAVLEN_KERNEL");
    } else {
        setenv("TAVLEN_KERNEL", kernel.c_str(), 1);
    }
    controls::FakeClock clock;
    controls::FakeDesktop desktop;
    auto world = std::make_unique<form::World>("/nonexistent-bench-folder", clock, desktop);
    fillOrbits(*world, bodies, attractorTop);
    sim::MainLoop loop(*world, threads);
    unsetenv("TAVLEN_KERNEL");

    int live = 0;
    for (int i = 0; i < bodies; ++i)
        live += world->table.Dead[i] == 0 ? 1 : 0;
    for (auto _ : state) {
        loop.iterate();
        // Keep the iteration counter away from the wrap, whose read-out would show here.
        if (world->run.Iteration > 900000) world->run.Iteration = 1;
    }
    const double pairs = static_cast<double>(live) * (attractorTop + 1);
    state.counters["ns_per_pair"] = benchmark::Counter(
        pairs * 1e-9, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// One sample of the run's series on the same tables, to set beside an
// iteration: the series takes one every K iterations (100 by default).
void Sample(benchmark::State& state, int bodies, int attractorTop) {
    controls::FakeClock clock;
    controls::FakeDesktop desktop;
    auto world = std::make_unique<form::World>("/nonexistent-bench-folder", clock, desktop);
    fillOrbits(*world, bodies, attractorTop);
    sim::MainLoop loop(*world, 1);
    loop.iterate();
    world->run.Focus = 3;
    sim::SeriesSampler sampler(1);
    long long n = 0;
    for (auto _ : state) {
        sim::SeriesSample s = sampler.sample(*world, ++n, 0);
        benchmark::DoNotOptimize(s);
    }
}

void registerSamples() {
    const int sizes[][2] = {{43, 27}, {3334, 30}, {3334, 300}, {10000, 1000}};
    for (const auto& size : sizes) {
        const std::string name =
            "Sample/" + std::to_string(size[0]) + "/" + std::to_string(size[1]);
        benchmark::RegisterBenchmark(name.c_str(), Sample, size[0], size[1])
            ->Unit(benchmark::kMicrosecond)
            ->UseRealTime();
    }
}

// Iteration/<bodies>/<attractors>/<threads>/<kernel> for every kernel this CPU runs.
void registerIterations() {
    std::vector<std::string> kernels;
    for (physics::Kernel k : physics::kAllKernels)
        if (physics::kernelRuns(k)) kernels.emplace_back(physics::kernelName(k));
    kernels.emplace_back("auto");
    const int sizes[][3] = {{43, 27, 1},    {43, 27, 2},      {400, 60, 1},
                            {400, 60, 2},   {3334, 30, 1},    {3334, 300, 1},
                            {3334, 300, 2}, {10000, 1000, 1}, {10000, 1000, 2}};
    for (const auto& size : sizes) {
        for (const std::string& kernel : kernels) {
            const std::string name = "Iteration/" + std::to_string(size[0]) + "/" +
                                     std::to_string(size[1]) + "/" + std::to_string(size[2]) + "/" +
                                     kernel;
            benchmark::RegisterBenchmark(name.c_str(), Iteration, size[0], size[1], size[2], kernel)
                ->Unit(benchmark::kMicrosecond)
                ->UseRealTime()
                // On a shared machine the fastest of several repetitions is the steadiest
                // figure (--benchmark_repetitions=N); other tenants only ever add time.
                ->ComputeStatistics("min", [](const std::vector<double>& v) {
                    return *std::min_element(v.begin(), v.end());
                });
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    registerIterations();
    registerSamples();
    registerKernelBenchmarks();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
