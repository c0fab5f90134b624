// A time of day that starts at a given moment and then follows a virtual
// scheduler's time: batch mode and the window tests, where no real time passes.
#pragma once

#include "controls/clock.h"
#include "controls/timer.h"

namespace controls {

class VirtualClock : public Clock {
  public:
    VirtualClock(DateTime start, const VirtualScheduler& scheduler)
        : start_(start), scheduler_(scheduler) {}
    DateTime now() const override {
        FakeClock c;
        c.set(start_);
        c.advanceSeconds(static_cast<long>(scheduler_.nowMs() / 1000));
        return c.now();
    }

  private:
    DateTime start_;
    const VirtualScheduler& scheduler_;
};

}  // namespace controls
