// The collision pass: touching pairs (the first partner an attractor) merge
// into the heavier body, which takes the mass, the mass-weighted velocity and
// a crater, with debris drawn around both.
#pragma once

#include <memory>

#include "common/random.h"
#include "physics/body_table.h"
#include "physics/contact_hints.h"
#include "physics/pass_callbacks.h"
#include "physics/run_state.h"

namespace physics {

class WorkerThread;

/// Keeps the scratch flags and the optional helper thread of the pass.
class CollisionPass {
  public:
    /// `threads` is 1 or 2; the second thread helps only from `minPairsToShare`
    /// tested pairs on. `wide` = false keeps to the portable pair test.
    explicit CollisionPass(int threads = 1, long minPairsToShare = 400000, bool wide = true);
    ~CollisionPass();
    CollisionPass(const CollisionPass&) = delete;
    CollisionPass& operator=(const CollisionPass&) = delete;

    /// Sets LabelPass to 6, then tests A from AttractorTop down to 0 against B
    /// from TopIndex down to 0 and merges every touching pair, drawing
    /// `debrisCount` debris points around each partner through `debris` and
    /// reporting each merge through `onMerge`. Returns whether anything merged.
    /// `hints` from the gravity pass just before spare most of the pair tests.
    bool run(BodyTable& t, RunState& s, common::Random& rng, int debrisCount, const DrawFn& debris,
             const MergeFn& onMerge, const ContactHints* hints = nullptr);

    /// Marks the attractors [begin, end) that have a possible partner; public
    /// for the worker.
    void markRange(const BodyTable& t, double contactScale, int top, int begin, int end);

  private:
    int threads_;
    long minPairsToShare_;
    std::unique_ptr<WorkerThread> worker_;
    std::unique_ptr<char[]> marked_;
    bool wide_;
};

/// Merges the touching pair (a, b): the survivor is a when it is heavier,
/// otherwise b. Debris, burst slots, crater and the merge report follow in
/// that order. Returns the survivor.
int mergePair(BodyTable& t, RunState& s, common::Random& rng, int a, int b, int debrisCount,
              const DrawFn& debris, const MergeFn& onMerge);

}  // namespace physics
