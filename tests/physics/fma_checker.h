// The checker's machinery shared by the FMA sequence tests: a seeded random
// source, the primitives under test, and a count of the lanes where a
// primitive misses the bits of the divider's own instruction.
#pragma once

#include "physics/fma_division.h"

#include <bit>
#include <cstdint>
#include <string>
#include <vector>

#if defined(__x86_64__)

namespace physics::fmacheck {

// Inputs come in batches of this many, a multiple of eight lanes.
inline constexpr int kBatch = 4096;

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
    /// A whole number in [low, high].
    int between(int low, int high) {
        return low + static_cast<int>(next() % static_cast<std::uint64_t>(high - low + 1));
    }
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
    Quotient4,
    // Sequences a little weaker than the real ones, right for all but the
    // hardest inputs: the quotient's two steps fed the faithful reciprocal on
    // the far side of 1/b instead of RN(1/b), the reciprocal refinement without
    // the divider for its exception, and the root before Tuckerman's test.
    WeakQuotient,
    WeakReciprocal,
    WeakRoot
};

struct Case {
    Op op;
    const char* name;
};

inline constexpr Case kCases[] = {{Op::Reciprocal, "Reciprocal"},
                                  {Op::ReciprocalOfSquare, "ReciprocalOfSquare"},
                                  {Op::ReciprocalOfRoot, "ReciprocalOfRoot"},
                                  {Op::Quotient, "Quotient"},
                                  {Op::QuotientFromDivider, "QuotientFromDivider"},
                                  {Op::Root, "Root"},
                                  {Op::Reciprocal4, "Reciprocal4"},
                                  {Op::ReciprocalOfSquare4, "ReciprocalOfSquare4"},
                                  {Op::Quotient4, "Quotient4"}};

inline std::string caseName(const Case& c) {
    return c.name;
}

inline std::uint64_t bits(double v) {
    return std::bit_cast<std::uint64_t>(v);
}

inline bool fourLanes(Op op) {
    return op == Op::Reciprocal4 || op == Op::ReciprocalOfSquare4 || op == Op::Quotient4;
}

// The neighbour of RN(1/b) on the other side of 1/b (RN(1/b) itself where that is exact).
__attribute__((target("avx512f"))) inline __m512d otherFaithfulReciprocal(__m512d b) {
    const __m512d z = _mm512_div_pd(_mm512_set1_pd(1.0), b);
    const __m512d residual = _mm512_fnmadd_pd(b, z, _mm512_set1_pd(1.0));
    // A positive residual: |z| is below |1/b|, and the next magnitude up is the other side.
    const __mmask8 up = _mm512_cmp_pd_mask(residual, _mm512_setzero_pd(), _CMP_GT_OQ);
    const __mmask8 down = _mm512_cmp_pd_mask(residual, _mm512_setzero_pd(), _CMP_LT_OQ);
    const __m512i one = _mm512_set1_epi64(1);
    __m512i bits = _mm512_castpd_si512(z);
    bits = _mm512_mask_add_epi64(bits, up, bits, one);
    return _mm512_castsi512_pd(_mm512_mask_sub_epi64(bits, down, bits, one));
}

/// Lanes where the primitive misses the divider: a/b for the quotients, b
/// alone (the divisor, r or x) for the others.
__attribute__((target("avx512f"))) inline long mismatches512(Op op, const double* a,
                                                             const double* b, int n) {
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
            case Op::WeakQuotient:
                got = fmadiv::quotientSteps(va, vb, otherFaithfulReciprocal(vb));
                want = _mm512_div_pd(va, vb);
                break;
            case Op::WeakReciprocal:
                got = fmadiv::reciprocalSteps(vb);
                want = _mm512_div_pd(_mm512_set1_pd(1.0), vb);
                break;
            case Op::WeakRoot:
                got = fmadiv::nearRootSteps(vb);
                want = _mm512_mask_sqrt_pd(_mm512_setzero_pd(), 0xFF, vb);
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

__attribute__((target("avx2,fma"))) inline long mismatches256(Op op, const double* a,
                                                              const double* b, int n) {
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

inline bool opRuns(Op op) {
    if (fourLanes(op)) return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma");
    return __builtin_cpu_supports("avx512f");
}

inline long mismatches(Op op, const std::vector<double>& a, const std::vector<double>& b) {
    const int n = static_cast<int>(b.size()) / 8 * 8;
    if (fourLanes(op)) return mismatches256(op, a.data(), b.data(), n);
    return mismatches512(op, a.data(), b.data(), n);
}

}  // namespace physics::fmacheck

#endif
