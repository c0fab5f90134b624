// The rule by which the gravity pass chooses its kernel, given timings: which
// kernels are tried, in which order, how many rounds, who drops out, and when
// a kernel with FMA sequences is taken over a divider kernel.
#include "physics/kernel_trial.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace {

using physics::Kernel;

/// Timings handed to the rule: each kernel's rounds in turn, and every timing
/// asked for, in order.
struct Timings {
    std::map<Kernel, std::vector<double>> rounds;
    std::vector<Kernel> asked;

    Kernel choose() {
        return physics::chooseKernel([this](Kernel k) { return rounds.count(k) > 0; },
                                     [this](Kernel k) {
                                         const std::vector<double>& r = rounds.at(k);
                                         const std::size_t n = timesAsked(k);
                                         asked.push_back(k);
                                         return n < r.size() ? r[n] : r.back();
                                     });
    }
    std::size_t timesAsked(Kernel k) const {
        return static_cast<std::size_t>(std::count(asked.begin(), asked.end(), k));
    }
};

std::string name(Kernel k) {
    return physics::kernelName(k);
}

TEST(KernelTrial, TheKernelsKnowWhichAreOnTheDivider) {
    // The cases below rest on these.
    EXPECT_TRUE(physics::kernelOnDivider(Kernel::Avx512));
    EXPECT_TRUE(physics::kernelOnDivider(Kernel::Avx2));
    EXPECT_FALSE(physics::kernelOnDivider(Kernel::Avx512Fma));
    EXPECT_FALSE(physics::kernelOnDivider(Kernel::Avx2Fma));
}

TEST(KernelTrial, EveryWideKernelIsTimedFiveRoundsInTurnAndTheFastestWins) {
    Timings t;
    t.rounds[Kernel::Avx512] = {1.0};
    t.rounds[Kernel::Avx2] = {0.9};
    t.rounds[Kernel::Avx512Split] = {1.1};
    EXPECT_EQ(t.choose(), Kernel::Avx2);
    // Rounds over all kernels in turn, so that a burst of other load cannot
    // fall on one kernel's timings alone.
    std::vector<Kernel> inTurn;
    for (int round = 0; round < 5; ++round)
        for (Kernel k : {Kernel::Avx512, Kernel::Avx512Split, Kernel::Avx2})
            inTurn.push_back(k);
    EXPECT_EQ(t.asked, inTurn);
}

TEST(KernelTrial, TheOnePairKernelIsTriedOnlyWhenNoWideKernelRuns) {
    Timings alone;
    alone.rounds[Kernel::Portable] = {1.0};
    EXPECT_EQ(alone.choose(), Kernel::Portable);
    EXPECT_TRUE(alone.asked.empty()) << "nothing to choose from, nothing timed";

    Timings none;
    EXPECT_EQ(none.choose(), Kernel::Portable);

    Timings wide;
    wide.rounds[Kernel::Portable] = {0.01};
    wide.rounds[Kernel::Avx2] = {1.0};
    EXPECT_EQ(wide.choose(), Kernel::Avx2);
    EXPECT_EQ(wide.timesAsked(Kernel::Portable), 0u);
}

TEST(KernelTrial, EachKernelsBestRoundCountsAndTiesGoToTheFirstListed) {
    const struct {
        std::vector<double> avx512, avx2;
        Kernel chosen;
    } cases[] = {
        {{5, 0.5, 5, 5, 5}, {1, 1, 1, 1, 1}, Kernel::Avx512},   // one quiet round is enough
        {{1, 1, 1, 1, 1}, {1, 1, 1, 1, 0.99}, Kernel::Avx2},    // the last round counts too
        {{0.98, 9, 9, 9, 9}, {1, 1, 1, 1, 1}, Kernel::Avx512},  // and the first
        {{1, 1, 1, 1, 1}, {1, 1, 1, 1, 1}, Kernel::Avx512},
        {{2, 1, 2, 2, 2}, {1, 2, 2, 2, 2}, Kernel::Avx512},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.avx512[0]) + " " + std::to_string(c.avx512[1]));
        Timings t;
        t.rounds[Kernel::Avx512] = c.avx512;
        t.rounds[Kernel::Avx2] = c.avx2;
        EXPECT_EQ(name(t.choose()), name(c.chosen));
    }
}

