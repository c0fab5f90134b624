// The virtual scheduler: deterministic timer ticks for tests and batch mode.
#include "controls/timer.h"

namespace controls {

std::int64_t TimerHost::remainingMs(const Timer& timer) const {
    return timer.intervalMs();
}

void VirtualScheduler::attach(Timer& timer) {
    timer.setHost(this);
    for (const Entry& e : entries_)
        if (e.timer == &timer) return;  // attached once, ticks once
    entries_.push_back({&timer, nowMs_ + timer.intervalMs()});
}

void VirtualScheduler::restart(Timer& timer) {
    for (Entry& e : entries_)
        if (e.timer == &timer) e.dueMs = nowMs_ + timer.intervalMs();
}

std::int64_t VirtualScheduler::remainingMs(const Timer& timer) const {
    for (const Entry& e : entries_)
        if (e.timer == &timer) return e.dueMs - nowMs_;
    return timer.intervalMs();
}

void VirtualScheduler::setRemainingMs(Timer& timer, std::int64_t ms) {
    for (Entry& e : entries_)
        if (e.timer == &timer) e.dueMs = nowMs_ + ms;
}

void VirtualScheduler::advance(std::int64_t ms) {
    const std::int64_t target = nowMs_ + (ms > 0 ? ms : 0);
    for (;;) {
        Entry* next = nullptr;
        for (Entry& e : entries_) {
            if (!e.timer->running() || e.dueMs > target) continue;
            if (!next || e.dueMs < next->dueMs) next = &e;
        }
        if (!next) break;
        nowMs_ = next->dueMs;
        next->dueMs = nowMs_ + next->timer->intervalMs();
        // A tick may change any timer, this one included; restart() resets its due time.
        if (tick)
            tick(*next->timer);
        else
            next->timer->tick();
    }
    nowMs_ = target;
}

}  // namespace controls
