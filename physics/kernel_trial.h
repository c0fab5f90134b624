// The run-time choice of a gravity kernel: the kernels this CPU runs are timed
// on part of the real table and the fastest is kept. They all give the same
// bits, so the choice changes only the speed.
#pragma once

#include <functional>

#include "physics/gravity_kernels.h"

namespace physics {

/// The trial's rule on timings alone: the kernels that `runs` admits (the
/// one-pair-at-a-time kernel only when no wide kernel runs), five rounds of
/// all of them in turn, each round timed by `timeRound` (seconds); from the
/// third round on a kernel whose best round is over 1.5 times the best so far
/// is timed no more. The fastest best round wins, except that the fastest
/// divider kernel is kept when it is at most 3 % slower than an FMA kernel;
/// of equal times the kernel listed first in kAllKernels.
Kernel chooseKernel(const std::function<bool(Kernel)>& runs,
                    const std::function<double(Kernel)>& timeRound);

/// Times every kernel that runs here on the first receivers of the table
/// (padded to a multiple of 16), a few rounds of all kernels in turn, and
/// returns the one with the fastest round. The one-pair-at-a-time kernel only
/// comes in when no wide kernel runs, and a kernel with FMA sequences only
/// when it beats the fastest divider kernel by more than the trial's noise.
/// Sums and marks (in `mayTouch`) are left as scratch.
Kernel fastestKernel(const AttractorView& at, const ReceiverView& rv, char* mayTouch);

}  // namespace physics
