// The drift half of the step: every live body moves along its velocity, and a
// body that has left the region is removed, once per bound it crossed.
#include <algorithm>

#include "physics/passes.h"

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace physics {

namespace {
constexpr double kBound = 24000.0;

// Row i's drift and escape test, as the pass states them.
void moveRow(BodyTable& t, int i, double step, const EscapeFn& onEscape) {
    if (t.Dead[i] != 0) return;
    if (i > 0) {
        t.PosX[i] += step * t.VelX[i];
        t.PosY[i] += step * t.VelY[i];
        t.PosZ[i] += step * t.VelZ[i];
    }
    // Each bound crossed is reported on its own, even for a body that the
    // previous test already removed.
    auto escapeIf = [&](bool crossed) {
        if (!crossed) return;
        t.Dead[i] = 1;
        if (onEscape) onEscape(i);
    };
    escapeIf(t.PosX[i] < -kBound);
    escapeIf(t.PosX[i] > kBound);
    escapeIf(t.PosY[i] < -kBound);
    escapeIf(t.PosY[i] > kBound);
    escapeIf(t.PosZ[i] < -kBound);
    escapeIf(t.PosZ[i] > kBound);
}

#if defined(__x86_64__)
// Rows base..base+7 up to `top`, eight lanes at a time, when none of them
// escapes; returns false, having changed nothing, when one does, so that the
// rows go one by one and each escape report sees the table as it stands then.
__attribute__((target("avx512f"))) bool moveEight(BodyTable& t, int base, int top, double step) {
    const int rows = top - base + 1;
    const __mmask8 upToTop = static_cast<__mmask8>(rows >= 8 ? 0xFF : (1u << rows) - 1);
    // The zero-masked form: GCC 12's plain one warns about its undefined source.
    const __m512i dead = _mm512_maskz_cvtepi16_epi64(
        0xFF, _mm_loadu_si128(reinterpret_cast<const __m128i*>(&t.Dead[base])));
    const __mmask8 live = upToTop & _mm512_cmpeq_epi64_mask(dead, _mm512_setzero_si512());
    // Row 0 never moves.
    const __mmask8 moving = base == 0 ? static_cast<__mmask8>(live & 0xFE) : live;
    const __m512d s = _mm512_set1_pd(step);
    const __m512d low = _mm512_set1_pd(-kBound);
    const __m512d high = _mm512_set1_pd(kBound);
    __m512d moved[3];
    __mmask8 crossed = 0;
    double* pos[3] = {&t.PosX[base], &t.PosY[base], &t.PosZ[base]};
    const double* vel[3] = {&t.VelX[base], &t.VelY[base], &t.VelZ[base]};
    for (int a = 0; a < 3; ++a) {
        const __m512d p = _mm512_loadu_pd(pos[a]);
        moved[a] = _mm512_mask_add_pd(p, moving, p, _mm512_mul_pd(s, _mm512_loadu_pd(vel[a])));
        crossed |= _mm512_cmp_pd_mask(moved[a], low, _CMP_LT_OQ) |
                   _mm512_cmp_pd_mask(moved[a], high, _CMP_GT_OQ);
    }
    if ((crossed & live) != 0) return false;
    for (int a = 0; a < 3; ++a)
        _mm512_mask_storeu_pd(pos[a], moving, moved[a]);
    return true;
}

bool wideAvailable() {
    static const bool has = __builtin_cpu_supports("avx512f");
    return has;
}
#endif

}  // namespace

void motionPass(BodyTable& t, const RunState& s, const EscapeFn& onEscape) {
    const int top = std::min<int>(s.TopIndex, kMaxRow);
    const double step = s.TimeStep / 100;
#if defined(__x86_64__)
    if (wideAvailable() && top >= 0) {
        for (int base = top / 8 * 8; base >= 0; base -= 8) {
            if (!moveEight(t, base, top, step)) {
                for (int r = std::min(top, base + 7); r >= base; --r)
                    moveRow(t, r, step, onEscape);
            }
        }
        return;
    }
#endif
    for (int i = top; i >= 0; --i)
        moveRow(t, i, step, onEscape);
}

}  // namespace physics
