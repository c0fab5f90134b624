// The gravity pass. Radii are taken once per body (their inputs do not change
// during the pass), receivers and attractors are packed, and one of the
// kernels of gravity_kernels.h sums the pull on each receiver.
#include "physics/gravity_pass.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <optional>
#include <vector>

#include "common/numbers.h"
#include "physics/fma_assumptions.h"
#include "physics/kernel_trial.h"
#include "physics/radius_model.h"
#include "physics/worker_thread.h"

namespace physics {

namespace {
constexpr int kLanes = 8;
constexpr int kPadded = kRows + 2 * kLanes;
// Receivers taken at a time when two threads share a pass (multiples of two
// blocks): an eighth of what is left, so that the two threads end close
// together, between the smallest and the largest share.
constexpr int kChunkStep = 2 * kLanes;
constexpr int kSmallestChunk = 2 * kChunkStep;
constexpr int kLargestChunk = 16 * kLanes;
constexpr int kPartsOfWhatIsLeft = 8;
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
    // Where the helper lists the chunks it finished before the drawing did
    // ([begin, end) pairs).
    std::vector<int> waiting = std::vector<int>(2 * (kPadded / kSmallestChunk + 1));
    // Where the kernels' trial runs mark their near attractors.
    std::vector<char> trialTouch = std::vector<char>(kRows, 0);
    // Per row: this pass's radius / 3333.
    std::vector<double> radius = std::vector<double>(kRows);
    // The mass rule costs a pow; it is kept while a row's mass stays the same.
    std::vector<std::uint64_t> massBits = std::vector<std::uint64_t>(kRows);
    std::vector<double> massRule = radius;
    std::vector<char> massKnown = std::vector<char>(kRows, 0);
    // The radius divided out above is kept while its inputs stay: the mass
    // rule (massBits), the known radius found for the name, and whether the
    // scar level lets it count.
    std::vector<const double*> radiusKnown = std::vector<const double*>(kRows, nullptr);
    std::vector<char> radiusScarred = std::vector<char>(kRows, 0);
    std::vector<char> radiusValid = std::vector<char>(kRows, 0);

