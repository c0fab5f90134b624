// Interval timers of the window and the schedulers that drive them: a virtual
// one for tests and batch mode, Qt's in the program.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "controls/control.h"
#include "controls/part.h"

namespace controls {

class Timer;

/// Whatever runs the timers; told when a timer's countdown must restart.
class TimerHost {
  public:
    virtual ~TimerHost() = default;
    virtual void restart(Timer& timer) = 0;
    /// Milliseconds until the timer is next due (a saved run keeps them).
    virtual std::int64_t remainingMs(const Timer& timer) const;
    /// Makes the timer next due after `ms`, then every interval as before.
    virtual void setRemainingMs(Timer&, std::int64_t) {}
};

class Timer : public Part {
  public:
    static constexpr Kind kKind = Kind::Timer;
    Timer(PartList& list, std::string name) : Part(list, std::move(name)) {}
    Kind kind() const override { return kKind; }

    int intervalMs() const { return intervalMs_; }
    bool enabled() const { return enabled_; }
    /// A disabled timer or one of interval 0 never ticks.
    bool running() const { return enabled_ && intervalMs_ > 0; }

    /// Enabling restarts the countdown; enabling an enabled timer changes nothing.
    void setEnabled(bool e) {
        if (e == enabled_) return;
        enabled_ = e;
        notify();
    }
    /// A changed interval restarts the countdown.
    void setInterval(int ms) {
        if (ms < 0) ms = 0;
        if (ms == intervalMs_) return;
        intervalMs_ = ms;
        notify();
    }
    void tick() { fire(onTick); }
    /// Milliseconds until the next tick as the host counts them; the interval
    /// when no host drives the timer.
    std::int64_t remainingMs() const { return host_ ? host_->remainingMs(*this) : intervalMs_; }
    void setRemainingMs(std::int64_t ms) {
        if (host_) host_->setRemainingMs(*this, ms);
    }

    void setHost(TimerHost* host) { host_ = host; }
    Handler onTick;

  private:
    void notify() {
        if (host_) host_->restart(*this);
    }
    int intervalMs_ = 0;
    bool enabled_ = false;
    TimerHost* host_ = nullptr;
};

/// Fires due timers in time order as virtual time advances; ties go in the
/// order the timers were attached.
class VirtualScheduler : public TimerHost {
  public:
    void attach(Timer& timer);
    void restart(Timer& timer) override;
    std::int64_t remainingMs(const Timer& timer) const override;
    void setRemainingMs(Timer& timer, std::int64_t ms) override;
    /// Advances virtual time by `ms`, ticking every timer that falls due.
    void advance(std::int64_t ms);
    std::int64_t nowMs() const { return nowMs_; }

    /// Where a due timer ticks, when set (the program's one road for ticks,
    /// which records them); otherwise the timer's handler runs at once.
    std::function<void(Timer&)> tick;

  private:
    struct Entry {
        Timer* timer;
        std::int64_t dueMs;
    };
    std::vector<Entry> entries_;
    std::int64_t nowMs_ = 0;
};

}  // namespace controls
