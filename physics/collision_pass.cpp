// The collision pass. A cheap test on squared distances first marks the
// attractors that may touch anything; only their pairs are then taken through
// the exact test in the pass's own order, so the merges are the same as a
// test of every pair would give.
#include "physics/collision_pass.h"

#include <algorithm>
#include <cmath>

#include "common/numbers.h"
#include "physics/worker_thread.h"

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace physics {

namespace {

constexpr int kLanes = 8;
constexpr double kPi = 3.14159265358979;
// A pair is a candidate unless its squared distance is clearly beyond the
// squared reach; the margin covers every rounding of the exact test.
constexpr double kMargin = 1.0000001;
// Below this the squared reach loses precision; such pairs are always tested.
constexpr double kTinySquare = 1e-280;

double contactOf(const BodyTable& t, int a, int b, double cs) {
    return (t.CollisionRadius[a] + t.CollisionRadius[b]) * cs;
}

// The exact test of the pass: both partners live, distinct, apart, and within
// 100 x contact.
bool touches(const BodyTable& t, int a, int b, double cs) {
    if (t.Dead[a] == 1 || t.Dead[b] == 1 || a == b) return false;
    const double dx = t.PosX[a] - t.PosX[b];
    const double dy = t.PosY[a] - t.PosY[b];
    const double dz = t.PosZ[a] - t.PosZ[b];
    const double r = std::sqrt(dx * dx + dy * dy + dz * dz);
    double contact = contactOf(t, a, b, cs);
    // Two bodies without a radius still touch at 100 x ContactScale.
    if (contact == 0 && r != 0) contact = cs;
    return r != 0 && 100 * contact > r;
}

// True for every pair that touches() may accept (and a few more).
bool candidate(const BodyTable& t, int a, int b, double cs) {
    if (t.Dead[b] == 1 || a == b) return false;
    const double dx = t.PosX[a] - t.PosX[b];
    const double dy = t.PosY[a] - t.PosY[b];
    const double dz = t.PosZ[a] - t.PosZ[b];
    const double d2 = dx * dx + dy * dy + dz * dz;
    double contact = contactOf(t, a, b, cs);
    if (contact == 0) contact = cs;
    const double reach = 100 * contact;
    if (!(reach > 0)) return false;
    const double reach2 = reach * reach;
    return reach2 < kTinySquare || !(d2 > reach2 * kMargin);
}

#if defined(__x86_64__)
// candidate() for the eight rows base..base+7.
__attribute__((target("avx512f"))) __mmask8 candidates8(const BodyTable& t, int a, int base,
                                                        double cs) {
    const __m512d xa = _mm512_set1_pd(t.PosX[a]);
    const __m512d ya = _mm512_set1_pd(t.PosY[a]);
    const __m512d za = _mm512_set1_pd(t.PosZ[a]);
    const __m512d rada = _mm512_set1_pd(t.CollisionRadius[a]);
    const __m512d scale = _mm512_set1_pd(cs);
    const __m512d dx = _mm512_sub_pd(xa, _mm512_loadu_pd(&t.PosX[base]));
    const __m512d dy = _mm512_sub_pd(ya, _mm512_loadu_pd(&t.PosY[base]));
    const __m512d dz = _mm512_sub_pd(za, _mm512_loadu_pd(&t.PosZ[base]));
    const __m512d d2 = _mm512_add_pd(_mm512_add_pd(_mm512_mul_pd(dx, dx), _mm512_mul_pd(dy, dy)),
                                     _mm512_mul_pd(dz, dz));
    __m512d contact =
        _mm512_mul_pd(_mm512_add_pd(rada, _mm512_loadu_pd(&t.CollisionRadius[base])), scale);
    contact = _mm512_mask_mov_pd(
        contact, _mm512_cmp_pd_mask(contact, _mm512_setzero_pd(), _CMP_EQ_OQ), scale);
    const __m512d reach = _mm512_mul_pd(_mm512_set1_pd(100.0), contact);
    const __m512d reach2 = _mm512_mul_pd(reach, reach);
    const __mmask8 positive = _mm512_cmp_pd_mask(reach, _mm512_setzero_pd(), _CMP_GT_OQ);
    const __mmask8 tiny = _mm512_cmp_pd_mask(reach2, _mm512_set1_pd(kTinySquare), _CMP_LT_OQ);
    const __mmask8 near =
        _mm512_cmp_pd_mask(d2, _mm512_mul_pd(reach2, _mm512_set1_pd(kMargin)), _CMP_NGT_UQ);
    // The masked form: GCC 12's plain one warns about its undefined source.
    const __m512i dead = _mm512_mask_cvtepi16_epi64(
        _mm512_setzero_si512(), 0xFF,
        _mm_loadu_si128(reinterpret_cast<const __m128i*>(&t.Dead[base])));
    const __mmask8 alive = _mm512_cmpneq_epi64_mask(dead, _mm512_set1_epi64(1));
    __mmask8 self = 0;
    if (a >= base && a < base + kLanes) self = static_cast<__mmask8>(1u << (a - base));
    return static_cast<__mmask8>(positive & (tiny | near) & alive & ~self);
}
#endif

bool wideAvailable() {
#if defined(__x86_64__)
    return __builtin_cpu_supports("avx512f");
#else
    return false;
#endif
}

// Candidates among rows base..base+7 (lanes above `top` cleared).
unsigned candidateLanes(const BodyTable& t, int a, int base, int top, double cs, bool wide) {
    unsigned m = 0;
#if defined(__x86_64__)
    if (wide) {
        m = candidates8(t, a, base, cs);
    } else
#endif
    {
        (void)wide;
        for (int k = 0; k < kLanes; ++k) {
            if (base + k <= top && candidate(t, a, base + k, cs)) m |= 1u << k;
        }
    }
    const int valid = std::clamp(top - base + 1, 0, kLanes);
    return m & ((1u << valid) - 1);
}

void drawDebris(const BodyTable& t, common::Random& rng, int body, double spread, int count,
                const DrawFn& debris) {
    const double x = std::floor(t.PosX[body]);
    const double y = std::floor(t.PosY[body]);
    const double z = std::floor(t.PosZ[body]);
    for (int p = 0; p < count; ++p) {
        // Six draws per point, in this order.
        const double angle = 2 * kPi * static_cast<double>(rng.draw());
        const double f = rng.draw();
        double ez = std::floor(static_cast<double>(rng.draw()) * f * spread);
        if (std::floor(2 * static_cast<double>(rng.draw())) == 0) ez = -ez;
        const double ex = std::floor(static_cast<double>(rng.draw()) * std::sin(angle) * spread);
        const double ey = std::floor(static_cast<double>(rng.draw()) * std::cos(angle) * spread);
        if (debris) {
            debris(common::toInt16(x + ex), common::toInt16(y + ey), common::toInt16(z + ez), body);
        }
    }
}

}  // namespace

int mergePair(BodyTable& t, RunState& s, common::Random& rng, int a, int b, int debrisCount,
              const DrawFn& debris, const MergeFn& onMerge) {
    const double ma = t.Mass[a];
    const double mb = t.Mass[b];
    const double m = ma + mb;
    const int survivor = ma > mb ? a : b;
    const int victim = survivor == a ? b : a;
    if (m > 0) {
        const double vx = (ma * t.VelX[a] + mb * t.VelX[b]) / m;
        const double vy = (ma * t.VelY[a] + mb * t.VelY[b]) / m;
        const double vz = (ma * t.VelZ[a] + mb * t.VelZ[b]) / m;
        t.VelX[survivor] = vx;
        t.VelY[survivor] = vy;
        t.VelZ[survivor] = vz;
    }
    const double ms = t.Mass[survivor];
    const double mv = t.Mass[victim];
    t.Dead[victim] = 1;
    t.Mass[survivor] = m;

    drawDebris(t, rng, survivor, 200, debrisCount, debris);
    drawDebris(t, rng, victim, 100, debrisCount, debris);
    s.BurstSlots[0] = static_cast<std::int16_t>(survivor);
    s.BurstSlots[1] = static_cast<std::int16_t>(victim);

    // Slot 0 is never written by a merger; from 99 impacts on, slot 99 is reused.
    const int k = std::clamp(t.Impacts[survivor] + 1, 1, kCraterSlots - 1);
    t.Impacts[survivor] = static_cast<std::int16_t>(k);
    double size = ms == 0 ? 2000 : 2000 * std::sqrt(mv / ms);
    if (size > 10 && size < 16) size += 10;
    if (size > 222) size = 222;
    t.CraterSize[k][survivor] = common::clampInt16(common::intFloor(size));
    if (t.CraftClass[victim] > 0) t.CraterSize[k][survivor] = common::toInt16(t.BodyKind[victim]);

    if (onMerge) onMerge(survivor, victim);
    return survivor;
}

CollisionPass::CollisionPass(int threads, long minPairsToShare, bool wide)
    : threads_(std::clamp(threads, 1, 2)),
      minPairsToShare_(minPairsToShare),
      marked_(std::make_unique<char[]>(kRows)),
      wide_(wide && wideAvailable()) {
    if (threads_ == 2) worker_ = std::make_unique<WorkerThread>();
}

CollisionPass::~CollisionPass() = default;

void CollisionPass::markRange(const BodyTable& t, double cs, int top, int begin, int end) {
    for (int a = begin; a < end; ++a) {
        marked_[a] = 0;
        // A row dead now stays dead for the whole pass.
        if (t.Dead[a] == 1) continue;
        for (int base = 0; base <= top; base += kLanes) {
            if (candidateLanes(t, a, base, top, cs, wide_) != 0) {
                marked_[a] = 1;
                break;
            }
        }
    }
}

namespace {
struct MarkShare {
    CollisionPass* pass;
    const BodyTable* table;
    double cs;
    int top;
    int begin;
    int end;
};
}  // namespace

bool CollisionPass::run(BodyTable& t, RunState& s, common::Random& rng, int debrisCount,
                        const DrawFn& debris, const MergeFn& onMerge, const ContactHints* hints) {
    s.LabelPass = 6;
    const int top = std::min<int>(s.TopIndex, kMaxRow);
    const int attractorTop = std::min<int>(s.AttractorTop, kMaxRow);
    if (top < 0 || attractorTop < 0) return false;
    const double cs = s.ContactScale;

    // Attractors the hints cover need no search of their own.
    const int covered = hints && hints->valid ? std::min(hints->coveredTop, attractorTop) : -1;
    for (int a = 0; a <= covered; ++a)
        marked_[a] = hints->mayTouch[a];
    const int first = covered + 1;
    const int count = attractorTop + 1 - first;
    const long pairs = static_cast<long>(count) * (top + 1);
    if (worker_ && pairs >= minPairsToShare_ && count >= 2) {
        const int split = first + count / 2;
        MarkShare helper{this, &t, cs, top, split, attractorTop + 1};
        worker_->post(
            [](void* c) {
                auto* m = static_cast<MarkShare*>(c);
                m->pass->markRange(*m->table, m->cs, m->top, m->begin, m->end);
            },
            &helper);
        markRange(t, cs, top, first, split);
        worker_->wait();
    } else {
        markRange(t, cs, top, first, attractorTop + 1);
    }

    bool merged = false;
    constexpr int kSun = 2;
    // The covered attractors' candidates with the Sun, eight at a time: the
    // test is symmetric, and deaths and merges move no position or radius.
    int sunBase = -1;
    unsigned sunLanes = 0;
    for (int a = attractorTop; a >= 0; --a) {
        if (t.Dead[a] == 1) continue;
        if (!marked_[a]) {
            // The hints leave out the Sun as a partner: it receives no gravity.
            if (a <= covered && kSun <= top) {
                const int base = a / kLanes * kLanes;
                if (base != sunBase) {
                    sunBase = base;
                    sunLanes = candidateLanes(t, kSun, base, covered, cs, wide_);
                }
                if ((sunLanes >> (a - base) & 1u) != 0 && touches(t, a, kSun, cs)) {
                    mergePair(t, s, rng, a, kSun, debrisCount, debris, onMerge);
                    merged = true;
                }
            }
            continue;
        }
        // B runs downward; positions and radii do not change during the pass.
        for (int base = top / kLanes * kLanes; base >= 0 && t.Dead[a] != 1; base -= kLanes) {
            unsigned lanes = candidateLanes(t, a, base, top, cs, wide_);
            while (lanes != 0 && t.Dead[a] != 1) {
                const int lane = 31 - __builtin_clz(lanes);
                lanes &= ~(1u << lane);
                const int b = base + lane;
                if (!touches(t, a, b, cs)) continue;
                mergePair(t, s, rng, a, b, debrisCount, debris, onMerge);
                merged = true;
            }
        }
    }
    return merged;
}

}  // namespace physics
