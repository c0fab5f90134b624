// Model timers as QTimers: enabling or changing the interval restarts the count.
#include "desktop/qt_scheduler.h"

#include <algorithm>

namespace desktop {

// attach does nothing for a timer it already drives, so a model timer never gets a second QTimer
// and never ticks twice per interval.
void QtScheduler::attach(controls::Timer& timer) {
    for (const Entry& e : entries_)
        if (e.model == &timer) return;
    // Being the scheduler's child, the QTimer is deleted with it; entries_ keeps only the raw
    // pointer.
    auto* q = new QTimer(this);
    q->setObjectName(QString::fromStdString(timer.name()));
    q->setTimerType(Qt::PreciseTimer);
    controls::Timer* model = &timer;
    QObject::connect(q, &QTimer::timeout, q, [this, model, q] {
        // After a first, shorter wait (a loaded run's phase) the timer keeps its interval.
        if (q->interval() != model->intervalMs()) q->setInterval(model->intervalMs());
        // A held tick is dropped, not saved for later, but the interval above is still restored.
        if (held && held()) return;
        if (tick)
            tick(*model);
        else
            model->tick();
    });
    entries_.push_back({model, q});
    // The host is set before restart, so the timer's later changes come back through restart.
    timer.setHost(this);
    restart(timer);
}

void QtScheduler::restart(controls::Timer& timer) {
    for (Entry& e : entries_) {
        if (e.model != &timer) continue;
        if (timer.running())
            e.qt->start(timer.intervalMs());
        else
            e.qt->stop();
    }
}

}  // namespace desktop

namespace desktop {

std::int64_t QtScheduler::remainingMs(const controls::Timer& timer) const {
    for (const Entry& e : entries_)
        if (e.model == &timer && e.qt->isActive()) return e.qt->remainingTime();
    // An unknown or stopped timer reports its full interval.
    return timer.intervalMs();
}

void QtScheduler::setRemainingMs(controls::Timer& timer, std::int64_t ms) {
    for (Entry& e : entries_) {
        if (e.model != &timer || !timer.running()) continue;
        // For example, 2500 ms against a 1000 ms interval waits 1000; a negative value waits 0.
        // The timeout handler then puts the full interval back.
        const std::int64_t wait = std::clamp<std::int64_t>(ms, 0, timer.intervalMs());
        e.qt->start(static_cast<int>(wait));
    }
}

}  // namespace desktop
