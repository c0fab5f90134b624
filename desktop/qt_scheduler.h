// Runs the model's timers on the Qt event loop: one QTimer per model timer,
// a child of the scheduler named after the model's timer.
#pragma once

#include <QObject>
#include <QTimer>
#include <functional>
#include <vector>

#include "controls/timer.h"

namespace desktop {

class QtScheduler : public QObject, public controls::TimerHost {
  public:
    explicit QtScheduler(QObject* parent = nullptr) : QObject(parent) {}
    /// Drives `timer` from now on; it starts ticking if it is running.
    void attach(controls::Timer& timer);
    void restart(controls::Timer& timer) override;
    std::int64_t remainingMs(const controls::Timer& timer) const override;
    void setRemainingMs(controls::Timer& timer, std::int64_t ms) override;

    /// While this says so (a dialog is open, a replay plays), ticks are
    /// dropped: nothing can happen inside a dialog that a replay would miss.
    std::function<bool()> held;
    /// Where a due timer ticks, when set (the program's one road for ticks,
    /// which records them and runs the timer's handler); otherwise the
    /// timer's handler runs at once.
    std::function<void(controls::Timer&)> tick;

  private:
    struct Entry {
        controls::Timer* model;
        QTimer* qt;  ///< owned by the scheduler as its child
    };
    std::vector<Entry> entries_;
};

}  // namespace desktop
