// Counting the frames a run has come to, in whole numbers so that the same
// run always films the same moments.
#include "batch/frame_schedule.h"

namespace batch {

FrameSchedule FrameSchedule::everyIterations(long long k) {
    return FrameSchedule(k < 1 ? 1 : k, 0);
}

FrameSchedule FrameSchedule::perSecond(long long framesPerSecond) {
    return FrameSchedule(0, framesPerSecond < 1 ? 1 : framesPerSecond);
}

long long FrameSchedule::due(long long done, long long ms) {
    // Frame n is due at n * 1000 / N ms: the frames due by `ms` are
    // floor(ms * N / 1000), here without the product's overflow.
    const long long reached =
        perSecond_ > 0 ? static_cast<long long>(static_cast<__int128>(ms) * perSecond_ / 1000)
                       : done / every_;
    if (reached <= frames_) return 0;
    const long long n = reached - frames_;
    frames_ = reached;
    return n;
}

}  // namespace batch
