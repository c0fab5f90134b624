// The check of what the FMA sequences assume of the CPU: the FMA unit's
// rounding, and the error bounds of rcp14, rsqrt14 and rcp_ps.
#include "physics/fma_assumptions.h"

#include <bit>
#include <cfenv>
#include <cmath>
#include <cstdint>
#include <vector>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace physics {

bool roundsToNearest() {
#if defined(__x86_64__)
    // The MXCSR's rounding control (bits 13 and 14) governs every vector operation.
    return (_mm_getcsr() & 0x6000u) == 0;
#else
    return std::fegetround() == FE_TONEAREST;
#endif
}

#if defined(__x86_64__)

namespace {

constexpr int kPrefixBits = 16;
// Evaluations per call of an estimate, and the most that halving may add.
constexpr int kChunk = 4096;
constexpr int kHalvingBudget = 4096;

// Whether every y[k] is within the bound of 1/x[k] (or 1/sqrt x[k]). For a
// reciprocal y x - 1 is computed with one rounding, which cannot carry a value
// at or above the bound below it. For a root, y RN(sqrt x) - 1 differs from
// y sqrt x - 1 by less than 2^-52, which the bound gives up.
__attribute__((target("avx2,fma"))) bool errorsBelow(const double* x, const double* y, int n,
                                                     bool ofRoot, double bound) {
    const __m256d one = _mm256_set1_pd(1.0);
    const __m256d sign = _mm256_set1_pd(-0.0);
    const __m256d limit = _mm256_set1_pd(ofRoot ? bound - 0x1p-52 : bound);
    __m256d failed = _mm256_setzero_pd();
    for (int k = 0; k < n; k += 4) {
        const __m256d vx = _mm256_loadu_pd(x + k);
        const __m256d t = ofRoot ? _mm256_sqrt_pd(vx) : vx;
        const __m256d e = _mm256_andnot_pd(sign, _mm256_fmsub_pd(_mm256_loadu_pd(y + k), t, one));
        // Unordered counts as failed: a NaN estimate is no estimate.
        failed = _mm256_or_pd(failed, _mm256_cmp_pd(e, limit, _CMP_NLT_UQ));
    }
    return _mm256_movemask_pd(failed) == 0;
}

struct Interval {
    std::uint64_t low, high;  // significands, both ends evaluated
    double lowEstimate, highEstimate;
};

class EstimateChecker {
  public:
    EstimateChecker(const EstimateBound& est, int exponent)
        : est_(est), exponent_(exponent), x_(kChunk), y_(kChunk) {}

    // The input with this significand (of est_.significandBits bits) in the binade.
    double input(std::uint64_t significand) const {
        const auto biased = static_cast<std::uint64_t>(1023 + exponent_);
        return std::bit_cast<double>((biased << 52) | (significand << (52 - est_.significandBits)));
    }

    // Both ends of every prefix's interval, then the halving of those whose
    // ends disagree.
    bool run() {
        const int inside = est_.significandBits - kPrefixBits;
        const std::uint64_t prefixes = 1ull << kPrefixBits;
        std::vector<Interval> split;
        for (std::uint64_t first = 0; first < prefixes; first += kChunk / 2) {
            for (int k = 0; k < kChunk / 2; ++k) {
                const std::uint64_t low = (first + k) << inside;
                x_[2 * k] = input(low);
                x_[2 * k + 1] = input(low + (1ull << inside) - 1);
            }
            if (!evaluate(kChunk)) return false;
            for (int k = 0; k < kChunk / 2; ++k) {
                if (std::bit_cast<std::uint64_t>(y_[2 * k]) ==
                    std::bit_cast<std::uint64_t>(y_[2 * k + 1]))
                    continue;
                const std::uint64_t low = (first + k) << inside;
                split.push_back({low, low + (1ull << inside) - 1, y_[2 * k], y_[2 * k + 1]});
            }
        }
        int budget = kHalvingBudget;
        while (!split.empty()) {
            const Interval s = split.back();
            split.pop_back();
            if (s.high - s.low < 2) continue;
            if ((budget -= 8) < 0) return false;
            const std::uint64_t mid = s.low + (s.high - s.low) / 2;
            for (int k = 0; k < 8; ++k)
                x_[k] = input(k % 2 == 0 ? mid : mid + 1);
            if (!evaluate(8)) return false;
            const auto same = [](double a, double b) {
                return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
            };
            if (!same(s.lowEstimate, y_[0])) split.push_back({s.low, mid, s.lowEstimate, y_[0]});
            if (!same(y_[1], s.highEstimate))
                split.push_back({mid + 1, s.high, y_[1], s.highEstimate});
        }
        return true;
    }

