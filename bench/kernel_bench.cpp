// Times one gravity kernel alone, all receivers against all attractors of a
// packed table of bodies on circular orbits, without the rest of the
// iteration; Kernel/<receivers>/<attractors>/<kernel> for every kernel this
// CPU runs, reported per pair. Also the costs of choosing a kernel: one
// run-time trial, KernelTrial/<receivers>/<attractors>, and the check of the
// CPU that admits the FMA kernels, FmaAssumptionsCheck.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "bench/kernel_bench.h"
#include "common/random.h"
#include "physics/fma_assumptions.h"
#include "physics/gravity_kernels.h"
#include "physics/kernel_trial.h"

namespace {

struct PackedTable {
    std::vector<double> ax, ay, az, arad, anum, anear;
    std::vector<int> arow;
    std::vector<double> rx, ry, rz, rrad, outX, outY, outZ;
    std::vector<char> mayTouch;
    int receivers;
    int padded;

    PackedTable(int receiverCount, int attractorCount)
        : receivers(receiverCount), padded((receiverCount + 15) / 16 * 16) {
        common::Random rng;
        auto draw = [&] { return static_cast<double>(rng.draw()); };
        auto place = [&](double& x, double& y, double& z) {
            const double radius = 60 + 1400 * draw();
            const double angle = 6.283185307179586 * draw();
            x = radius * std::cos(angle);
            y = -1152 + radius * std::sin(angle);
            z = 4 * (draw() - 0.5);
        };
        for (int j = 0; j < attractorCount; ++j) {
            double x, y, z;
            place(x, y, z);
            ax.push_back(x);
            ay.push_back(y);
            az.push_back(z);
            arad.push_back(1e-2);
            anum.push_back(1e-5 * (1 + draw()));
            anear.push_back(1e-4);
            arow.push_back(j);
        }
        rx = ry = rz = rrad = outX = outY = outZ = std::vector<double>(padded, 0.0);
        for (int k = 0; k < receivers; ++k) {
            place(rx[k], ry[k], rz[k]);
            rrad[k] = 1e-3;
        }
        mayTouch.assign(attractorCount, 0);
    }

    physics::AttractorView attractors() const {
        return {ax.data(),   ay.data(),    az.data(),   arad.data(),
                anum.data(), anear.data(), arow.data(), static_cast<int>(ax.size())};
    }
    physics::ReceiverView receiverView() {
        physics::ReceiverView rv{rx.data(),   ry.data(),   rz.data(),   rrad.data(),
                                 outX.data(), outY.data(), outZ.data(), receivers,
                                 1.0,         2.0,         false};
        rv.fmaDomain = physics::inFmaDomain(attractors(), rv);
        return rv;
    }
};

void KernelAlone(benchmark::State& state, int receivers, int attractorCount,
                 physics::Kernel kernel) {
    PackedTable table(receivers, attractorCount);
    const physics::AttractorView at = table.attractors();
    const physics::ReceiverView rv = table.receiverView();
    const physics::PullFn pull = physics::kernelFunction(kernel);
    for (auto _ : state)
        benchmark::DoNotOptimize(pull(at, rv, 0, table.padded, table.mayTouch.data()));
    state.counters["ns_per_pair"] = benchmark::Counter(
        static_cast<double>(receivers) * attractorCount * 1e-9,
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// One run-time trial of the kernels on the table, as a pass makes it.
void KernelTrial(benchmark::State& state, int receivers, int attractorCount) {
    PackedTable table(receivers, attractorCount);
    const physics::AttractorView at = table.attractors();
    const physics::ReceiverView rv = table.receiverView();
    for (auto _ : state)
        benchmark::DoNotOptimize(physics::fastestKernel(at, rv, table.mayTouch.data()));
}

// The check of the CPU that admits the FMA kernels, which runs once a process.
void FmaAssumptionsCheck(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(physics::checkFmaAssumptions().hold());
}

}  // namespace

void registerKernelBenchmarks() {
    const int sizes[][2] = {{43, 27}, {3334, 300}};
    for (const auto& size : sizes) {
        for (physics::Kernel k : physics::kAllKernels) {
            if (!physics::kernelRuns(k)) continue;
            const std::string name = "Kernel/" + std::to_string(size[0]) + "/" +
                                     std::to_string(size[1]) + "/" + physics::kernelName(k);
            benchmark::RegisterBenchmark(name.c_str(), KernelAlone, size[0], size[1], k)
                ->Unit(benchmark::kMicrosecond)
                ->UseRealTime()
                ->ComputeStatistics("min", [](const std::vector<double>& v) {
                    return *std::min_element(v.begin(), v.end());
                });
        }
    }
    // The receivers and attractors of the Iteration tables 43/27, 400/60, 3334/300 and 10000/1000.
    const int trialSizes[][2] = {{40, 26}, {397, 59}, {3331, 299}, {9997, 999}};
    for (const auto& size : trialSizes) {
        const std::string name =
            "KernelTrial/" + std::to_string(size[0]) + "/" + std::to_string(size[1]);
        benchmark::RegisterBenchmark(name.c_str(), KernelTrial, size[0], size[1])
            ->Unit(benchmark::kMicrosecond)
            ->UseRealTime();
    }
    benchmark::RegisterBenchmark("FmaAssumptionsCheck", FmaAssumptionsCheck)
        ->Unit(benchmark::kMicrosecond)
        ->UseRealTime();
}
