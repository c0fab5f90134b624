// The kick half of the step: every live body receives the pull of the live
// attractors, is drawn, and then takes the summed pull into its velocity.
#pragma once

#include <atomic>
#include <memory>

#include "physics/body_table.h"
#include "physics/contact_hints.h"
#include "physics/gravity_kernels.h"
#include "physics/pass_callbacks.h"
#include "physics/run_state.h"

namespace physics {

class WorkerThread;

/// Keeps the scratch columns and the optional helper thread of the gravity
/// pass, so that a pass allocates nothing.
class GravityPass {
  public:
    /// `threads` is 1 or 2 (other values are limited to that range); the
    /// second thread only helps when at least `minReceiversToShare` bodies
    /// receive gravity. `wide` = false keeps to the portable one-pair-at-a-time
    /// kernel; otherwise the kernel named by the environment variable
    /// `TAVLEN_KERNEL` runs when this CPU can run it, and else trials
    /// (fastestKernel) choose: at the first pass that has pairs, once more
    /// after a thousand passes, and whenever the pairs of a pass have doubled
    /// or halved since the last trial (the results are the same whichever
    /// kernel runs).
    explicit GravityPass(int threads = 1, int minReceiversToShare = 2000, bool wide = true);
    /// Runs `kernel`, or the portable kernel where this CPU cannot run it.
    GravityPass(int threads, int minReceiversToShare, Kernel kernel);
    ~GravityPass();
    GravityPass(const GravityPass&) = delete;
    GravityPass& operator=(const GravityPass&) = delete;

    /// One pass: rows from TopIndex down to 0 receive from rows
    /// 0..AttractorTop, each receiver summing its attractors in ascending
    /// order; the bodies are drawn (in descending order) before any
    /// velocity changes. Sets `CollisionRadius` of every body in an evaluated
    /// pair and `StepImpulse` when a pair pulls.
    void run(BodyTable& t, RunState& s, const DrawAllFn& draw);

    int threads() const { return threads_; }

    /// The kernel the passes run (before a pending choice, the portable one).
    Kernel kernel() const { return kernel_; }

    /// Whether the last pass's table lay inside the FMA kernels' domain
    /// (inFmaDomain), so that they ran their own sequences.
    bool fmaDomain() const;

    /// Which attractors came near a receiver in the last pass, for the
    /// collision pass of the same iteration.
    const ContactHints& contactHints() const { return hints_; }

    /// A share of the receivers, [begin, end) in blocks; public for the worker.
    struct Share;

  private:
    void prepare(BodyTable& t, RunState& s);
    /// This pass's radius of every row among first..last that the packing takes.
    void findRadii(const BodyTable& t, int attractorTop, int first, int last);
    /// Finds, once per pass, whether the packed table lies in the FMA domain.
    void findFmaDomain() const;
    bool computeShare(int begin, int end, char* mayTouch);
    /// Counts a pass with `pairs` pairs and says whether a trial runs at it.
    bool trialDue(double pairs);
    AttractorView attractorView() const;
    ReceiverView receiverView() const;
    /// Takes chunks of receivers from the share's `next` until none below its
    /// `end` is left.
    bool computeChunks(Share& share, char* mayTouch);
    /// Adds the pull found for receivers [begin, end) to their velocities.
    void applyPull(BodyTable& t, int begin, int end) const;

    int threads_;
    int minReceiversToShare_;
    Kernel kernel_;
    bool choosing_;             ///< whether trials choose the kernel
    int trials_ = 0;            ///< trials run so far
    int passesSinceTrial_ = 0;  ///< passes with pairs since the last trial
    double trialPairs_ = 0;     ///< the pairs of the pass the last trial ran on
    std::unique_ptr<WorkerThread> worker_;
    struct Scratch;
    std::unique_ptr<Scratch> scratch_;
    ContactHints hints_;
};

/// Calls `draw` for every live body from row `top` down to 0, at its position
/// floored to whole units.
void drawLiveBodies(const BodyTable& t, int top, const DrawFn& draw);

}  // namespace physics
