// The eight-lane kernels: receivers are packed and pulled eight at a time,
// each lane summing its attractors in ascending order, so the sums are
// exactly those of one receiver at a time. They differ in where the four
// quotients and the square root of a pair are computed (see fma_division.h for
// why each FMA sequence gives the divider's bits); a pair whose lanes leave
// the sequences' domains takes the divider for all of them.
#include <algorithm>

#include "physics/fma_division.h"
#include "physics/gravity_kernels.h"

#if defined(__x86_64__)

namespace physics {

namespace {

constexpr int kLanes = 8;

enum class Method {
    Divider,    // every division and the root on the divider
    Markstein,  // 1/r and the pull on the divider, the three quotients by r corrected from 1/r
    AllFma,     // everything by FMA sequences
    Hybrid,     // the root on the divider (it runs beside the FMA ports), quotients by FMA
    Split,      // the root and 1/r on the divider, 1/r^2 and the four quotients by FMA
    Balance,    // the root and the pull on the divider, 1/r and the three quotients by FMA
};

// G blocks of eight receivers against every attractor. A pair that does not
// pull keeps the lane's sum as it was (a masked add), so not even the sign of
// a zero sum changes. `real` masks out padding lanes.
//
// The FMA methods run only on tables inside the sequences' domains (see
// inFmaDomain): there every pulling pair whose distance is at least 2^-200
// has its distance, its square, its numerators and its position differences
// in range, and no reach is negative. What is left to a lane is that bound and
// the all-ones significand of an r whose reciprocal is refined (the square's
// never has one); a pair where a pulling lane fails either takes the divider.
template <Method M, int G>
__attribute__((target("avx512f"), always_inline)) inline void pullBlocks(
    const AttractorView& at, const double* rx, const double* ry, const double* rz,
    const double* rrad, double cs, double* outX, double* outY, double* outZ,
    const __mmask8 (&real)[G], __mmask8 (&pulled)[G], char* mayTouch) {
    using namespace fmadiv;
    __m512d xi[G], yi[G], zi[G], radi[G], sx[G], sy[G], sz[G];
    for (int g = 0; g < G; ++g) {
        xi[g] = _mm512_loadu_pd(rx + kLanes * g);
        yi[g] = _mm512_loadu_pd(ry + kLanes * g);
        zi[g] = _mm512_loadu_pd(rz + kLanes * g);
        radi[g] = _mm512_loadu_pd(rrad + kLanes * g);
        sx[g] = sy[g] = sz[g] = _mm512_setzero_pd();
        pulled[g] = 0;
    }
    const __m512d zero = _mm512_setzero_pd();
    const __m512d one = _mm512_set1_pd(1.0);
    const __m512d hundred = _mm512_set1_pd(100.0);
    const __m512d scale = _mm512_set1_pd(cs);
    for (int j = 0; j < at.count; ++j) {
        const __m512d xj = _mm512_set1_pd(at.x[j]);
        const __m512d yj = _mm512_set1_pd(at.y[j]);
        const __m512d zj = _mm512_set1_pd(at.z[j]);
        const __m512d radj = _mm512_set1_pd(at.rad[j]);
        const __m512d numj = _mm512_set1_pd(at.num[j]);
        const __m512d nearj = _mm512_set1_pd(at.near2[j]);
        __mmask8 near = 0;
        for (int g = 0; g < G; ++g) {
            const __m512d dx = _mm512_sub_pd(xj, xi[g]);
            const __m512d dy = _mm512_sub_pd(yj, yi[g]);
            const __m512d dz = _mm512_sub_pd(zj, zi[g]);
            const __m512d d2 = _mm512_add_pd(
                _mm512_add_pd(_mm512_mul_pd(dx, dx), _mm512_mul_pd(dy, dy)), _mm512_mul_pd(dz, dz));
            __m512d r;
            if constexpr (M == Method::AllFma) {
                r = rootSteps(d2);
                // Tiny squares (below the root's domain) can occur, and their
                // roots still decide the pair: the divider gives them.
                const __mmask8 rootOk = rootInRange(d2);
                if (rootOk != 0xFF) [[unlikely]]
                    r = _mm512_mask_sqrt_pd(r, static_cast<__mmask8>(~rootOk), d2);
            } else {
                // The masked form: GCC 12's plain one warns about its undefined source.
                r = _mm512_mask_sqrt_pd(zero, 0xFF, d2);
            }
            const __m512d reach =
                _mm512_mul_pd(hundred, _mm512_mul_pd(_mm512_add_pd(radi[g], radj), scale));
            const __m512d r2 = _mm512_mul_pd(r, r);
            __mmask8 m;
            __m512d a, qx, qy, qz;
            if constexpr (M == Method::Divider) {
                // NaN distances count as "not 0" and fail the reach test, as in scalar code.
                m = _mm512_cmp_pd_mask(r, zero, _CMP_NEQ_UQ) &
                    _mm512_cmp_pd_mask(r, reach, _CMP_GT_OQ);
                a = _mm512_div_pd(numj, r2);
                qx = _mm512_div_pd(dx, r);
                qy = _mm512_div_pd(dy, r);
                qz = _mm512_div_pd(dz, r);
            } else {
                // No reach is negative here, so r > reach says r != 0 too.
                m = _mm512_cmp_pd_mask(r, reach, _CMP_GT_OQ);
                __mmask8 ok = _mm512_cmp_pd_mask(r, _mm512_set1_pd(0x1p-200), _CMP_GE_OQ);
                __m512d zr;
                if constexpr (M == Method::Markstein) {
                    zr = _mm512_div_pd(one, r);
                    a = _mm512_div_pd(numj, r2);
                } else if constexpr (M == Method::Split) {
                    // The divider's 1/r is RN(1/r) for every r.
                    zr = _mm512_div_pd(one, r);
                    a = quotientSteps(numj, r2, reciprocalOfSquareSteps(r2, zr));
                } else if constexpr (M == Method::Balance) {
                    zr = reciprocalOfRootSteps(d2, r);
                    ok = notAllOnes(ok, r);
                    a = _mm512_div_pd(numj, r2);
                } else {
                    zr = reciprocalOfRootSteps(d2, r);
                    ok = notAllOnes(ok, r);
                    a = quotientSteps(numj, r2, reciprocalOfSquareSteps(r2, zr));
                }
                qx = quotientSteps(dx, r, zr);
                qy = quotientSteps(dy, r, zr);
                qz = quotientSteps(dz, r, zr);
                if ((m & ~ok) != 0) [[unlikely]] {
                    a = _mm512_div_pd(numj, r2);
                    qx = _mm512_div_pd(dx, r);
                    qy = _mm512_div_pd(dy, r);
                    qz = _mm512_div_pd(dz, r);
                }
            }
            sx[g] = _mm512_mask_add_pd(sx[g], m, sx[g], _mm512_mul_pd(qx, a));
            sy[g] = _mm512_mask_add_pd(sy[g], m, sy[g], _mm512_mul_pd(qy, a));
            sz[g] = _mm512_mask_add_pd(sz[g], m, sz[g], _mm512_mul_pd(qz, a));
            pulled[g] |= m;
            near |= _mm512_mask_cmp_pd_mask(_mm512_mask_cmp_pd_mask(real[g], d2, zero, _CMP_NEQ_OQ),
                                            d2, nearj, _CMP_LE_OQ);
        }
        if (near != 0) mayTouch[at.row[j]] = 1;
    }
    for (int g = 0; g < G; ++g) {
        _mm512_storeu_pd(outX + kLanes * g, sx[g]);
        _mm512_storeu_pd(outY + kLanes * g, sy[g]);
        _mm512_storeu_pd(outZ + kLanes * g, sz[g]);
    }
}

template <Method M>
__attribute__((target("avx512f"))) bool pullWide(const AttractorView& at, const ReceiverView& rv,
                                                 int begin, int end, char* mayTouch) {
    if constexpr (M != Method::Divider) {
        if (!rv.fmaDomain) return pullWide<Method::Divider>(at, rv, begin, end, mayTouch);
    }
    bool pulled = false;
    // Lanes past the last receiver are padding.
    auto realLanes = [&](int k) {
        const int n = std::clamp(rv.count - k, 0, kLanes);
        return static_cast<__mmask8>((1u << n) - 1);
    };
    const double cs = rv.contactScale;
    int k = begin;
    // Two blocks at a time hide the latencies of the divider and of the FMA
    // chains; the all-FMA method needs the registers for itself.
    for (; M != Method::AllFma && k + 2 * kLanes <= end; k += 2 * kLanes) {
        const __mmask8 real[2] = {realLanes(k), realLanes(k + kLanes)};
        __mmask8 m[2];
        pullBlocks<M, 2>(at, rv.x + k, rv.y + k, rv.z + k, rv.rad + k, cs, rv.outX + k, rv.outY + k,
                         rv.outZ + k, real, m, mayTouch);
        pulled = pulled || (m[0] & real[0]) != 0 || (m[1] & real[1]) != 0;
    }
    for (; k < end; k += kLanes) {
        const __mmask8 real[1] = {realLanes(k)};
        __mmask8 m[1];
        pullBlocks<M, 1>(at, rv.x + k, rv.y + k, rv.z + k, rv.rad + k, cs, rv.outX + k, rv.outY + k,
                         rv.outZ + k, real, m, mayTouch);
        pulled = pulled || (m[0] & real[0]) != 0;
    }
    return pulled;
}

}  // namespace

bool pullAvx512(const AttractorView& at, const ReceiverView& rv, int begin, int end,
                char* mayTouch) {
    return pullWide<Method::Divider>(at, rv, begin, end, mayTouch);
}

bool pullAvx512Markstein(const AttractorView& at, const ReceiverView& rv, int begin, int end,
                         char* mayTouch) {
    return pullWide<Method::Markstein>(at, rv, begin, end, mayTouch);
}

bool pullAvx512Fma(const AttractorView& at, const ReceiverView& rv, int begin, int end,
                   char* mayTouch) {
    return pullWide<Method::AllFma>(at, rv, begin, end, mayTouch);
}

bool pullAvx512Split(const AttractorView& at, const ReceiverView& rv, int begin, int end,
                     char* mayTouch) {
    return pullWide<Method::Split>(at, rv, begin, end, mayTouch);
}

bool pullAvx512Balance(const AttractorView& at, const ReceiverView& rv, int begin, int end,
                       char* mayTouch) {
    return pullWide<Method::Balance>(at, rv, begin, end, mayTouch);
}

bool pullAvx512Hybrid(const AttractorView& at, const ReceiverView& rv, int begin, int end,
                      char* mayTouch) {
    return pullWide<Method::Hybrid>(at, rv, begin, end, mayTouch);
}

}  // namespace physics

#endif
