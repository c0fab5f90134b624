// The check that admits the FMA kernels: it passes this CPU, refuses
// estimates with the faults a CPU's estimates could have, and keeps the FMA
// kernels out while the rounding is not to nearest.
#include "physics/fma_assumptions.h"

#include <gtest/gtest.h>

#include <bit>
#include <cfenv>
#include <cmath>
#include <cstdint>

#include "physics/gravity_kernels.h"

namespace physics {
namespace {

bool cpuHasFma() {
#if defined(__x86_64__)
    return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma");
#else
    return false;
#endif
}

// Sets the rounding mode for a scope.
class Rounding {
  public:
    explicit Rounding(int mode) : saved_(std::fegetround()) { std::fesetround(mode); }
    ~Rounding() { std::fesetround(saved_); }
    Rounding(const Rounding&) = delete;
    Rounding& operator=(const Rounding&) = delete;

  private:
    int saved_;
};

constexpr std::uint64_t kTop16 = 0xFFFF000000000ull;

int exponentOf(double x) {
    return static_cast<int>((std::bit_cast<std::uint64_t>(x) >> 52) & 0x7FF) - 1023;
}

std::uint64_t prefixOf(double x) {
    return (std::bit_cast<std::uint64_t>(x) & kTop16) >> 36;
}

// The middle of the interval of x's binade that shares x's top `bits`
// significand bits, in [1, 2): what an estimate that reads only those bits sees.
double middleOf(double x, int bits) {
    const std::uint64_t top = std::bit_cast<std::uint64_t>(x) & (~0ull << (52 - bits));
    const std::uint64_t significand = top & 0x000FFFFFFFFFFFFFull;
    return std::bit_cast<double>((1023ull << 52) | significand | (1ull << (51 - bits)));
}

// Model estimates that read the top 16 significand bits, within about 2^-17.
double modelReciprocal(double x) {
    return std::ldexp(1.0 / middleOf(x, 16), -exponentOf(x));
}

double modelRoot(double x) {
    return 1.0 / std::sqrt(std::ldexp(middleOf(x, 16), exponentOf(x)));
}

// Faults a CPU's estimates could have.
double reciprocalOf12Bits(double x) {
    return std::ldexp(1.0 / middleOf(x, 12), -exponentOf(x));
}

double oneEntryOff(double x) {
    return modelReciprocal(x) * (prefixOf(x) == 0x9C40 ? 1 + 0x1p-13 : 1);
}

double rootOffForOddExponents(double x) {
    return modelRoot(x) * (exponentOf(x) % 2 != 0 && prefixOf(x) == 0x2345 ? 1 - 0x1p-13 : 1);
}

double flushedAtTheTop(double x) {
    return exponentOf(x) > 300 ? 0.0 : modelReciprocal(x);
}

double nanAtOneEnd(double x) {
    return x == 0x1.FFFFp0 ? std::nan("") : modelReciprocal(x);
}

// Right to 2^-15, but reading every bit of its input.
double reciprocalRoundedTo15Bits(double x) {
    const double y = 1.0 / x;
    return std::ldexp(std::nearbyint(std::ldexp(y, 14 - exponentOf(y))), exponentOf(y) - 14);
}

template <double (*F)(double)>
void each(const double* x, double* y, int n) {
    for (int k = 0; k < n; ++k)
        y[k] = F(x[k]);
}

TEST(FmaAssumptions, HoldOnThisCpu) {
    if (!cpuHasFma()) GTEST_SKIP() << "this CPU runs no FMA kernel";
    const FmaAssumptions a = checkFmaAssumptions();
    EXPECT_TRUE(a.nearest);
    EXPECT_TRUE(a.rcp14);
    EXPECT_TRUE(a.rsqrt14);
    EXPECT_TRUE(a.rcpPs);
    EXPECT_TRUE(fmaAssumptionsHold());
}

TEST(FmaAssumptions, RefuseFaultyEstimates) {
    if (!cpuHasFma()) GTEST_SKIP() << "this CPU runs no FMA kernel";
    struct Case {
        const char* what;
        EstimateFn estimate;
        bool ofRoot;
        bool holds;
    };
    const Case cases[] = {
        {"a model reciprocal", each<modelReciprocal>, false, true},
        {"a model root", each<modelRoot>, true, true},
        {"a reciprocal of 12 bits", each<reciprocalOf12Bits>, false, false},
        {"one entry of the table 2^-13 off", each<oneEntryOff>, false, false},
        {"a root 2^-13 off at one entry of the odd exponents", each<rootOffForOddExponents>, true,
         false},
        {"a reciprocal flushed to zero at the top of the domain", each<flushedAtTheTop>, false,
         false},
        {"a NaN at one end of one interval", each<nanAtOneEnd>, false, false},
        {"a reciprocal that reads every bit (the check cannot cover it)",
         each<reciprocalRoundedTo15Bits>, false, false},
    };
    for (const Case& c : cases) {
        const EstimateBound est{c.estimate, c.ofRoot, 52, 0x1p-14, -400, 400};
        EXPECT_EQ(estimateWithinBound(est), c.holds) << c.what;
    }
}

TEST(FmaAssumptions, OtherRoundingKeepsTheFmaKernelsOut) {
    if (!cpuHasFma()) GTEST_SKIP() << "this CPU runs no FMA kernel";
    EXPECT_TRUE(roundsToNearest());
    for (const int mode : {FE_UPWARD, FE_DOWNWARD, FE_TOWARDZERO}) {
        Rounding other(mode);
        EXPECT_FALSE(roundsToNearest());
        EXPECT_FALSE(kernelRuns(Kernel::Avx512Balance));
        EXPECT_FALSE(kernelRuns(Kernel::Avx2Fma));
        EXPECT_TRUE(kernelRuns(Kernel::Avx2));
        // The check itself rounds to nearest meanwhile, and gives the mode back.
        EXPECT_TRUE(checkFmaAssumptions().hold());
        EXPECT_EQ(std::fegetround(), mode);
    }
}

}  // namespace
}  // namespace physics