TEST(KernelTrial, AKernelFarBehindAfterTwoRoundsIsTimedNoMore) {
    const struct {
        std::vector<double> slow;
        std::size_t slowTimed, steadyTimed;
        Kernel chosen;
    } cases[] = {
        // 1.6 times the leader after two rounds: out, its fast later rounds unseen.
        {{1.6, 1.6, 0.5, 0.5, 0.5}, 2, 5, Kernel::Avx512},
        // Exactly 1.5 times: still in the running, and its third round puts
        // the other more than 1.5 times behind.
        {{1.5, 1.5, 0.5, 0.5, 0.5}, 5, 3, Kernel::Avx2},
        // Far behind after the first round only: its second round brings it back.
        {{9, 1.2, 0.5, 0.5, 0.5}, 5, 3, Kernel::Avx2},
        // Close after two rounds, then far behind: it stays in to the end.
        {{1.2, 1.2, 9, 9, 0.9}, 5, 5, Kernel::Avx2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.slow[0]) + " " + std::to_string(c.slow[1]));
        Timings t;
        t.rounds[Kernel::Avx512] = {1, 1, 1, 1, 1};
        t.rounds[Kernel::Avx2] = c.slow;
        EXPECT_EQ(name(t.choose()), name(c.chosen));
        EXPECT_EQ(t.timesAsked(Kernel::Avx2), c.slowTimed);
        EXPECT_EQ(t.timesAsked(Kernel::Avx512), c.steadyTimed);
    }
    // Each round compares with the best of the rounds before it.
    Timings t;
    t.rounds[Kernel::Avx512] = {1, 1, 0.1, 0.1, 0.1};
    t.rounds[Kernel::Avx2] = {1.4, 1.4, 1.4, 1.4, 1.4};
    EXPECT_EQ(t.choose(), Kernel::Avx512);
    EXPECT_EQ(t.timesAsked(Kernel::Avx2), 3u) << "in the third round, out from the fourth";
}

TEST(KernelTrial, AnFmaKernelMustBeatTheFastestDividerKernelByMoreThanThreePercent) {
    const struct {
        double divider, otherDivider, fma;
        Kernel chosen;
    } cases[] = {
        {1.03, 5.0, 1.0, Kernel::Avx512},        // within the margin: the divider's
        {1.0300001, 5.0, 1.0, Kernel::Avx2Fma},  // beyond it: the FMA kernel
        {1.0, 5.0, 1.0, Kernel::Avx512},
        {0.9, 5.0, 1.0, Kernel::Avx512},
        // The margin is measured from the fastest divider kernel.
        {5.0, 1.02, 1.0, Kernel::Avx2},
        {1.2, 1.02, 1.0, Kernel::Avx2},
        {1.02, 1.2, 1.0, Kernel::Avx512},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.divider) + " " + std::to_string(c.otherDivider));
        Timings t;
        t.rounds[Kernel::Avx512] = {c.divider};
        t.rounds[Kernel::Avx2] = {c.otherDivider};
        t.rounds[Kernel::Avx2Fma] = {c.fma};
        EXPECT_EQ(name(t.choose()), name(c.chosen));
    }
    // Of two FMA kernels as fast, with no divider kernel to prefer, the first listed.
    Timings tie;
    tie.rounds[Kernel::Avx512Fma] = {1.0};
    tie.rounds[Kernel::Avx2Fma] = {1.0};
    EXPECT_EQ(name(tie.choose()), name(Kernel::Avx512Fma));
    // Only FMA kernels: the fastest of them.
    Timings fmaOnly;
    fmaOnly.rounds[Kernel::Avx512Fma] = {1.0};
    fmaOnly.rounds[Kernel::Avx2Fma] = {0.8};
    EXPECT_EQ(fmaOnly.choose(), Kernel::Avx2Fma);
    // An FMA kernel slower than the divider's never wins.
    Timings slowFma;
    slowFma.rounds[Kernel::Avx512Fma] = {1.5};
    slowFma.rounds[Kernel::Avx2] = {1.0};
    EXPECT_EQ(slowFma.choose(), Kernel::Avx2);
}

}  // namespace
