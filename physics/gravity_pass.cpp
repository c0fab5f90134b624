// The gravity pass. Radii are taken once per body (their inputs do not change
// during the pass), receivers are packed and pulled eight at a time, each lane
// summing its attractors in ascending order, so the sums are exactly those of
// one receiver at a time.
#include "physics/gravity_pass.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "common/numbers.h"
#include "physics/radius_model.h"
#include "physics/worker_thread.h"

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace physics {

namespace {
constexpr int kLanes = 8;
constexpr int kPadded = kRows + 2 * kLanes;
// Receivers taken at a time when two threads share a pass (a multiple of the lanes).
constexpr int kChunk = 16 * kLanes;
constexpr int kSun = 2;
constexpr double kRadiusDivisor = 3333;
constexpr double kNearMargin = 1.000001;
// Below this a squared bound has lost precision; such attractors are always near.
constexpr double kTinySquare = 1e-280;
}  // namespace

struct GravityPass::Scratch {
    // Receivers packed in ascending row order, padded to whole blocks.
    std::vector<double> rx = std::vector<double>(kPadded), ry = rx, rz = rx, rrad = rx;
    std::vector<double> outX = rx, outY = rx, outZ = rx;
    std::vector<int> rIndex = std::vector<int>(kPadded);
    int receivers = 0;
    // Live attractors in ascending row order; num is StepImpulse x Mass.
    std::vector<double> ax = std::vector<double>(kRows), ay = ax, az = ax, arad = ax, anum = ax;
    std::vector<double> anear2 = ax;
    std::vector<int> arow = std::vector<int>(kRows);
    int attractors = 0;
    // The helper thread marks its near attractors here, merged after the pass.
    std::vector<char> helperTouch = std::vector<char>(kRows, 0);
    // Per row: this pass's radius / 3333.
    std::vector<double> radius = std::vector<double>(kRows);
    // The mass rule costs a pow; it is kept while a row's mass stays the same.
    std::vector<std::uint64_t> massBits = std::vector<std::uint64_t>(kRows);
    std::vector<double> massRule = radius;
    std::vector<char> massKnown = std::vector<char>(kRows, 0);

    double contactScale = 0;
    double exponent = 2.0;
    bool wide = false;  // the eight-lane kernel may run
};

struct GravityPass::Share {
    GravityPass* pass;
    std::atomic<int>* next;  ///< first receiver not yet taken by either thread
    int end;
    bool pulled;
};

namespace {

// The packed attractors as the kernels read them. near2 is a squared distance
// beyond which no receiver can touch the attractor; row is its table row.
struct AttractorView {
    const double* x;
    const double* y;
    const double* z;
    const double* rad;
    const double* num;
    const double* near2;
    const int* row;
    int count;
};

// One receiver against every attractor, exactly as the rule reads. Marks in
// `mayTouch` the rows of attractors the receiver comes near.
bool pullOne(const AttractorView& at, double xi, double yi, double zi, double radi, double cs,
             double exponent, double& outX, double& outY, double& outZ, char* mayTouch) {
    double sx = 0, sy = 0, sz = 0;
    bool pulled = false;
    const bool square = exponent == 2.0;
    for (int j = 0; j < at.count; ++j) {
        const double dx = at.x[j] - xi;
        const double dy = at.y[j] - yi;
        const double dz = at.z[j] - zi;
        const double d2 = dx * dx + dy * dy + dz * dz;
        const double r = std::sqrt(d2);
        const double contact = (radi + at.rad[j]) * cs;
        if (d2 != 0 && d2 <= at.near2[j]) mayTouch[at.row[j]] = 1;
        if (r != 0 && r > 100 * contact) {
            // r^2 is the exact square; pow (not correctly rounded) only for other exponents.
            const double a = at.num[j] / (square ? r * r : std::pow(r, exponent));
            sx += (dx / r) * a;
            sy += (dy / r) * a;
            sz += (dz / r) * a;
            pulled = true;
        }
    }
    outX = sx;
    outY = sy;
    outZ = sz;
    return pulled;
}

#if defined(__x86_64__)
// G blocks of eight receivers against every attractor. A pair that does not
// pull keeps the lane's sum as it was (a masked add), so not even the sign of
// a zero sum changes. `real` masks out padding lanes.
template <int G>
__attribute__((target("avx512f"), always_inline)) inline void pullBlocks(
    const AttractorView& at, const double* rx, const double* ry, const double* rz,
    const double* rrad, double cs, double* outX, double* outY, double* outZ,
    const __mmask8 (&real)[G], __mmask8 (&pulled)[G], char* mayTouch) {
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
            // The masked form: GCC 12's plain one warns about its undefined source.
            const __m512d r = _mm512_mask_sqrt_pd(zero, 0xFF, d2);
            const __m512d reach =
                _mm512_mul_pd(hundred, _mm512_mul_pd(_mm512_add_pd(radi[g], radj), scale));
            // NaN distances count as "not 0" and fail the reach test, as in scalar code.
            const __mmask8 m =
                _mm512_cmp_pd_mask(r, zero, _CMP_NEQ_UQ) & _mm512_cmp_pd_mask(r, reach, _CMP_GT_OQ);
            const __m512d a = _mm512_div_pd(numj, _mm512_mul_pd(r, r));
            sx[g] = _mm512_mask_add_pd(sx[g], m, sx[g], _mm512_mul_pd(_mm512_div_pd(dx, r), a));
            sy[g] = _mm512_mask_add_pd(sy[g], m, sy[g], _mm512_mul_pd(_mm512_div_pd(dy, r), a));
            sz[g] = _mm512_mask_add_pd(sz[g], m, sz[g], _mm512_mul_pd(_mm512_div_pd(dz, r), a));
            pulled[g] |= m;
            near |= _mm512_cmp_pd_mask(d2, zero, _CMP_NEQ_OQ) &
                    _mm512_cmp_pd_mask(d2, nearj, _CMP_LE_OQ) & real[g];
        }
        if (near != 0) mayTouch[at.row[j]] = 1;
    }
    for (int g = 0; g < G; ++g) {
        _mm512_storeu_pd(outX + kLanes * g, sx[g]);
        _mm512_storeu_pd(outY + kLanes * g, sy[g]);
        _mm512_storeu_pd(outZ + kLanes * g, sz[g]);
    }
}

