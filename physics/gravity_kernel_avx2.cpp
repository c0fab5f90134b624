// The four-lane kernel for CPUs with AVX2 and FMA but without AVX-512: the
// same sums as the eight-lane kernels, four receivers at a time. The square
// root and the reciprocal of the distance stay on the divider; the square's
// reciprocal and the four quotients come from FMA sequences (fma_division.h
// says why they are the divider's bits). Measured, that balance beats taking
// both reciprocals by FMA from the single-precision estimate.
#include <algorithm>

#include "physics/fma_division.h"
#include "physics/gravity_kernels.h"

#if defined(__x86_64__)

namespace physics {

namespace {

constexpr int kLanes = 4;

using namespace fmadiv::avx2;

// Four receivers against every attractor (one group: sixteen registers hold
// no more). A pair that does not pull keeps the lane's sum as it was (a
// blend), so not even the sign of a zero sum changes. Lanes from `realCount`
// on are padding.
__attribute__((target("avx2,fma"))) bool pullFour(const AttractorView& at, const double* rx,
                                                  const double* ry, const double* rz,
                                                  const double* rrad, double cs, double* outX,
                                                  double* outY, double* outZ, int realCount,
                                                  char* mayTouch) {
    constexpr int G = 1;
    __m256d xi[G], yi[G], zi[G], radi[G], sx[G], sy[G], sz[G];
    const int real = (1 << realCount) - 1;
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
        const __m256d numOk = numeratorInRange(numj);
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
            // NaN distances count as "not 0" and fail the reach test, as in scalar code.
            const __m256d m = _mm256_and_pd(_mm256_cmp_pd(r, zero, _CMP_NEQ_UQ),
                                            _mm256_cmp_pd(r, reach, _CMP_GT_OQ));
            const __m256d r2 = _mm256_mul_pd(r, r);
            // r2 in [2^-120, 2^120] puts r in [2^-60, 2^60]; |dx| <= r. The
            // divider's 1/r is RN(1/r) for every r.
            __m256d ok = _mm256_and_pd(divisorInRange(r2), numOk);
            ok = _mm256_andnot_pd(allOnes(r2), ok);
            ok = _mm256_and_pd(
                ok, _mm256_and_pd(numeratorInRange(dx),
                                  _mm256_and_pd(numeratorInRange(dy), numeratorInRange(dz))));
            const __m256d zr = _mm256_div_pd(_mm256_set1_pd(1.0), r);
            __m256d a = quotientSteps(numj, r2, reciprocalOfSquareSteps(r2, zr));
            __m256d qx = quotientSteps(dx, r, zr);
            __m256d qy = quotientSteps(dy, r, zr);
            __m256d qz = quotientSteps(dz, r, zr);
            if (_mm256_movemask_pd(_mm256_andnot_pd(ok, m)) != 0) [[unlikely]] {
                a = _mm256_div_pd(numj, r2);
                qx = _mm256_div_pd(dx, r);
                qy = _mm256_div_pd(dy, r);
                qz = _mm256_div_pd(dz, r);
            }
            sx[g] = _mm256_blendv_pd(sx[g], _mm256_add_pd(sx[g], _mm256_mul_pd(qx, a)), m);
            sy[g] = _mm256_blendv_pd(sy[g], _mm256_add_pd(sy[g], _mm256_mul_pd(qy, a)), m);
            sz[g] = _mm256_blendv_pd(sz[g], _mm256_add_pd(sz[g], _mm256_mul_pd(qz, a)), m);
            pulled |= _mm256_movemask_pd(m) & real;
            const __m256d close = _mm256_and_pd(_mm256_cmp_pd(d2, zero, _CMP_NEQ_OQ),
                                                _mm256_cmp_pd(d2, nearj, _CMP_LE_OQ));
            near |= _mm256_movemask_pd(close) & real;
        }
        if (near != 0) mayTouch[at.row[j]] = 1;
    }
    for (int g = 0; g < G; ++g) {
        _mm256_storeu_pd(outX + kLanes * g, sx[g]);
        _mm256_storeu_pd(outY + kLanes * g, sy[g]);
        _mm256_storeu_pd(outZ + kLanes * g, sz[g]);
    }
    return pulled != 0;
}

}  // namespace

bool pullAvx2(const AttractorView& at, const ReceiverView& rv, int begin, int end, char* mayTouch) {
    bool pulled = false;
    for (int k = begin; k < end; k += kLanes) {
        pulled |=
            pullFour(at, rv.x + k, rv.y + k, rv.z + k, rv.rad + k, rv.contactScale, rv.outX + k,
                     rv.outY + k, rv.outZ + k, std::clamp(rv.count - k, 0, kLanes), mayTouch);
    }
    return pulled;
}

}  // namespace physics

#endif
