// The kernels' trial: every timing covers a few thousand pairs, and rounds
// over all kernels in turn keep a burst of other load from falling on one
// kernel alone; each kernel's fastest round counts, since load only ever adds
// time.
#include "physics/kernel_trial.h"

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <limits>
#include <vector>

namespace physics {

namespace {
// The pairs of one timing (a small table is timed over as many passes), and
// the rounds.
constexpr int kTrialPairs = 8192;
constexpr int kRounds = 5;
// The wide kernels take two blocks of eight receivers at a time.
constexpr int kBlock = 16;
// After this many rounds, the kernels more than kFarBehind times slower
// than the fastest drop out.
constexpr int kRoundsForAll = 2;
constexpr double kFarBehind = 1.5;
// How much faster an FMA kernel must be to be taken over the divider's: below
// this the trial cannot tell them apart.
constexpr double kMargin = 1.03;
}  // namespace

Kernel chooseKernel(const std::function<bool(Kernel)>& runs,
                    const std::function<double(Kernel)>& timeRound) {
    std::vector<Kernel> candidates;
    for (Kernel k : kAllKernels)
        if (k != Kernel::Portable && runs(k)) candidates.push_back(k);
    if (candidates.empty()) return Kernel::Portable;
    std::vector<double> best(candidates.size(), std::numeric_limits<double>::infinity());
    for (int round = 0; round < kRounds; ++round) {
        const double leader = *std::min_element(best.begin(), best.end());
        for (std::size_t c = 0; c < candidates.size(); ++c) {
            // A kernel far behind after the first rounds is out of the running.
            if (round >= kRoundsForAll && best[c] > kFarBehind * leader) continue;
            best[c] = std::min(best[c], timeRound(candidates[c]));
        }
    }
    std::size_t fastest = 0, divider = candidates.size();
    for (std::size_t c = 0; c < candidates.size(); ++c) {
        if (best[c] < best[fastest]) fastest = c;
        if (kernelOnDivider(candidates[c]) &&
            (divider == candidates.size() || best[c] < best[divider]))
            divider = c;
    }
    if (divider < candidates.size() && best[divider] <= kMargin * best[fastest])
        return candidates[divider];
    return candidates[fastest];
}

Kernel fastestKernel(const AttractorView& at, const ReceiverView& rv, char* mayTouch) {
    const int wanted = std::max(1, kTrialPairs / at.count);
    const int end = (std::min(wanted, rv.count) + kBlock - 1) / kBlock * kBlock;
    const int repeats = std::max(1, kTrialPairs / (end * at.count));
    return chooseKernel(kernelRuns, [&](Kernel k) {
        const PullFn pull = kernelFunction(k);
        const auto start = std::chrono::steady_clock::now();
        for (int r = 0; r < repeats; ++r)
            pull(at, rv, 0, end, mayTouch);
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        return took.count();
    });
}

}  // namespace physics
