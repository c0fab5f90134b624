// The eight-lane places of the pass plotter. Each step is the scalar
// drawing's own: the floor of a position, its product with the scale rounded
// by the processor's conversion (as common::toInt32 does inside its range),
// integer sums, the views' bounds, and divisions by 15 and 20 done as exact
// multiplications by reciprocals.
#include "sim/eight_places.h"

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace sim {

namespace {
// Below this every quotient of the divisions by 15 and 20 is exact.
constexpr std::int64_t kSizeLimit = std::int64_t{1} << 24;
}  // namespace

#if defined(__x86_64__)

namespace {

// The zero-masked forms throughout: GCC 12's plain ones warn about their
// undefined source.
constexpr __mmask8 kAll = 0xFF;

// Lane-wise 64-bit add and subtract, with every lane kept.
__attribute__((target("avx512f"), always_inline)) inline __m512i add(__m512i a, __m512i b) {
    return _mm512_maskz_add_epi64(kAll, a, b);
}
__attribute__((target("avx512f"), always_inline)) inline __m512i sub(__m512i a, __m512i b) {
    return _mm512_maskz_sub_epi64(kAll, a, b);
}
// Multiplies only the low unsigned 32 bits of each lane into a 64-bit product, so both operands
// must be non-negative and below 2^32.
__attribute__((target("avx512f"), always_inline)) inline __m512i mulLow(__m512i a, __m512i b) {
    return _mm512_maskz_mul_epu32(kAll, a, b);
}
// floor(x / 15) for 0 <= x < 3 2^26: x ceil(2^32 / 15) / 2^32, whose error
// x 14 / (15 2^32) stays below 1/15.
__attribute__((target("avx512f"), always_inline)) inline __m512i div15(__m512i x) {
    // For example, x = 44 gives 44·0x11111112 >> 32 = 2, which is floor(44/15).
    return _mm512_maskz_srli_epi64(kAll, mulLow(x, _mm512_set1_epi64(0x11111112)), 32);
}
// floor(x / 20) for 0 <= x < 2^30: the error x 4 / (20 2^32) stays below 1/20.
__attribute__((target("avx512f"), always_inline)) inline __m512i div20(__m512i x) {
    // For example, x = 39 gives 1, which is floor(39/20).
    return _mm512_maskz_srli_epi64(kAll, mulLow(x, _mm512_set1_epi64(0xCCCCCCD)), 32);
}

// toInt32(floorInt16(p) * scale) where both conversions stay in range;
// `ok` loses the lanes where they do not.
__attribute__((target("avx512f"), always_inline)) inline __m512i scaledOf(const double* p,
                                                                          __m512d scale,
                                                                          __mmask8& ok) {
    // A lane drops out of ok when |position| reaches 32767 or is NaN, since the ordered compare is
    // false for NaN. It also drops out when the scaled product reaches 2^31 - 1. A dropped lane
    // still gets a value, but callers must ignore it.
    const __m512d v = _mm512_loadu_pd(p);
    ok &= _mm512_cmp_pd_mask(_mm512_abs_pd(v), _mm512_set1_pd(32767.0), _CMP_LT_OQ);
    const __m512d whole =
        _mm512_maskz_roundscale_pd(kAll, v, _MM_FROUND_TO_NEG_INF | _MM_FROUND_NO_EXC);
    const __m512d product = _mm512_mul_pd(whole, scale);
    ok &= _mm512_cmp_pd_mask(_mm512_abs_pd(product), _mm512_set1_pd(2147483647.0), _CMP_LT_OQ);
    // The product is converted under the current rounding mode; under the default mode, 2.5 gives
    // 2. The result is then sign-extended to 64 bits.
    return _mm512_maskz_cvtepi32_epi64(kAll, _mm512_maskz_cvtpd_epi32(kAll, product));
}

// rgbClamped's component of eight floats, as a 64-bit lane each.
__attribute__((target("avx512f"), always_inline)) inline __m512i componentOf(const float* c) {
    // Floats are widened to double and converted under the current rounding mode. The masks then
    // override the result, so a value that cannot convert still ends up as 0 or 255.
    const __m512d v = _mm512_maskz_cvtps_pd(kAll, _mm256_loadu_ps(c));
    __m512i r = _mm512_maskz_cvtepi32_epi64(kAll, _mm512_maskz_cvtpd_epi32(kAll, v));
    // Not above 0 (NaN included) is 0; from 255 on, 255.
    r = _mm512_mask_mov_epi64(r, _mm512_cmp_pd_mask(v, _mm512_setzero_pd(), _CMP_NGT_UQ),
                              _mm512_setzero_si512());
    return _mm512_mask_mov_epi64(r, _mm512_cmp_pd_mask(v, _mm512_set1_pd(255.0), _CMP_GE_OQ),
                                 _mm512_set1_epi64(255));
}

// Sign-extends eight consecutive 16-bit entries starting at p, whatever the row count.
__attribute__((target("avx512f"), always_inline)) inline __m512i load16(const std::int16_t* p) {
    return _mm512_maskz_cvtepi16_epi64(kAll, _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)));
}