// Receivers [begin, end) of the packed arrays, end a multiple of eight;
// returns whether a pair of a real (not padding) receiver pulled.
__attribute__((target("avx512f"))) bool pullWide(const AttractorView& at, const double* rx,
                                                 const double* ry, const double* rz,
                                                 const double* rrad, double cs, double* outX,
                                                 double* outY, double* outZ, int begin, int end,
                                                 int receivers, char* mayTouch) {
    bool pulled = false;
    // Lanes past the last receiver are padding.
    auto realLanes = [&](int k) {
        const int n = std::clamp(receivers - k, 0, kLanes);
        return static_cast<__mmask8>((1u << n) - 1);
    };
    int k = begin;
    for (; k + 2 * kLanes <= end; k += 2 * kLanes) {
        const __mmask8 real[2] = {realLanes(k), realLanes(k + kLanes)};
        __mmask8 m[2];
        pullBlocks<2>(at, rx + k, ry + k, rz + k, rrad + k, cs, outX + k, outY + k, outZ + k, real,
                      m, mayTouch);
        pulled = pulled || (m[0] & real[0]) != 0 || (m[1] & real[1]) != 0;
    }
    for (; k < end; k += kLanes) {
        const __mmask8 real[1] = {realLanes(k)};
        __mmask8 m[1];
        pullBlocks<1>(at, rx + k, ry + k, rz + k, rrad + k, cs, outX + k, outY + k, outZ + k, real,
                      m, mayTouch);
        pulled = pulled || (m[0] & real[0]) != 0;
    }
    return pulled;
}
#endif

bool wideKernelAvailable() {
#if defined(__x86_64__)
    return __builtin_cpu_supports("avx512f");
#else
    return false;
#endif
}

}  // namespace

GravityPass::GravityPass(int threads, int minReceiversToShare, bool wide)
    : threads_(std::clamp(threads, 1, 2)),
      minReceiversToShare_(minReceiversToShare),
      scratch_(std::make_unique<Scratch>()) {
    scratch_->wide = wide && wideKernelAvailable();
    if (threads_ == 2) worker_ = std::make_unique<WorkerThread>();
}

GravityPass::~GravityPass() = default;

