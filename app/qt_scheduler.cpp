// Model timers as QTimers: enabling or changing the interval restarts the count.
#include "app/qt_scheduler.h"

namespace app {

// Attaching a model timer twice returns at once, so each model has at most one QTimer.
void QtScheduler::attach(controls::Timer& timer) {
    for (const Entry& e : entries_)
        if (e.model == &timer) return;
    auto qt = std::make_unique<QTimer>();
    qt->setTimerType(Qt::PreciseTimer);
    controls::Timer* model = &timer;
    // The QTimer is the connection's context, so the lambda goes with it.
    QObject::connect(qt.get(), &QTimer::timeout, qt.get(), [model] { model->tick(); });
    entries_.push_back({model, std::move(qt)});
    // Restarted right away so that an already running model starts counting.
    timer.setHost(this);
    restart(timer);
}

void QtScheduler::restart(controls::Timer& timer) {
    for (Entry& e : entries_) {
        if (e.model != &timer) continue;
        // start() on an active QTimer restarts its count with the new interval.
        if (timer.running())
            e.qt->start(timer.intervalMs());
        else
            e.qt->stop();
    }
}

}  // namespace app