// Whether 0 < v < limit.
__attribute__((target("avx512f"), always_inline)) inline __mmask8 inside(__m512i v,
                                                                         std::int64_t limit) {
    // Both bounds are strict, so a point at exactly 0 or at the limit is not plotted.
    return _mm512_cmpgt_epi64_mask(v, _mm512_setzero_si512()) &
           _mm512_cmplt_epi64_mask(v, _mm512_set1_epi64(limit));
}

// Stores a view's points (x, y) in twips for the lanes in `plotted`.
__attribute__((target("avx512f"), always_inline)) inline void store(EightPlaces& out, int v,
                                                                    const PlaceFrame& f, __m512i x,
                                                                    __m512i y, __mmask8 plotted) {
    // The twip point divided by 15 gives column and row, and the row is multiplied by widthPx as
    // the stride. For example, x 300 and y 450 with widthPx 1024 give 30·1024 + 20 = 30740.
    const __m512i index = add(mulLow(div15(y), _mm512_set1_epi64(f.widthPx[v])), div15(x));
    // Lanes that are not plotted get kOff in place of an index.
    const __m512i at = _mm512_mask_mov_epi64(_mm512_set1_epi64(EightPlaces::kOff), plotted, index);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out.at[v]),
                        _mm512_maskz_cvtepi64_epi32(kAll, at));
    // Packs x into the high 32 bits and y into the low 32 bits of each 64-bit lane.
    _mm512_storeu_si512(out.twips[v],
                        _mm512_maskz_or_epi64(kAll, _mm512_maskz_slli_epi64(kAll, x, 32), y));
}

__attribute__((target("avx512f"), always_inline)) inline void point(EightPlaces& out, int v,
                                                                    const PlaceFrame& f, __m512i x,
                                                                    __m512i y, __mmask8 shown) {
    store(out, v, f, x, y, shown & inside(x, f.widthTwips[v]) & inside(y, f.heightTwips[v]));
}

// A miniature point at (numX / 20, numY / 20) twips.
__attribute__((target("avx512f"), always_inline)) inline void mini(EightPlaces& out, int v,
                                                                   const PlaceFrame& f,
                                                                   __m512i numX, __m512i numY,
                                                                   __mmask8 shown) {
    // The bounds are scaled by 20 and compared against the numerators, so div20 only ever sees
    // values that lie inside the view when plotted.
    const __mmask8 plotted =
        shown & inside(numX, 20 * f.widthTwips[v]) & inside(numY, 20 * f.heightTwips[v]);
    store(out, v, f, div20(numX), div20(numY), plotted);
}