void GravityPass::prepare(BodyTable& t, RunState& s) {
    Scratch& w = *scratch_;
    const int top = std::min<int>(s.TopIndex, kMaxRow);
    const int attractorTop = std::min<int>(std::min<int>(s.AttractorTop, kMaxRow), top);
    const std::int32_t impulse = common::toInt32(s.GravStrength * s.TimeStep);
    w.contactScale = s.ContactScale;
    w.exponent = s.GravExponent;

    // Local pointers: the scratch columns cannot alias one another, which the
    // compiler cannot see through the vectors.
    double* radius = w.radius.data();
    double* rx = w.rx.data();
    double* ry = w.ry.data();
    double* rz = w.rz.data();
    double* rrad = w.rrad.data();
    int* rIndex = w.rIndex.data();
    std::uint64_t* massBits = w.massBits.data();
    double* massRule = w.massRule.data();
    char* massKnown = w.massKnown.data();
    auto radiusOf = [&](int b) {
        const std::uint64_t bits = std::bit_cast<std::uint64_t>(t.Mass[b]);
        if (!massKnown[b] || massBits[b] != bits) {
            massBits[b] = bits;
            massRule[b] = massRadius(t.Mass[b]);
            massKnown[b] = 1;
        }
        const double rad =
            squashFrom(massRule[b], knownRadius(t.BodyName[b]), t.ScarLevel[b]) / kRadiusDivisor;
        radius[b] = rad;
        return rad;
    };
    int receivers = 0;
    auto receive = [&](int b, double rad) {
        rx[receivers] = t.PosX[b];
        ry[receivers] = t.PosY[b];
        rz[receivers] = t.PosZ[b];
        rrad[receivers] = rad;
        rIndex[receivers] = b;
        ++receivers;
    };

    // Rows that attract (and, but for the Sun, receive) ...
    int attractors = 0;
    for (int b = 0; b <= attractorTop; ++b) {
        if (t.Dead[b] == 1) continue;
        const double rad = radiusOf(b);
        if (b != kSun) receive(b, rad);
        w.ax[attractors] = t.PosX[b];
        w.ay[attractors] = t.PosY[b];
        w.az[attractors] = t.PosZ[b];
        w.arad[attractors] = rad;
        w.anum[attractors] = impulse * t.Mass[b];
        w.arow[attractors] = b;
        ++attractors;
    }
    // ... and the rows that only receive.
    for (int b = std::max(attractorTop + 1, 0); b <= top; ++b) {
        if (t.Dead[b] == 1 || b == kSun) continue;
        receive(b, radiusOf(b));
    }
    w.receivers = receivers;
    w.attractors = attractors;
    // Padding lanes pull like any lane; their results are never read.
    for (int k = receivers; k < (receivers + 2 * kLanes - 1) / (2 * kLanes) * (2 * kLanes); ++k) {
        rx[k] = ry[k] = rz[k] = rrad[k] = 0;
    }

    // A radius is stored for every body that takes part in at least one pair
    // the pass evaluates; the others keep their earlier value. For the
    // collision pass, no pair farther apart than a bound made of the largest
    // radius can touch, whatever the radius of the partner (the margins
    // cover every rounding).
    double largestRadius = 0;
    double smallestRadius = 0;
    double* collisionRadius = t.CollisionRadius.data();
    for (int b = 0; b <= top; ++b) {
        if (t.Dead[b] == 1) continue;
        const bool receives = b != kSun;
        const bool attracts = b <= attractorTop;
        const bool hasAttractor = receives && attractors - (attracts ? 1 : 0) > 0;
        const bool hasReceiver = attracts && receivers - (receives ? 1 : 0) > 0;
        if (hasAttractor || hasReceiver) collisionRadius[b] = radius[b];
        largestRadius = std::max(largestRadius, std::fabs(collisionRadius[b]));
        smallestRadius = std::min(smallestRadius, collisionRadius[b]);
    }
    const double cs = std::fabs(s.ContactScale);
    for (int k = 0; k < attractors; ++k) {
        const int row = w.arow[k];
        const double own = t.CollisionRadius[row];
        double bound = 100 * ((std::fabs(own) + largestRadius) * cs);
        // A contact of exactly 0 counts as ContactScale; it needs a radius
        // sum of 0 (or a product too small for a double).
        const bool zeroContact = !(own > 0 && smallestRadius >= 0 && own * cs > 1e-300);
        if (zeroContact) bound = std::max(bound, 100 * cs);
        bound *= kNearMargin;
        const double near2 = bound * bound * kNearMargin;
        if (cs == 0) {
            w.anear2[k] = 0;  // every contact is 0: nothing can touch
        } else {
            w.anear2[k] = near2 >= kTinySquare ? near2 : std::numeric_limits<double>::infinity();
        }
        w.helperTouch[row] = 0;
    }
    std::fill(hints_.mayTouch.begin(), hints_.mayTouch.begin() + std::max(attractorTop + 1, 0), 0);
    hints_.coveredTop = attractorTop;
    hints_.valid = true;
}

