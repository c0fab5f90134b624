// The FMA sequences of the gravity kernels against the divider's own
// instructions: random inputs over the ranges the simulation meets and over
// every double, inputs built to sit next to a rounding boundary, and the
// special ones (all-ones and all-zeros significands, powers of two and their
// neighbours, subnormals, zeros, infinities, NaN, the extremes). Every result
// must have the divider's bits.
#include "physics/fma_division.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <vector>

#if defined(__x86_64__)

namespace physics {
namespace {

// Inputs come in batches of this many, a multiple of eight lanes.
constexpr int kBatch = 4096;

struct SplitMix {
    std::uint64_t s;
    std::uint64_t next() {
        std::uint64_t z = (s += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    /// A uniform exponent in [lowExp, highExp) and a random significand.
    double binades(int lowExp, int highExp) {
        const std::uint64_t w = next();
        const std::uint64_t e = static_cast<std::uint64_t>(
            1023 + lowExp + static_cast<int>((w >> 52) % static_cast<unsigned>(highExp - lowExp)));
        return std::bit_cast<double>((e << 52) | (w & 0x000FFFFFFFFFFFFFull));
    }
    double anyDouble() { return std::bit_cast<double>(next()); }
};

enum class Op {
    Reciprocal,
    ReciprocalOfSquare,
    ReciprocalOfRoot,
    Quotient,
    QuotientFromDivider,
    Root,
    Reciprocal4,
    ReciprocalOfSquare4,
    Quotient4
};

std::uint64_t bits(double v) {
    return std::bit_cast<std::uint64_t>(v);
}

__attribute__((target("avx512f"))) long mismatches512(Op op, const double* a, const double* b,
                                                      int n) {
    long bad = 0;
    for (int k = 0; k < n; k += 8) {
        const __m512d va = _mm512_loadu_pd(a + k);
        const __m512d vb = _mm512_loadu_pd(b + k);
        __m512d got, want;
        switch (op) {
            case Op::Reciprocal:
                got = fmadiv::reciprocal(vb);
                want = _mm512_div_pd(_mm512_set1_pd(1.0), vb);
                break;
            case Op::ReciprocalOfSquare:
                got = fmadiv::reciprocalOfSquare(vb);
                want = _mm512_div_pd(_mm512_set1_pd(1.0), _mm512_mul_pd(vb, vb));
                break;
            case Op::ReciprocalOfRoot:
                got = fmadiv::reciprocalOfRoot(vb);
                want = _mm512_div_pd(_mm512_set1_pd(1.0),
                                     _mm512_mask_sqrt_pd(_mm512_setzero_pd(), 0xFF, vb));
                break;
            case Op::Quotient:
                got = fmadiv::quotient(va, vb);
                want = _mm512_div_pd(va, vb);
                break;
            case Op::QuotientFromDivider:
                got = fmadiv::quotientFromDivider(va, vb);
                want = _mm512_div_pd(va, vb);
                break;
            case Op::Root:
            default:
                got = fmadiv::root(vb);
                want = _mm512_mask_sqrt_pd(_mm512_setzero_pd(), 0xFF, vb);
                break;
        }
        bad += __builtin_popcount(
            _mm512_cmpneq_epi64_mask(_mm512_castpd_si512(got), _mm512_castpd_si512(want)));
    }
    return bad;
}

__attribute__((target("avx2,fma"))) long mismatches256(Op op, const double* a, const double* b,
                                                       int n) {
    long bad = 0;
    for (int k = 0; k < n; k += 4) {
        const __m256d va = _mm256_loadu_pd(a + k);
        const __m256d vb = _mm256_loadu_pd(b + k);
        __m256d got, want;
        if (op == Op::Reciprocal4) {
            got = fmadiv::avx2::reciprocal(vb);
            want = _mm256_div_pd(_mm256_set1_pd(1.0), vb);
        } else if (op == Op::ReciprocalOfSquare4) {
            got = fmadiv::avx2::reciprocalOfSquare(vb);
            want = _mm256_div_pd(_mm256_set1_pd(1.0), _mm256_mul_pd(vb, vb));
        } else {
            got = fmadiv::avx2::quotient(va, vb);
            want = _mm256_div_pd(va, vb);
        }
        const __m256i same =
            _mm256_cmpeq_epi64(_mm256_castpd_si256(got), _mm256_castpd_si256(want));
        bad += 4 - __builtin_popcount(_mm256_movemask_pd(_mm256_castsi256_pd(same)));
    }
    return bad;
}

// Whether the reciprocal steps alone (without the divider for the exception) miss RN(1/x).
__attribute__((target("avx512f"))) bool stepsDiffer(double x) {
    const __m512d b = _mm512_set1_pd(x);
    const __m512d got = fmadiv::reciprocalSteps(b);
    const __m512d want = _mm512_div_pd(_mm512_set1_pd(1.0), b);
    return _mm512_cmpneq_epi64_mask(_mm512_castpd_si512(got), _mm512_castpd_si512(want)) != 0;
}

bool opRuns(Op op) {
    if (op == Op::Reciprocal4 || op == Op::ReciprocalOfSquare4 || op == Op::Quotient4)
        return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma");
    return __builtin_cpu_supports("avx512f");
}

long mismatches(Op op, const std::vector<double>& a, const std::vector<double>& b) {
    const int n = static_cast<int>(b.size()) / 8 * 8;
    if (op == Op::Reciprocal4 || op == Op::ReciprocalOfSquare4 || op == Op::Quotient4)
        return mismatches256(op, a.data(), b.data(), n);
    return mismatches512(op, a.data(), b.data(), n);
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

struct Case {
    Op op;
    const char* name;
};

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

INSTANTIATE_TEST_SUITE_P(Primitives, FmaDivision,
                         ::testing::Values(Case{Op::Reciprocal, "Reciprocal"},
                                           Case{Op::ReciprocalOfSquare, "ReciprocalOfSquare"},
                                           Case{Op::ReciprocalOfRoot, "ReciprocalOfRoot"},
                                           Case{Op::Quotient, "Quotient"},
                                           Case{Op::QuotientFromDivider, "QuotientFromDivider"},
                                           Case{Op::Root, "Root"},
                                           Case{Op::Reciprocal4, "Reciprocal4"},
                                           Case{Op::ReciprocalOfSquare4, "ReciprocalOfSquare4"},
                                           Case{Op::Quotient4, "Quotient4"}),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace physics

#endif