    double contactScale = 0;
    double exponent = 2.0;
    bool fmaDomain = false;
    // Whether the pass's thread rounded to nearest, and whether fmaDomain has
    // been found for the packed table (only a trial and the FMA kernels need it).
    bool nearest = false;
    bool domainKnown = false;
};

struct GravityPass::Share {
    GravityPass* pass;
    std::atomic<int>* next;  ///< first receiver not yet taken by either thread
    int end;
    bool pulled;
    BodyTable* table;
    /// Set once the bodies are drawn: from then on a finished chunk's pull
    /// goes into the velocities at once (the drawing reads them).
    const std::atomic<bool>* drawn;
    /// Chunks finished before that, whose pull waits for the end of the pass.
    int* waiting;
    int waitingCount;
};

namespace {

// A second trial, after the start of a run (its allocations, the first
// drawing, a clock that is still speeding up) has passed.
constexpr int kRecheckPasses = 1000;

std::optional<Kernel> forcedKernel() {
    const char* name = std::getenv("TAVLEN_KERNEL");
    if (name == nullptr) return std::nullopt;
    const std::optional<Kernel> k = kernelNamed(name);
    if (!k || !kernelRuns(*k)) return std::nullopt;
    return k;
}

}  // namespace

GravityPass::GravityPass(int threads, int minReceiversToShare, bool wide)
    : GravityPass(threads, minReceiversToShare, Kernel::Portable) {
    if (!wide) return;
    const std::optional<Kernel> forced = forcedKernel();
    kernel_ = forced.value_or(Kernel::Portable);
    choosing_ = !forced.has_value();
}

GravityPass::GravityPass(int threads, int minReceiversToShare, Kernel kernel)
    : threads_(std::clamp(threads, 1, 2)),
      minReceiversToShare_(minReceiversToShare),
      kernel_(kernelRuns(kernel) ? kernel : Kernel::Portable),
      choosing_(false),
      scratch_(std::make_unique<Scratch>()) {
    if (threads_ == 2) worker_ = std::make_unique<WorkerThread>();
}

GravityPass::~GravityPass() = default;

void GravityPass::findRadii(const BodyTable& t, int attractorTop, int first, int last) {
    Scratch& w = *scratch_;
    // Local pointers: the scratch columns cannot alias one another, which the
    // compiler cannot see through the vectors.
    double* radius = w.radius.data();
    std::uint64_t* massBits = w.massBits.data();
    double* massRule = w.massRule.data();
    char* massKnown = w.massKnown.data();
    const double** radiusKnown = w.radiusKnown.data();
    char* radiusScarred = w.radiusScarred.data();
    char* radiusValid = w.radiusValid.data();
    for (int b = first; b <= last; ++b) {
        // The rows the packing takes: the live ones, the Sun only as an attractor.
        if (t.Dead[b] == 1 || (b == kSun && b > attractorTop)) continue;
        const std::uint64_t bits = std::bit_cast<std::uint64_t>(t.Mass[b]);
        // A scarred body's name no longer counts, so it is not looked up.
        const char scarred = t.ScarLevel[b] <= 99 ? 0 : 1;
        const double* known = scarred ? nullptr : knownRadius(t.BodyName[b]);
        if (!massKnown[b] || massBits[b] != bits) {
            massBits[b] = bits;
            massRule[b] = massRadius(t.Mass[b]);
            massKnown[b] = 1;
            radiusValid[b] = 0;
        }
        if (!radiusValid[b] || radiusKnown[b] != known || radiusScarred[b] != scarred) {
            radiusKnown[b] = known;
            radiusScarred[b] = scarred;
            radiusValid[b] = 1;
            radius[b] = squashFrom(massRule[b], known, t.ScarLevel[b]) / kRadiusDivisor;
        }
    }
}

void GravityPass::prepare(BodyTable& t, RunState& s) {
    Scratch& w = *scratch_;
    const int top = std::min<int>(s.TopIndex, kMaxRow);
    const int attractorTop = std::min<int>(std::min<int>(s.AttractorTop, kMaxRow), top);
    const std::int32_t impulse = common::toInt32(s.GravStrength * s.TimeStep);
    w.contactScale = s.ContactScale;
    w.exponent = s.GravExponent;

    // Each row's radius is its own (the caches are per row too), so on a
    // table large enough to share its pass the helper finds the upper half
    // of them meanwhile.
    if (worker_ && top + 1 >= minReceiversToShare_ && top >= 2 * kChunkStep) {
        struct Half {
            GravityPass* pass;
            const BodyTable* table;
            int attractorTop, first, last;
        } upper{this, &t, attractorTop, (top + 1) / 2 / kLanes * kLanes, top};
        worker_->post(
            [](void* c) {
                const auto* h = static_cast<const Half*>(c);
                h->pass->findRadii(*h->table, h->attractorTop, h->first, h->last);
            },
            &upper);
        findRadii(t, attractorTop, 0, upper.first - 1);
        worker_->wait();
    } else {
        findRadii(t, attractorTop, 0, top);
    }

    double* radius = w.radius.data();
    double* rx = w.rx.data();
    double* ry = w.ry.data();
    double* rz = w.rz.data();
    double* rrad = w.rrad.data();
    int* rIndex = w.rIndex.data();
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
        const double rad = radius[b];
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
        receive(b, radius[b]);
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
    // The rounding mode is the calling thread's and may change under a run.
    w.nearest = roundsToNearest();
    w.fmaDomain = false;
    w.domainKnown = false;
}

void GravityPass::findFmaDomain() const {
    Scratch& w = *scratch_;
    if (w.domainKnown) return;
    w.domainKnown = true;
    w.fmaDomain = false;
    w.fmaDomain = w.nearest && inFmaDomain(attractorView(), receiverView());
}

bool GravityPass::computeShare(int begin, int end, char* mayTouch) {
    Scratch& w = *scratch_;
    end = std::min(end, w.receivers);
    if (begin >= end || w.attractors == 0) return false;
    const Kernel k = w.exponent == 2.0 ? kernel_ : Kernel::Portable;
    const int paddedEnd = (end + kLanes - 1) / kLanes * kLanes;
    return kernelFunction(k)(attractorView(), receiverView(), begin, paddedEnd, mayTouch);
}

bool GravityPass::fmaDomain() const {
    findFmaDomain();
    return scratch_->fmaDomain;
}

AttractorView GravityPass::attractorView() const {
    const Scratch& w = *scratch_;
    return {w.ax.data(),   w.ay.data(),     w.az.data(),   w.arad.data(),
            w.anum.data(), w.anear2.data(), w.arow.data(), w.attractors};
}

ReceiverView GravityPass::receiverView() const {
    Scratch& w = *scratch_;
    return {w.rx.data(),   w.ry.data(), w.rz.data(),    w.rrad.data(), w.outX.data(), w.outY.data(),
            w.outZ.data(), w.receivers, w.contactScale, w.exponent,    w.fmaDomain};
}

bool GravityPass::trialDue(double pairs) {
    ++passesSinceTrial_;
    const bool due = trials_ == 0 || (trials_ == 1 && passesSinceTrial_ > kRecheckPasses) ||
                     pairs > 2 * trialPairs_ || 2 * pairs < trialPairs_;
    if (due) {
        ++trials_;
        passesSinceTrial_ = 0;
        trialPairs_ = pairs;
    }
    return due;
}

void GravityPass::applyPull(BodyTable& t, int begin, int end) const {
    const Scratch& w = *scratch_;
    end = std::min(end, w.receivers);
    // Every live body but the Sun receives; row 0 keeps its velocity.
    const bool any = w.attractors > 0;
    for (int k = begin; k < end; ++k) {
        const int b = w.rIndex[k];
        if (b == 0 || t.Dead[b] != 0) continue;
        t.VelX[b] += any ? w.outX[k] : 0.0;
        t.VelY[b] += any ? w.outY[k] : 0.0;
        t.VelZ[b] += any ? w.outZ[k] : 0.0;
    }
}

bool GravityPass::computeChunks(Share& share, char* mayTouch) {
    std::atomic<int>& next = *share.next;
    const int end = share.end;
    bool pulled = false;
    int begin = next.load(std::memory_order_relaxed);
    for (;;) {
        if (begin >= end) break;
        const int left = (end - begin) / kPartsOfWhatIsLeft / kChunkStep * kChunkStep;
        const int size = std::clamp(left, kSmallestChunk, kLargestChunk);
        if (!next.compare_exchange_weak(begin, begin + size, std::memory_order_relaxed)) continue;
        const int stop = std::min(begin + size, end);
        pulled |= computeShare(begin, stop, mayTouch);
        // Each receiver's velocity is its own: which thread adds a chunk's
        // pull, and when, changes no sum.
        if (share.drawn->load(std::memory_order_acquire)) {
            applyPull(*share.table, begin, stop);
        } else {
            share.waiting[share.waitingCount++] = begin;
            share.waiting[share.waitingCount++] = stop;
        }
        begin = next.load(std::memory_order_relaxed);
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
    if (choosing_ && w.exponent == 2.0 && w.receivers > 0 && w.attractors > 0 &&
        trialDue(static_cast<double>(w.receivers) * w.attractors)) {
        findFmaDomain();
        kernel_ = fastestKernel(attractorView(), receiverView(), w.trialTouch.data());
    }
    // The divider's kernels do not read the domain; the FMA kernels do.
    if (w.exponent == 2.0 && !kernelOnDivider(kernel_)) findFmaDomain();
    const int top = std::min<int>(s.TopIndex, kMaxRow);

    bool pulled = false;
    bool drawn = false;
    bool shared = false;
    if (w.receivers > 0 && w.attractors > 0) {
        if (worker_ && w.receivers >= minReceiversToShare_) {
            // The worker takes chunks of receivers while this thread draws the
            // bodies (drawing reads positions and a body's own velocity only,
            // and velocities change after both are done); then both take
            // chunks until none is left. Each receiver is summed by one thread
            // alone, so the sums do not depend on who took it.
            std::atomic<int> next{0};
            std::atomic<bool> bodiesDrawn{false};
            Share helper{this, &next, w.receivers, false, &t, &bodiesDrawn, w.waiting.data(), 0};
            Share own{this, &next, w.receivers, false, &t, &bodiesDrawn, nullptr, 0};
            worker_->post(
                [](void* c) {
                    auto* share = static_cast<Share*>(c);
                    share->pulled = share->pass->computeChunks(
                        *share, share->pass->scratch_->helperTouch.data());
                },
                &helper);
            if (draw) draw(t, top);
            drawn = true;
            bodiesDrawn.store(true, std::memory_order_release);
            pulled = computeChunks(own, hints_.mayTouch.data());
            worker_->wait();
            for (int k = 0; k < helper.waitingCount; k += 2)
                applyPull(t, helper.waiting[k], helper.waiting[k + 1]);
            pulled = pulled || helper.pulled;
            for (int k = 0; k < w.attractors; ++k) {
                const int row = w.arow[k];
                hints_.mayTouch[row] = static_cast<char>(hints_.mayTouch[row] | w.helperTouch[row]);
            }
            shared = true;
        } else {
            pulled = computeShare(0, w.receivers, hints_.mayTouch.data());
        }
    }
    if (draw && !drawn) draw(t, top);
    if (pulled) s.StepImpulse = common::toInt32(s.GravStrength * s.TimeStep);

    // A shared pass has added every chunk's pull already.
    if (!shared) applyPull(t, 0, w.receivers);
    // The Sun receives nothing, but still takes its zero sums (a -0 becomes 0).
    if (top >= kSun && t.Dead[kSun] == 0) {
        t.VelX[kSun] += 0.0;
        t.VelY[kSun] += 0.0;
        t.VelZ[kSun] += 0.0;
    }
}

}  // namespace physics
