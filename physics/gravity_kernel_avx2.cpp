// The four-lane kernels for CPUs with AVX2 and FMA but without AVX-512: the
// same sums as the eight-lane kernels, four receivers at a time. One keeps
// every division and the root on the divider, which at this width is often
// the faster unit; the other leaves only the root and the reciprocal of the
// distance there and takes the square's reciprocal and the four quotients from
// FMA sequences (fma_division.h says why they are the divider's bits).
#include <algorithm>

#include "physics/fma_division.h"
#include "physics/gravity_kernels.h"

#if defined(__x86_64__)

namespace physics {

namespace {

constexpr int kLanes = 4;

using namespace fmadiv::avx2;

// G blocks of four receivers against every attractor. A pair that does not
// pull keeps the lane's sum as it was (a blend), so not even the sign of a
// zero sum changes. `real` holds the lanes that are not padding.
//
// The FMA form runs only on tables inside the sequences' domains (see
// inFmaDomain), where what is left to a lane is a distance of at least 2^-200;
// a pair where a pulling lane falls short takes the divider.
template <bool Fma, int G>
__attribute__((target("avx2,fma"), always_inline)) inline int pullBlocks(
    const AttractorView& at, const double* rx, const double* ry, const double* rz,
    const double* rrad, double cs, double* outX, double* outY, double* outZ, const int (&real)[G],
    char* mayTouch) {
    __m256d xi[G], yi[G], zi[G], radi[G], sx[G], sy[G], sz[G];
    int pulled = 0;
    for (int g = 0; g < G; ++g) {
        xi[g] = _mm256_loadu_pd(rx + kLanes * g);
        yi[g] = _mm256_loadu_pd(ry + kLanes * g);
        zi[g] = _mm256_loadu_pd(rz + kLanes * g);
        radi[g] = _mm256_loadu_pd(rrad + kLanes * g);
        sx[g] = sy[g] = sz[g] = _mm256_setzero_pd();
    }
    const __m256d zero = _mm256_setzero_pd();
    const __m256d hundred = _mm256_set1_pd(100.0);
    const __m256d scale = _mm256_set1_pd(cs);
    for (int j = 0; j < at.count; ++j) {
        const __m256d xj = _mm256_set1_pd(at.x[j]);
        const __m256d yj = _mm256_set1_pd(at.y[j]);
        const __m256d zj = _mm256_set1_pd(at.z[j]);
        const __m256d radj = _mm256_set1_pd(at.rad[j]);
        const __m256d numj = _mm256_set1_pd(at.num[j]);
        const __m256d nearj = _mm256_set1_pd(at.near2[j]);
        int near = 0;
        for (int g = 0; g < G; ++g) {
            const __m256d dx = _mm256_sub_pd(xj, xi[g]);
            const __m256d dy = _mm256_sub_pd(yj, yi[g]);
            const __m256d dz = _mm256_sub_pd(zj, zi[g]);
            const __m256d d2 = _mm256_add_pd(
                _mm256_add_pd(_mm256_mul_pd(dx, dx), _mm256_mul_pd(dy, dy)), _mm256_mul_pd(dz, dz));
            const __m256d r = _mm256_sqrt_pd(d2);
            const __m256d reach =
                _mm256_mul_pd(hundred, _mm256_mul_pd(_mm256_add_pd(radi[g], radj), scale));
            const __m256d r2 = _mm256_mul_pd(r, r);
            __m256d m, a, qx, qy, qz;
            if constexpr (!Fma) {
                // NaN distances count as "not 0" and fail the reach test, as in scalar code.
                m = _mm256_and_pd(_mm256_cmp_pd(r, zero, _CMP_NEQ_UQ),
                                  _mm256_cmp_pd(r, reach, _CMP_GT_OQ));
                a = _mm256_div_pd(numj, r2);
                qx = _mm256_div_pd(dx, r);
                qy = _mm256_div_pd(dy, r);
                qz = _mm256_div_pd(dz, r);
            } else {
                // No reach is negative here, so r > reach says r != 0 too.
                m = _mm256_cmp_pd(r, reach, _CMP_GT_OQ);
                // The divider's 1/r is RN(1/r) for every r.
                const __m256d zr = _mm256_div_pd(_mm256_set1_pd(1.0), r);
                a = quotientSteps(numj, r2, reciprocalOfSquareSteps(r2, zr));
                qx = quotientSteps(dx, r, zr);
                qy = quotientSteps(dy, r, zr);
                qz = quotientSteps(dz, r, zr);
                const __m256d tiny = _mm256_cmp_pd(r, _mm256_set1_pd(0x1p-200), _CMP_NGE_UQ);
                if (_mm256_movemask_pd(_mm256_and_pd(tiny, m)) != 0) [[unlikely]] {
                    a = _mm256_div_pd(numj, r2);
                    qx = _mm256_div_pd(dx, r);
                    qy = _mm256_div_pd(dy, r);
                    qz = _mm256_div_pd(dz, r);
                }
            }
            sx[g] = _mm256_blendv_pd(sx[g], _mm256_add_pd(sx[g], _mm256_mul_pd(qx, a)), m);
            sy[g] = _mm256_blendv_pd(sy[g], _mm256_add_pd(sy[g], _mm256_mul_pd(qy, a)), m);
            sz[g] = _mm256_blendv_pd(sz[g], _mm256_add_pd(sz[g], _mm256_mul_pd(qz, a)), m);
            pulled |= _mm256_movemask_pd(m) & real[g];
            const __m256d close = _mm256_and_pd(_mm256_cmp_pd(d2, zero, _CMP_NEQ_OQ),
                                                _mm256_cmp_pd(d2, nearj, _CMP_LE_OQ));
            near |= _mm256_movemask_pd(close) & real[g];
        }
        if (near != 0) mayTouch[at.row[j]] = 1;
    }
    for (int g = 0; g < G; ++g) {
        _mm256_storeu_pd(outX + kLanes * g, sx[g]);
        _mm256_storeu_pd(outY + kLanes * g, sy[g]);
        _mm256_storeu_pd(outZ + kLanes * g, sz[g]);
    }
    return pulled;
}

template <bool Fma>
__attribute__((target("avx2,fma"))) bool pullFour(const AttractorView& at, const ReceiverView& rv,
                                                  int begin, int end, char* mayTouch) {
    if constexpr (Fma) {
        if (!rv.fmaDomain) return pullFour<false>(at, rv, begin, end, mayTouch);
    }
    // Lanes past the last receiver are padding.
    auto realLanes = [&](int k) { return (1 << std::clamp(rv.count - k, 0, kLanes)) - 1; };
    const double cs = rv.contactScale;
    int pulled = 0;
    int k = begin;
    // Two blocks at a time hide the divider's latency; the FMA sequences need
    // the sixteen registers for themselves.
    for (; !Fma && k + 2 * kLanes <= end; k += 2 * kLanes) {
        const int real[2] = {realLanes(k), realLanes(k + kLanes)};
        pulled |= pullBlocks<Fma, 2>(at, rv.x + k, rv.y + k, rv.z + k, rv.rad + k, cs, rv.outX + k,
                                     rv.outY + k, rv.outZ + k, real, mayTouch);
    }
    for (; k < end; k += kLanes) {
        const int real[1] = {realLanes(k)};
        pulled |= pullBlocks<Fma, 1>(at, rv.x + k, rv.y + k, rv.z + k, rv.rad + k, cs, rv.outX + k,
                                     rv.outY + k, rv.outZ + k, real, mayTouch);
    }
    return pulled != 0;
}

}  // namespace

bool pullAvx2(const AttractorView& at, const ReceiverView& rv, int begin, int end, char* mayTouch) {
    return pullFour<false>(at, rv, begin, end, mayTouch);
}

bool pullAvx2Fma(const AttractorView& at, const ReceiverView& rv, int begin, int end,
                 char* mayTouch) {
    return pullFour<true>(at, rv, begin, end, mayTouch);
}

}  // namespace physics

#endif