  private:
    bool evaluate(int n) {
        est_.estimate(x_.data(), y_.data(), n);
        return errorsBelow(x_.data(), y_.data(), n, est_.ofRoot, est_.bound);
    }

    const EstimateBound& est_;
    int exponent_;
    std::vector<double> x_, y_;
};

// The two ends of every binade of the domain.
bool everyBinadeWithinBound(const EstimateBound& est) {
    std::vector<double> x, y;
    for (int e = est.lowExponent; e <= est.highExponent; ++e) {
        x.push_back(std::ldexp(1.0, e));
        x.push_back(std::ldexp(2.0 - std::ldexp(1.0, -est.significandBits), e));
    }
    while (x.size() % 8 != 0)
        x.push_back(1.0);
    y.resize(x.size());
    const int n = static_cast<int>(x.size());
    est.estimate(x.data(), y.data(), n);
    return errorsBelow(x.data(), y.data(), n, est.ofRoot, est.bound);
}

// The zero-masked forms: GCC 12's plain ones warn about their undefined source.
__attribute__((target("avx512f"))) void rcp14Estimate(const double* x, double* y, int n) {
    for (int k = 0; k < n; k += 8)
        _mm512_storeu_pd(y + k, _mm512_maskz_rcp14_pd(0xFF, _mm512_loadu_pd(x + k)));
}

__attribute__((target("avx512f"))) void rsqrt14Estimate(const double* x, double* y, int n) {
    for (int k = 0; k < n; k += 8)
        _mm512_storeu_pd(y + k, _mm512_maskz_rsqrt14_pd(0xFF, _mm512_loadu_pd(x + k)));
}

// As the four-lane sequences take it: the double rounded to a float.
__attribute__((target("avx2"))) void rcpPsEstimate(const double* x, double* y, int n) {
    for (int k = 0; k < n; k += 4) {
        const __m128 f = _mm256_cvtpd_ps(_mm256_loadu_pd(x + k));
        _mm256_storeu_pd(y + k, _mm256_cvtps_pd(_mm_rcp_ps(f)));
    }
}

// 1 + 2^-53 is a tie, which goes to the even 1; 1 + 1.5 2^-53 goes up to
// 1 + 2^-52; the same with the signs turned. No other rounding gives all four.
// The operands pass through memory the compiler cannot see into, so that it
// does not fold the operations with its own rounding.
__attribute__((target("avx2,fma"))) bool fmaRoundsToNearest() {
    volatile double addends[4] = {0x1p-53, 0x1.8p-53, -0x1p-53, -0x1.8p-53};
    volatile double signs[4] = {1.0, 1.0, -1.0, -1.0};
    const __m256d s = _mm256_set_pd(signs[3], signs[2], signs[1], signs[0]);
    const __m256d t = _mm256_set_pd(addends[3], addends[2], addends[1], addends[0]);
    const __m256d got = _mm256_fmadd_pd(s, _mm256_set1_pd(1.0), t);
    const __m256d want = _mm256_set_pd(-0x1.0000000000001p0, -1.0, 0x1.0000000000001p0, 1.0);
    return _mm256_movemask_pd(_mm256_cmp_pd(got, want, _CMP_EQ_OQ)) == 0xF;
}

}  // namespace

bool estimateWithinBound(const EstimateBound& est) {
    for (int parity = 0; parity < (est.ofRoot ? 2 : 1); ++parity)
        if (!EstimateChecker(est, parity).run()) return false;
    return everyBinadeWithinBound(est);
}

FmaAssumptions checkFmaAssumptions() {
    FmaAssumptions a;
    if (!__builtin_cpu_supports("avx2") || !__builtin_cpu_supports("fma")) return a;
    const bool avx512 = __builtin_cpu_supports("avx512f");
    const int mode = std::fegetround();
    std::fesetround(FE_TONEAREST);
    a.nearest = fmaRoundsToNearest();
    a.rcpPs = estimateWithinBound({rcpPsEstimate, false, 23, 0x1.8p-12, -120, 120});
    a.rcp14 = !avx512 || estimateWithinBound({rcp14Estimate, false, 52, 0x1p-14, -400, 400});
    a.rsqrt14 = !avx512 || estimateWithinBound({rsqrt14Estimate, true, 52, 0x1p-14, -900, 900});
    std::fesetround(mode);
    return a;
}

#else

bool estimateWithinBound(const EstimateBound&) {
    return false;
}

FmaAssumptions checkFmaAssumptions() {
    return {};
}

#endif

bool fmaAssumptionsHold() {
    static const bool holds = checkFmaAssumptions().hold();
    return holds;
}

}  // namespace physics