__attribute__((target("avx512f"))) void placeEightWide(const PlaceFrame& f,
                                                       const physics::BodyTable& t, int base,
                                                       int top, EightPlaces& out) {
    // Rows run from base to top inclusive. Fewer than eight rows masks off the upper lanes: base
    // 96 with top 99 gives 4 rows and mask 0x0F.
    const int rows = top - base + 1;
    const __mmask8 upToTop = static_cast<__mmask8>(rows >= 8 ? 0xFF : (1u << rows) - 1);
    // A lane is live only when it lies within the rows and its Dead flag is 0.
    const __mmask8 live =
        upToTop & _mm512_cmpeq_epi64_mask(load16(&t.Dead[base]), _mm512_setzero_si512());
    __mmask8 ok = live;
    const __m512d scale = _mm512_set1_pd(f.scale);
    const __m512i xs = scaledOf(&t.PosX[base], scale, ok);
    const __m512i ys = scaledOf(&t.PosY[base], scale, ok);
    const __m512i zs = scaledOf(&t.PosZ[base], scale, ok);
    const __m512i X = add(_mm512_set1_epi64(7680), xs);
    const __m512i Y = add(_mm512_set1_epi64(f.base), ys);

    // A lane is a craft when BodyKind exceeds 10 and CraftClass is positive; craft lanes are
    // hidden from views 0 to 3 unless craftVisible is set.
    const __mmask8 craft =
        _mm512_cmp_pd_mask(_mm512_loadu_pd(&t.BodyKind[base]), _mm512_set1_pd(10.0), _CMP_GT_OQ) &
        _mm512_cmpgt_epi64_mask(load16(&t.CraftClass[base]), _mm512_setzero_si512());
    const __mmask8 shown = f.craftVisible ? kAll : static_cast<__mmask8>(~craft);

    // The body's own colour is packed as R << 16 | G << 8 | B; crafts are then given
    // f.craftColour.
    const __m512i own = _mm512_maskz_or_epi64(
        kAll,
        _mm512_maskz_or_epi64(kAll, _mm512_maskz_slli_epi64(kAll, componentOf(&t.ColR[base]), 16),
                              _mm512_maskz_slli_epi64(kAll, componentOf(&t.ColG[base]), 8)),
        componentOf(&t.ColB[base]));
    const __m512i colour = _mm512_mask_mov_epi64(own, craft, _mm512_set1_epi64(f.craftColour));
    __m512i miniColour = colour;
    // In grey mode the miniature colour depends only on the row: the lane whose row number base +
    // lane equals focus gets greySelected, and every other lane gets greyOther.
    if (f.greyMiniature) {
        const __m512i row = add(_mm512_set1_epi64(base), _mm512_set_epi64(7, 6, 5, 4, 3, 2, 1, 0));
        miniColour = _mm512_mask_mov_epi64(_mm512_set1_epi64(f.greyOther),
                                           _mm512_cmpeq_epi64_mask(row, _mm512_set1_epi64(f.focus)),
                                           _mm512_set1_epi64(f.greySelected));
    }
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out.own),
                        _mm512_maskz_cvtepi64_epi32(kAll, own));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out.colour),
                        _mm512_maskz_cvtepi64_epi32(kAll, colour));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out.mini),
                        _mm512_maskz_cvtepi64_epi32(kAll, miniColour));

    const __m512i c1200 = _mm512_set1_epi64(1200);
    const __m512i c2400 = _mm512_set1_epi64(2400);
    const __m512i c24000 = _mm512_set1_epi64(24000);
    // Views 0 to 2 are full size. View 1 moves X left by 2400 and uses z for its vertical. View 2
    // uses z for its horizontal.
    point(out, 0, f, X, Y, shown);
    point(out, 1, f, sub(X, c2400), add(c1200, zs), shown);
    // A craft's marker in the side view is mirrored against the body points.
    const __m512i sideX = _mm512_mask_mov_epi64(sub(c1200, zs), craft, add(c1200, zs));
    point(out, 2, f, sideX, sub(Y, c2400), shown);
    // Miniature numerators are centred at ten times the view size, so after the division by 20 the
    // point lands at half the size plus a twentieth of the offset. With widthTwips 3000 and xs
    // 400, (30000 + 400)/20 = 1520.
    mini(out, 3, f, add(_mm512_set1_epi64(10 * f.widthTwips[3]), xs),
         add(_mm512_set1_epi64(10 * f.heightTwips[3]), ys), shown);
    // Views 4 and 5 pass every lane as shown, so craft markers appear there even when craftVisible
    // is off.
    mini(out, 4, f, sub(c24000, zs), add(_mm512_set1_epi64(10 * f.heightTwips[4]), ys), kAll);
    mini(out, 5, f, add(_mm512_set1_epi64(10 * f.widthTwips[5]), xs), add(c24000, zs), kAll);

    // live, placed and craft are lane masks; placed is live minus the lanes whose conversions left
    // range.
    out.live = live;
    out.placed = ok;
    out.craft = craft;
}

// The processor check runs once, and its result is kept for later calls.
bool wideAvailable() {
    static const bool has = __builtin_cpu_supports("avx512f");
    return has;
}

}  // namespace

#endif

// Allows the eight-lane path only with AVX-512F and with all six view sizes in 0..2^24. That bound
// keeps every value passed to div15 and div20 inside the ranges where they are exact. Anywhere
// other than x86-64 it returns false.
bool eightPlacesRun(const PlaceFrame& frame) {
#if defined(__x86_64__)
    if (!wideAvailable()) return false;
    for (int v = 0; v < 6; ++v) {
        if (frame.widthTwips[v] < 0 || frame.widthTwips[v] >= kSizeLimit) return false;
        if (frame.heightTwips[v] < 0 || frame.heightTwips[v] >= kSizeLimit) return false;
    }
    return true;
#else
    (void)frame;
    (void)kSizeLimit;
    return false;
#endif
}

// Meant to be called only after eightPlacesRun returns true. On other targets it clears all three
// masks, so no lane is live.
void placeEight(const PlaceFrame& frame, const physics::BodyTable& t, int base, int top,
                EightPlaces& out) {
#if defined(__x86_64__)
    placeEightWide(frame, t, base, top, out);
#else
    (void)frame, (void)t, (void)base, (void)top;
    out.live = out.placed = out.craft = 0;
#endif
}

}  // namespace sim
