// Runs the main loop on the Qt event loop: each pass of a zero-interval timer
// runs one iteration, and more only while the pass stays short, then returns
// so that the window's events and timers run between iterations.
#pragma once

#include <QTimer>
#include <chrono>
#include <cstdint>
#include <functional>

#include "form/world.h"
#include "sim/main_loop.h"

namespace desktop {

class QtDesktop;

class MainLoopDriver : public QObject {
  public:
    /// `desktop` (may be null) holds the loop back while a message box is open
    /// and stops it once only the farewell window is left.
    MainLoopDriver(form::World& world, sim::MainLoop& loop, const QtDesktop* desktop);

    void start();
    void stop();
    /// One iteration when one is due and nothing holds the loop back, without
    /// the timer: the window tests drive the loop with it. True when it ran.
    bool runOnce();

    /// Longest time one pass keeps the event loop waiting.
    static constexpr std::chrono::microseconds kPassBudget{2000};

    /// Hear each iteration just before and just after it runs.
    std::function<void()> beforeIteration;
    std::function<void()> afterIteration;
    /// While this says so (a replay plays), the loop is held back.
    std::function<bool()> heldBack;

    /// Iterations run since start, for measuring the window's speed.
    std::uint64_t iterations() const { return iterations_; }

  private:
    void pass();
    bool held() const;
    void iterateOnce();

    form::World& world_;
    sim::MainLoop& loop_;
    const QtDesktop* desktop_;
    QTimer timer_;
    std::uint64_t iterations_ = 0;
};

}  // namespace desktop
