// When a film takes its pictures: after every K iterations, or N a second of
// the run's own time (a batch run's virtual time, a replayed session's time).
#pragma once

namespace batch {

class FrameSchedule {
  public:
    /// A picture after iteration K, 2K, 3K, ...
    static FrameSchedule everyIterations(long long k);
    /// A picture at 1/N, 2/N, 3/N, ... seconds of the run's time.
    static FrameSchedule perSecond(long long framesPerSecond);

    /// After `done` iterations at `ms` milliseconds of the run's time (both
    /// from the film's start and never going back): how many frames have
    /// come due since the last call. More than one when the time jumped past
    /// several frames: the window then stood still for all of them.
    long long due(long long done, long long ms);

    /// The frames due so far.
    long long frames() const { return frames_; }

  private:
    FrameSchedule(long long every, long long perSecond) : every_(every), perSecond_(perSecond) {}
    long long every_;
    long long perSecond_;
    long long frames_ = 0;
};

}  // namespace batch
