// The FMA sequences of the gravity kernels against the divider's own
// instructions: random inputs over the ranges the simulation meets and over
// every double, inputs built from rounded products to sit near a rounding
// boundary (fma_hard_inputs_test.cpp builds the hardest ones exactly), and the
// special ones (all-ones and all-zeros significands, powers of two and their
// neighbours, subnormals, zeros, infinities, NaN, the extremes). Every result
// must have the divider's bits.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <vector>

#include "tests/physics/fma_checker.h"

#if defined(__x86_64__)

namespace physics {
namespace {

using namespace fmacheck;

// Whether the reciprocal steps alone (without the divider for the exception) miss RN(1/x).
__attribute__((target("avx512f"))) bool stepsDiffer(double x) {
    const __m512d b = _mm512_set1_pd(x);
    const __m512d got = fmadiv::reciprocalSteps(b);
    const __m512d want = _mm512_div_pd(_mm512_set1_pd(1.0), b);
    return _mm512_cmpneq_epi64_mask(_mm512_castpd_si512(got), _mm512_castpd_si512(want)) != 0;
}

// The special values: for every exponent, the significands of all zeros, all
// ones, and a few next to them, both signs; subnormals; zeros, infinities,
// NaNs and the extremes.
std::vector<double> specialValues(bool everyExponent = true) {
    std::vector<double> v;
    const std::uint64_t significands[] = {0,
                                          1,
                                          2,
                                          3,
                                          0x000FFFFFFFFFFFFFull,
                                          0x000FFFFFFFFFFFFEull,
                                          0x000FFFFFFFFFFFFDull,
                                          0x0008000000000000ull,
                                          0x0007FFFFFFFFFFFFull,
                                          0x0008000000000001ull};
    for (std::uint64_t e = 0; e <= 2047; ++e) {
        // The cross product takes every exponent near an end of a domain or of
        // the range, near 1, and every 32nd.
        const auto near = [&](int edge) { return std::abs(static_cast<int>(e) - edge) <= 2; };
        const bool kept = e % 32 == 0 || near(0) || near(2047) || near(1023) || near(1023 - 400) ||
                          near(1023 + 400) || near(1023 - 500) || near(1023 + 500) ||
                          near(1023 - 900) || near(1023 + 900) || near(1023 - 120) ||
                          near(1023 + 120);
        if (!everyExponent && !kept) continue;
        for (std::uint64_t m : significands) {
            const std::uint64_t w = (e << 52) | m;
            v.push_back(std::bit_cast<double>(w));
            v.push_back(std::bit_cast<double>(w | (1ull << 63)));
        }
    }
    const double more[] = {0.0,
                           -0.0,
                           std::numeric_limits<double>::infinity(),
                           -std::numeric_limits<double>::infinity(),
                           std::numeric_limits<double>::quiet_NaN(),
                           -std::numeric_limits<double>::quiet_NaN(),
                           std::numeric_limits<double>::signaling_NaN(),
                           std::numeric_limits<double>::max(),
                           std::numeric_limits<double>::min(),
                           std::numeric_limits<double>::denorm_min(),
                           std::numeric_limits<double>::epsilon(),
                           1.0,
                           3.0,
                           fmadiv::kDivisorLow,
                           fmadiv::kDivisorHigh,
                           fmadiv::kNumeratorLow,
                           fmadiv::kNumeratorHigh,
                           fmadiv::kRootLow,
                           fmadiv::kRootHigh};
    for (double m : more) {
        v.push_back(m);
        v.push_back(std::nextafter(m, 0.0));
        v.push_back(std::nextafter(m, std::numeric_limits<double>::infinity()));
    }
    while (v.size() % 8 != 0)
        v.push_back(1.0);
    return v;
}

// A batch of pairs of the given kind.
enum class Kind {
    AnyBits,          // every bit pattern alike
    Simulation,       // divisors, numerators and squares as the gravity pass meets them
    NearBoundary,     // a = b q (rounded) or x = s s (rounded): results next to a boundary
    NearMidpoint,     // a = b m or x = m m for a midpoint m between two doubles
    SpecialDivisor,   // special divisors and roots, random numerators
    SpecialNumerator  // special numerators, random divisors
};

void fill(Kind kind, SplitMix& rng, const std::vector<double>& special, std::vector<double>& a,
          std::vector<double>& b) {
    for (int k = 0; k < kBatch; ++k) {
        double x = 1, y = 1;
        switch (kind) {
            case Kind::AnyBits:
                x = rng.anyDouble();
                y = rng.anyDouble();
                break;
            case Kind::Simulation:
                // Position differences up to the region's size and down to far
                // below a unit; distances and their squares; attractor numerators.
                // (2^-40 is about 1e-12, 2^16 about 6.5e4, 2^34 about 1.7e10.)
                x = rng.binades(-40, 16) * (k & 1 ? 1 : -1);
                y = k & 2 ? rng.binades(-20, 17) : rng.binades(-40, 34);
                break;
            case Kind::NearBoundary: {
                y = rng.binades(-300, 300);
                const double q = rng.binades(-150, 150);
                x = y * q;
                if (rng.next() & 1) x = std::nextafter(x, rng.next() & 1 ? 0.0 : 1e300);
                if (rng.next() % 4 == 0) y = q * q;  // for the root: squares of doubles
                break;
            }
            case Kind::NearMidpoint: {
                y = rng.binades(-300, 300);
                // Near b m and m^2 for the midpoint m between q and the next
                // double, where the rounding of a quotient or root is hardest.
                const double q = rng.binades(-150, 150);
                const double half = (std::nextafter(q, 1e300) - q) / 2;
                x = y * q + y * half;
                if (rng.next() & 1) y = q * q + 2 * q * half;
                break;
            }
            case Kind::SpecialDivisor:
                y = special[rng.next() % special.size()];
                x = k & 1 ? rng.anyDouble() : rng.binades(-70, 70);
                break;
            case Kind::SpecialNumerator:
                x = special[rng.next() % special.size()];
                y = k & 1 ? rng.anyDouble() : rng.binades(-70, 70);
                break;
        }
        a[k] = x;
        b[k] = y;
    }
}

class FmaDivision : public ::testing::TestWithParam<Case> {};

void checkRandom(Op op, long inputs, std::uint64_t seed) {
    const std::vector<double> special = specialValues();
    std::vector<double> a(kBatch), b(kBatch);
    SplitMix rng{seed};
    const Kind kinds[] = {Kind::AnyBits,      Kind::Simulation,     Kind::NearBoundary,
                          Kind::NearMidpoint, Kind::SpecialDivisor, Kind::SpecialNumerator};
    for (Kind kind : kinds) {
        long bad = 0;
        // A third each to every bit pattern and to the simulation's ranges; the rest shared.
        const long share =
            kind == Kind::AnyBits || kind == Kind::Simulation ? inputs / 3 : inputs / 12;
        for (long done = 0; done < share; done += kBatch) {
            fill(kind, rng, special, a, b);
            bad += mismatches(op, a, b);
        }
        EXPECT_EQ(bad, 0) << "input kind " << static_cast<int>(kind);
    }
}

TEST_P(FmaDivision, SpecialInputsGiveTheDividersBits) {
    if (!opRuns(GetParam().op)) GTEST_SKIP() << "this CPU lacks the instructions";
    // Every special value alone (as the divisor or root), and a choice of them
    // against each other.
    const std::vector<double> special = specialValues();
    long bad = mismatches(GetParam().op, std::vector<double>(special.size(), 1.0), special);
    const std::vector<double> some = specialValues(false);
    std::vector<double> a(some.size());
    for (double x : some) {
        std::fill(a.begin(), a.end(), x);
        bad += mismatches(GetParam().op, a, some);
    }
    EXPECT_EQ(bad, 0);
    // The all-ones significands really are the reciprocal theorem's exception:
    // without the divider, some of them would come out wrong.
    if (GetParam().op == Op::Reciprocal) {
        long wrong = 0;
        for (double x : special) {
            const std::uint64_t w = bits(x);
            if ((w & 0x000FFFFFFFFFFFFFull) != 0x000FFFFFFFFFFFFFull) continue;
            if (!(x >= fmadiv::kDivisorLow && x <= fmadiv::kDivisorHigh)) continue;
            wrong += stepsDiffer(x) ? 1 : 0;
        }
        EXPECT_GT(wrong, 0);
    }
}

// The square's reciprocal leans on RN(r r) never having an all-ones
// significand; the only doubles that could give one sit next to 2^e and
// sqrt(2) 2^e, and none there does.
TEST(FmaDivisionSquares, NeverRoundToAnAllOnesSignificand) {
    for (int e = -200; e <= 200; ++e) {
        for (const double centre : {std::ldexp(1.0, e), std::ldexp(std::sqrt(2.0), e)}) {
            double r = centre;
            for (int k = 0; k < 64; ++k)
                r = std::nextafter(r, 0.0);
            for (int k = 0; k < 128; ++k, r = std::nextafter(r, 1e300)) {
                const std::uint64_t w = bits(r * r);
                ASSERT_NE(w & 0x000FFFFFFFFFFFFFull, 0x000FFFFFFFFFFFFFull) << r;
            }
        }
    }
}

TEST_P(FmaDivision, HundredMillionRandomInputsGiveTheDividersBits) {
    if (!opRuns(GetParam().op)) GTEST_SKIP() << "this CPU lacks the instructions";
    checkRandom(GetParam().op, 100'000'000, 0x5EED0001u + static_cast<unsigned>(GetParam().op));
}

// A longer run: --gtest_also_run_disabled_tests --gtest_filter='*Soak*'.
TEST_P(FmaDivision, DISABLED_SoakFiveBillionRandomInputs) {
    if (!opRuns(GetParam().op)) GTEST_SKIP() << "this CPU lacks the instructions";
    checkRandom(GetParam().op, 5'000'000'000, 0x50AC0001u + static_cast<unsigned>(GetParam().op));
}

INSTANTIATE_TEST_SUITE_P(Primitives, FmaDivision, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             return caseName(info.param);
                         });

}  // namespace
}  // namespace physics

#endif