bool GravityPass::computeShare(int begin, int end, char* mayTouch) {
    Scratch& w = *scratch_;
    end = std::min(end, w.receivers);
    if (begin >= end || w.attractors == 0) return false;
    const AttractorView at{w.ax.data(),   w.ay.data(),     w.az.data(),   w.arad.data(),
                           w.anum.data(), w.anear2.data(), w.arow.data(), w.attractors};
#if defined(__x86_64__)
    if (w.wide && w.exponent == 2.0) {
        const int paddedEnd = (end + kLanes - 1) / kLanes * kLanes;
        return pullWide(at, w.rx.data(), w.ry.data(), w.rz.data(), w.rrad.data(), w.contactScale,
                        w.outX.data(), w.outY.data(), w.outZ.data(), begin, paddedEnd, w.receivers,
                        mayTouch);
    }
#endif
    bool pulled = false;
    for (int k = begin; k < end; ++k) {
        pulled |= pullOne(at, w.rx[k], w.ry[k], w.rz[k], w.rrad[k], w.contactScale, w.exponent,
                          w.outX[k], w.outY[k], w.outZ[k], mayTouch);
    }
    return pulled;
}

bool GravityPass::computeChunks(std::atomic<int>& next, int end, char* mayTouch) {
    bool pulled = false;
    for (;;) {
        const int begin = next.fetch_add(kChunk);
        if (begin >= end) break;
        pulled |= computeShare(begin, std::min(begin + kChunk, end), mayTouch);
    }
    return pulled;
}

void drawLiveBodies(const BodyTable& t, int top, const DrawFn& draw) {
    for (int i = std::min(top, kMaxRow); i >= 0; --i) {
        if (t.Dead[i] != 0) continue;
        draw(common::floorInt16(t.PosX[i]), common::floorInt16(t.PosY[i]),
             common::floorInt16(t.PosZ[i]), i);
    }
}

void GravityPass::run(BodyTable& t, RunState& s, const DrawAllFn& draw) {
    Scratch& w = *scratch_;
    prepare(t, s);
    const int top = std::min<int>(s.TopIndex, kMaxRow);

    bool pulled = false;
    bool drawn = false;
    if (w.receivers > 0 && w.attractors > 0) {
        if (worker_ && w.receivers >= minReceiversToShare_) {
            // The worker takes chunks of receivers while this thread draws the
            // bodies (drawing reads positions and a body's own velocity only,
            // and velocities change after both are done); then both take
            // chunks until none is left. Each receiver is summed by one thread
            // alone, so the sums do not depend on who took it.
            std::atomic<int> next{0};
            Share helper{this, &next, w.receivers, false};
            worker_->post(
                [](void* c) {
                    auto* share = static_cast<Share*>(c);
                    share->pulled = share->pass->computeChunks(
                        *share->next, share->end, share->pass->scratch_->helperTouch.data());
                },
                &helper);
            if (draw) draw(t, top);
            drawn = true;
            pulled = computeChunks(next, w.receivers, hints_.mayTouch.data());
            worker_->wait();
            pulled = pulled || helper.pulled;
            for (int k = 0; k < w.attractors; ++k) {
                const int row = w.arow[k];
                hints_.mayTouch[row] = static_cast<char>(hints_.mayTouch[row] | w.helperTouch[row]);
            }
        } else {
            pulled = computeShare(0, w.receivers, hints_.mayTouch.data());
        }
    }
    if (draw && !drawn) draw(t, top);
    if (pulled) s.StepImpulse = common::toInt32(s.GravStrength * s.TimeStep);

    // Every live body but the Sun receives; row 0 keeps its velocity.
    const bool any = w.attractors > 0;
    for (int k = 0; k < w.receivers; ++k) {
        const int b = w.rIndex[k];
        if (b == 0 || t.Dead[b] != 0) continue;
        t.VelX[b] += any ? w.outX[k] : 0.0;
        t.VelY[b] += any ? w.outY[k] : 0.0;
        t.VelZ[b] += any ? w.outZ[k] : 0.0;
    }
    // The Sun receives nothing, but still takes its zero sums (a -0 becomes 0).
    if (top >= kSun && t.Dead[kSun] == 0) {
        t.VelX[kSun] += 0.0;
        t.VelY[kSun] += 0.0;
        t.VelZ[kSun] += 0.0;
    }
}

}  // namespace physics
