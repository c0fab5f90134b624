// Correctly rounded reciprocals, quotients and square roots of eight doubles
// from the fused multiply-add units, for CPUs whose divider is slow. Each
// sequence gives exactly the bits of the divider's instruction inside a stated
// domain; the caller takes the divider for lanes outside it. The build keeps
// the compiler from fusing anything (-ffp-contract=off): every FMA here is an
// explicit intrinsic whose rounding the argument above it accounts for.
//
// Notation: RN is rounding to nearest even, u = 2^-53 the unit roundoff,
// ulp(x) the spacing of the doubles in x's binade [2^k, 2^(k+1)).
#pragma once

#if defined(__x86_64__)
#include <immintrin.h>

#include <cstdint>

#define TAVLEN_AVX512_INLINE __attribute__((target("avx512f"), always_inline)) inline

namespace physics::fmadiv {

// Domains. A divisor b in [2^-400, 2^400] and a numerator a of 0 or of
// magnitude in [2^-500, 2^500] keep every intermediate below normal and
// finite: 1/b, a z and the quotients, which go down to 2^-900, and the
// residuals b q - a, which are multiples of 2^-605. So no step underflows or
// overflows.
inline constexpr double kDivisorLow = 0x1p-400;
inline constexpr double kDivisorHigh = 0x1p400;
inline constexpr double kNumeratorLow = 0x1p-500;
inline constexpr double kNumeratorHigh = 0x1p500;
// A square root's argument in [2^-900, 2^900] keeps its residuals (multiples
// of ulp(sqrt x)^2 >= x * 2^-106) normal.
inline constexpr double kRootLow = 0x1p-900;
inline constexpr double kRootHigh = 0x1p900;

/// Lanes whose b is a positive double in the divisor domain (NaN fails).
TAVLEN_AVX512_INLINE __mmask8 divisorInRange(__m512d b) {
    const __mmask8 low = _mm512_cmp_pd_mask(b, _mm512_set1_pd(kDivisorLow), _CMP_GE_OQ);
    return _mm512_mask_cmp_pd_mask(low, b, _mm512_set1_pd(kDivisorHigh), _CMP_LE_OQ);
}

/// Lanes whose a is a zero of either sign or has its magnitude in the numerator domain.
TAVLEN_AVX512_INLINE __mmask8 numeratorInRange(__m512d a) {
    const __m512d m = _mm512_abs_pd(a);
    const __mmask8 low = _mm512_cmp_pd_mask(m, _mm512_set1_pd(kNumeratorLow), _CMP_GE_OQ);
    const __mmask8 inside =
        _mm512_mask_cmp_pd_mask(low, m, _mm512_set1_pd(kNumeratorHigh), _CMP_LE_OQ);
    return inside | _mm512_cmp_pd_mask(a, _mm512_setzero_pd(), _CMP_EQ_OQ);
}

/// Lanes of `ok` whose significand is not all ones (the one exception of the
/// reciprocal refinement below).
TAVLEN_AVX512_INLINE __mmask8 notAllOnes(__mmask8 ok, __m512d b) {
    const __m512i significand = _mm512_set1_epi64(0x000FFFFFFFFFFFFFll);
    const __m512i bits = _mm512_and_si512(_mm512_castpd_si512(b), significand);
    return _mm512_mask_cmpneq_epi64_mask(ok, bits, significand);
}

// RN(1/b) for b in the divisor domain whose significand is not all ones.
//
// y0 = rcp14(b) has |y0 - 1/b| < 2^-14 / b. A Newton step e = RN(1 - b y),
// y' = RN(y + y e) takes a relative error s to at most 1.5 s^2 + 2u (the
// square from the step, the rest from the two roundings): after the first
// step |s| <= 2^-27.4, after the second the value before rounding lies within
// 2^-54.5 / b < ulp(1/b) / 2^1.5 of 1/b, so y2 is within one ulp of 1/b.
// For such a y2 the residual e2 = 1 - b y2 is exact in one FMA (once b is
// scaled to [1, 2) it is a multiple of 2^-105 below 2^-52 in size), and by
// Markstein's reciprocal theorem (P. Markstein, IBM J. Res. Dev. 34, 1990;
// also Cornea, Harrison and Tang, "Scientific Computing on Itanium-based
// Systems", 2002, the theorem on reciprocal refinement) RN(y2 + y2 e2) is
// RN(1/b) for every b but those whose significand is all ones.
TAVLEN_AVX512_INLINE __m512d reciprocalSteps(__m512d b) {
    const __m512d one = _mm512_set1_pd(1.0);
    // The zero-masked form: GCC 12's plain one warns about its undefined source.
    const __m512d y0 = _mm512_maskz_rcp14_pd(0xFF, b);
    const __m512d y1 = _mm512_fmadd_pd(y0, _mm512_fnmadd_pd(b, y0, one), y0);
    const __m512d y2 = _mm512_fmadd_pd(y1, _mm512_fnmadd_pd(b, y1, one), y1);
    return _mm512_fmadd_pd(y2, _mm512_fnmadd_pd(b, y2, one), y2);
}

// RN(1/r) for r = RN(sqrt x) in the divisor domain whose significand is not
// all ones, started from x alone, so that the start runs beside the root.
//
// y0 = rsqrt14(x) = (1 + e0) / sqrt x with |e0| < 2^-14. The coupled step of
// rootSteps below, s0 = RN(x y0), h0 = y0 / 2, e = RN(1/2 - s0 h0), gives
// y1 = RN(y0 + y0 e) (which is 2 h1 there) with
// y1 sqrt x = 1 - 1.5 e0^2 - e0^3 / 2 + eta, |eta| < 2^-52.4 from the three
// roundings, so |y1 sqrt x - 1| < 2^-27.415 + 2^-52.4. As r = sqrt x (1 + d),
// |d| <= u, y1 is within 2^-27.4 of 1/r: the error reciprocalSteps has after
// its first step, and its last two steps with r finish as they do there.
TAVLEN_AVX512_INLINE __m512d reciprocalOfRootSteps(__m512d x, __m512d r) {
    const __m512d one = _mm512_set1_pd(1.0);
    const __m512d half = _mm512_set1_pd(0.5);
    const __m512d y0 = _mm512_maskz_rsqrt14_pd(0xFF, x);
    const __m512d e = _mm512_fnmadd_pd(_mm512_mul_pd(x, y0), _mm512_mul_pd(half, y0), half);
    const __m512d y1 = _mm512_fmadd_pd(y0, e, y0);
    const __m512d y2 = _mm512_fmadd_pd(y1, _mm512_fnmadd_pd(r, y1, one), y1);
    return _mm512_fmadd_pd(y2, _mm512_fnmadd_pd(r, y2, one), y2);
}

// RN(1/b) for b = RN(r r) in the divisor domain, from z = RN(1/r).
//
// With z = (1/r)(1 + d1), |d1| <= u, and b = r^2 (1 + d2), |d2| <= u, the
// start y = RN(z z) is within 4u + O(u^2) of 1/b. One Newton step (as in
// reciprocalSteps) leaves it, before rounding, within 2^-101 / b of 1/b, so
// within one ulp, and Markstein's refinement gives RN(1/b).
// Its one exception, an all-ones significand, never comes as RN(r r): such a
// b is 2^k (1 - 2^-53) and would need r r in 2^k [1 - 1.5 2^-53, 1 - 0.5 2^-53],
// so r in 2^(k/2) [1 - 0.75 2^-53, 1 - 0.25 2^-53] (to well within 2^-100).
// For even k the doubles there are 2^(k/2) (1 - j 2^-53) for whole j, none in
// range; for odd k they lie as the doubles next to sqrt 2 do, 0.871 2^-53
// above and 1.129 2^-53 below it, while the range is sqrt 2 less [0.354,
// 1.061] 2^-53 (all absolute): the nearest double misses it by 0.07 2^-53.
TAVLEN_AVX512_INLINE __m512d reciprocalOfSquareSteps(__m512d b, __m512d z) {
    const __m512d one = _mm512_set1_pd(1.0);
    const __m512d y0 = _mm512_mul_pd(z, z);
    const __m512d y1 = _mm512_fmadd_pd(y0, _mm512_fnmadd_pd(b, y0, one), y0);
    return _mm512_fmadd_pd(y1, _mm512_fnmadd_pd(b, y1, one), y1);
}

// RN(a/b) from z = RN(1/b), for b in the divisor domain and a in the
// numerator domain.
//
// Markstein's division theorem (same sources): if z = RN(1/b) and q is within
// one ulp of a/b, the residual a - b q is exact in one FMA and RN(q + (a - b q) z)
// is RN(a/b). The first quotient q0 = RN(a z) is only proven within 1.5 ulp
// (when a's significand is below b's), so one more step comes first: with
// z = (1/b)(1 + d), |d| <= u, q0 + (a - b q0) z = a/b + d (a/b - q0), and the
// rounding of the residual adds its own factor (1 + e), |e| <= u, so before
// its rounding q1 lies within |q0 - a/b| (2u + u^2) <= (3u + O(u^2)) ulp of
// a/b. So q1 is within ulp/2 + 2^-51 ulp, faithful, and the second step q2 is
// RN(a/b).
// The residual is formed negated (b q - a) and subtracted, which is the same
// rounding, so that a zero a keeps its sign through both steps (b q0 - a is +0,
// and q - (+0) keeps the sign of q), as the divider does.
TAVLEN_AVX512_INLINE __m512d quotientSteps(__m512d a, __m512d b, __m512d z) {
    const __m512d q0 = _mm512_mul_pd(a, z);
    const __m512d q1 = _mm512_fnmadd_pd(_mm512_fmsub_pd(b, q0, a), z, q0);
    return _mm512_fnmadd_pd(_mm512_fmsub_pd(b, q1, a), z, q1);
}

/// Lanes whose x is a zero or lies in the square root's domain.
TAVLEN_AVX512_INLINE __mmask8 rootInRange(__m512d x) {
    const __mmask8 low = _mm512_cmp_pd_mask(x, _mm512_set1_pd(kRootLow), _CMP_GE_OQ);
    const __mmask8 inside = _mm512_mask_cmp_pd_mask(low, x, _mm512_set1_pd(kRootHigh), _CMP_LE_OQ);
    return inside | _mm512_cmp_pd_mask(x, _mm512_setzero_pd(), _CMP_EQ_OQ);
}

// RN(sqrt x) for x in the root domain or a zero (which is returned as it is,
// sign included, as the divider's square root does).
//
// y0 = rsqrt14(x) has relative error below 2^-14. s0 = RN(x y0) and
// h0 = y0 / 2 approximate sqrt x and 1 / (2 sqrt x); one coupled Newton step
// e = RN(1/2 - s0 h0), s1 = RN(s0 + s0 e), h1 = RN(h0 + h0 e) leaves both with
// relative errors below 2^-27.4. The residual step s = RN(s1 + RN(x - s1^2) h1)
// is then, before its rounding, within 2^-54.2 sqrt x < 0.44 ulp(sqrt x) of
// sqrt x; an interval that narrow meets at most one rounding boundary, even
// where the spacing halves below a power of two, so RN(sqrt x) is s or one of
// its neighbours s- and s+.
// Tuckerman's test decides which: s = RN(sqrt x) exactly when
// s s- < x <= s s+ (x is a multiple of ulp(s)^2 and the squares of the
// midpoints exceed these products by less than that, and no midpoint's square
// is a double). The signs of x - s s- and x - s s+ come exact from one FMA
// each (rounding keeps a sign and a zero), so the test picks s-, s or s+.
// nearRootSteps stops at s, rootSteps runs the test.
TAVLEN_AVX512_INLINE __m512d nearRootSteps(__m512d x) {
    const __m512d half = _mm512_set1_pd(0.5);
    const __m512d y0 = _mm512_maskz_rsqrt14_pd(0xFF, x);
    const __m512d s0 = _mm512_mul_pd(x, y0);
    const __m512d h0 = _mm512_mul_pd(half, y0);
    const __m512d e = _mm512_fnmadd_pd(s0, h0, half);
    const __m512d s1 = _mm512_fmadd_pd(s0, e, s0);
    const __m512d h1 = _mm512_fmadd_pd(h0, e, h0);
    return _mm512_fmadd_pd(_mm512_fnmadd_pd(s1, s1, x), h1, s1);
}

TAVLEN_AVX512_INLINE __m512d rootSteps(__m512d x) {
    const __m512d zero = _mm512_setzero_pd();
    const __m512d s = nearRootSteps(x);
    const __m512i bits = _mm512_castpd_si512(s);
    const __m512i one = _mm512_set1_epi64(1);
    const __m512d below = _mm512_castsi512_pd(_mm512_sub_epi64(bits, one));
    const __m512d above = _mm512_castsi512_pd(_mm512_add_epi64(bits, one));
    const __mmask8 down = _mm512_cmp_pd_mask(_mm512_fnmadd_pd(s, below, x), zero, _CMP_LE_OQ);
    const __mmask8 up = _mm512_cmp_pd_mask(_mm512_fnmadd_pd(s, above, x), zero, _CMP_GT_OQ);
    const __m512d picked = _mm512_mask_mov_pd(_mm512_mask_mov_pd(s, down, below), up, above);
    return _mm512_mask_mov_pd(picked, _mm512_cmp_pd_mask(x, zero, _CMP_EQ_OQ), x);
}

// Whole primitives for any input: the sequence where its argument holds, the
// divider elsewhere. The kernels use the pieces above so that one test covers a
// whole pair and the divider runs only when some lane needs it.

TAVLEN_AVX512_INLINE __m512d reciprocal(__m512d b) {
    const __m512d one = _mm512_set1_pd(1.0);
    const __mmask8 ok = notAllOnes(divisorInRange(b), b);
    return _mm512_mask_div_pd(reciprocalSteps(b), static_cast<__mmask8>(~ok), one, b);
}

/// RN(1/RN(r r)), the square's reciprocal from the root's.
TAVLEN_AVX512_INLINE __m512d reciprocalOfSquare(__m512d r) {
    const __m512d one = _mm512_set1_pd(1.0);
    const __m512d b = _mm512_mul_pd(r, r);
    const __mmask8 ok = notAllOnes(divisorInRange(b), r);
    const __m512d y = reciprocalOfSquareSteps(b, reciprocalSteps(r));
    return _mm512_mask_div_pd(y, static_cast<__mmask8>(~ok), one, b);
}

/// RN(1/RN(sqrt x)), the root's reciprocal from x.
TAVLEN_AVX512_INLINE __m512d reciprocalOfRoot(__m512d x) {
    const __m512d one = _mm512_set1_pd(1.0);
    const __m512d r = _mm512_mask_sqrt_pd(_mm512_setzero_pd(), 0xFF, x);
    const __mmask8 ok = notAllOnes(divisorInRange(r), r);
    return _mm512_mask_div_pd(reciprocalOfRootSteps(x, r), static_cast<__mmask8>(~ok), one, r);
}

TAVLEN_AVX512_INLINE __m512d quotient(__m512d a, __m512d b) {
    const __mmask8 ok = notAllOnes(divisorInRange(b), b) & numeratorInRange(a);
    const __m512d q = quotientSteps(a, b, reciprocalSteps(b));
    return _mm512_mask_div_pd(q, static_cast<__mmask8>(~ok), a, b);
}

/// a/b from the divider's reciprocal of b: no all-ones exception.
TAVLEN_AVX512_INLINE __m512d quotientFromDivider(__m512d a, __m512d b) {
    const __mmask8 ok = divisorInRange(b) & numeratorInRange(a);
    const __m512d z = _mm512_div_pd(_mm512_set1_pd(1.0), b);
    return _mm512_mask_div_pd(quotientSteps(a, b, z), static_cast<__mmask8>(~ok), a, b);
}

TAVLEN_AVX512_INLINE __m512d root(__m512d x) {
    const __mmask8 ok = rootInRange(x);
    return _mm512_mask_sqrt_pd(rootSteps(x), static_cast<__mmask8>(~ok), x);
}

// The same for four lanes with AVX2 and FMA, which have no reciprocal
// estimate for doubles: the start is rcp_ps of the divisor rounded to a float.

namespace avx2 {

#define TAVLEN_AVX2_INLINE __attribute__((target("avx2,fma"), always_inline)) inline

// Divisors in [2^-120, 2^120] convert to normal floats whose reciprocals are
// normal floats again (and lie inside the divisor domain above).
inline constexpr double kDivisorLow = 0x1p-120;
inline constexpr double kDivisorHigh = 0x1p120;

/// All-ones lanes where v is in [low, high] (NaN fails).
TAVLEN_AVX2_INLINE __m256d inRange(__m256d v, double low, double high) {
    return _mm256_and_pd(_mm256_cmp_pd(v, _mm256_set1_pd(low), _CMP_GE_OQ),
                         _mm256_cmp_pd(v, _mm256_set1_pd(high), _CMP_LE_OQ));
}

TAVLEN_AVX2_INLINE __m256d divisorInRange(__m256d b) {
    return inRange(b, kDivisorLow, kDivisorHigh);
}

TAVLEN_AVX2_INLINE __m256d numeratorInRange(__m256d a) {
    const __m256d m = _mm256_andnot_pd(_mm256_set1_pd(-0.0), a);
    return _mm256_or_pd(inRange(m, kNumeratorLow, kNumeratorHigh),
                        _mm256_cmp_pd(a, _mm256_setzero_pd(), _CMP_EQ_OQ));
}

TAVLEN_AVX2_INLINE __m256d allOnes(__m256d b) {
    const __m256i significand = _mm256_set1_epi64x(0x000FFFFFFFFFFFFFll);
    const __m256i bits = _mm256_and_si256(_mm256_castpd_si256(b), significand);
    return _mm256_castsi256_pd(_mm256_cmpeq_epi64(bits, significand));
}

// RN(1/b) for b in [2^-120, 2^120] whose significand is not all ones.
// rcp_ps of b rounded to a float is within 1.5 * 2^-12 of the float's
// reciprocal, so y0 is within 2^-11.4 of 1/b. Each Newton step takes a
// relative error s to at most 1.5 s^2 + 2u (see reciprocalSteps above):
// 2^-21.8, 2^-43, then within 2^-84 before rounding, so the third step is
// within one ulp of 1/b, and the fourth is Markstein's reciprocal refinement,
// exact but for the all-ones significand.
TAVLEN_AVX2_INLINE __m256d reciprocalSteps(__m256d b) {
    const __m256d one = _mm256_set1_pd(1.0);
    __m256d y = _mm256_cvtps_pd(_mm_rcp_ps(_mm256_cvtpd_ps(b)));
    for (int step = 0; step < 4; ++step)
        y = _mm256_fmadd_pd(y, _mm256_fnmadd_pd(b, y, one), y);
    return y;
}

// RN(1/b) for b = RN(r r) from z = RN(1/r), as reciprocalOfSquareSteps above.
TAVLEN_AVX2_INLINE __m256d reciprocalOfSquareSteps(__m256d b, __m256d z) {
    const __m256d one = _mm256_set1_pd(1.0);
    const __m256d y0 = _mm256_mul_pd(z, z);
    const __m256d y1 = _mm256_fmadd_pd(y0, _mm256_fnmadd_pd(b, y0, one), y0);
    return _mm256_fmadd_pd(y1, _mm256_fnmadd_pd(b, y1, one), y1);
}

// Markstein's division from z = RN(1/b) in two steps, as quotientSteps above.
TAVLEN_AVX2_INLINE __m256d quotientSteps(__m256d a, __m256d b, __m256d z) {
    const __m256d q0 = _mm256_mul_pd(a, z);
    const __m256d q1 = _mm256_fnmadd_pd(_mm256_fmsub_pd(b, q0, a), z, q0);
    return _mm256_fnmadd_pd(_mm256_fmsub_pd(b, q1, a), z, q1);
}

TAVLEN_AVX2_INLINE __m256d reciprocal(__m256d b) {
    const __m256d ok = _mm256_andnot_pd(allOnes(b), divisorInRange(b));
    return _mm256_blendv_pd(_mm256_div_pd(_mm256_set1_pd(1.0), b), reciprocalSteps(b), ok);
}

TAVLEN_AVX2_INLINE __m256d reciprocalOfSquare(__m256d r) {
    const __m256d b = _mm256_mul_pd(r, r);
    const __m256d ok = _mm256_andnot_pd(allOnes(r), divisorInRange(b));
    const __m256d y = reciprocalOfSquareSteps(b, reciprocalSteps(r));
    return _mm256_blendv_pd(_mm256_div_pd(_mm256_set1_pd(1.0), b), y, ok);
}

TAVLEN_AVX2_INLINE __m256d quotient(__m256d a, __m256d b) {
    const __m256d ok =
        _mm256_and_pd(_mm256_andnot_pd(allOnes(b), divisorInRange(b)), numeratorInRange(a));
    const __m256d q = quotientSteps(a, b, reciprocalSteps(b));
    return _mm256_blendv_pd(_mm256_div_pd(a, b), q, ok);
}

}  // namespace avx2

}  // namespace physics::fmadiv

#endif
