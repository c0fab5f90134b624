// One pass of the driver.
#include "desktop/main_loop_driver.h"

#include "desktop/qt_desktop.h"
#include "sim/pause.h"

namespace desktop {

namespace {
/// While no run is current the driver only looks in now and then.
constexpr int kIdleIntervalMs = 15;
}  // namespace

MainLoopDriver::MainLoopDriver(form::World& world, sim::MainLoop& loop, const QtDesktop* desktop)
    : world_(world), loop_(loop), desktop_(desktop) {
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, [this] { pass(); });
}

void MainLoopDriver::start() {
    timer_.start(kIdleIntervalMs);
}

void MainLoopDriver::stop() {
    timer_.stop();
}

bool MainLoopDriver::held() const {
    if (heldBack && heldBack()) return true;
    return desktop_ && (desktop_->modal() || desktop_->ended() || desktop_->farewell());
}

void MainLoopDriver::iterateOnce() {
    if (beforeIteration) beforeIteration();
    loop_.iterate();
    ++iterations_;
    if (afterIteration) afterIteration();
}

bool MainLoopDriver::runOnce() {
    if (!sim::iterationDue(world_) || held()) return false;
    iterateOnce();
    return true;
}

void MainLoopDriver::pass() {
    if (!sim::iterationDue(world_) || held()) {
        if (timer_.interval() != kIdleIntervalMs) timer_.setInterval(kIdleIntervalMs);
        return;
    }
    if (timer_.interval() != 0) timer_.setInterval(0);
    using Clock = std::chrono::steady_clock;
    const Clock::time_point begin = Clock::now();
    // A handler that ran inside an iteration (a press of "Go") may have
    // started a new run; the next iteration simply belongs to it.
    do {
        iterateOnce();
    } while (sim::iterationDue(world_) && Clock::now() - begin < kPassBudget);
}

}  // namespace desktop
