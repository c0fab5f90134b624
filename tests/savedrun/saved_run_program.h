// The wired program driven like batch mode, for saved runs: its clock follows
// virtual time, and a program loaded from a save goes on from the saved clock.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "savedrun/saved_run.h"
#include "program/wiring.h"
#include "controls/clock.h"
#include "controls/desktop.h"
#include "controls/timer.h"
#include "form/world.h"
#include "scenario/window_load.h"
#include "sim/main_loop.h"
#include "tests/test_folder.h"

namespace savedruntest {

/// The time of day follows virtual time, as in batch mode.
class VirtualTimeClock : public controls::Clock {
  public:
    explicit VirtualTimeClock(const controls::VirtualScheduler& s) : scheduler_(s) {}
    controls::DateTime now() const override {
        controls::FakeClock c;
        c.set(start);
        c.advanceSeconds(static_cast<long>(scheduler_.nowMs() / 1000));
        return c.now();
    }
    controls::DateTime start{2024, 5, 17, 23, 59, 50};  // the run passes midnight

  private:
    const controls::VirtualScheduler& scheduler_;
};

constexpr int kMsPerIteration = 37;

/// A wired program in its own folder, driven like batch mode.
struct Program {
    Program() : dir(testsupport::freshFolder("tavlen-saved-run")), clock(scheduler) {}
    ~Program() {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    /// The window load, with the virtual clock starting at `start` and `ms` into its second.
    void load(controls::DateTime start = {2024, 5, 17, 23, 59, 50}, int ms = 0) {
        scheduler.advance(ms);
        clock.start = start;
        world = std::make_unique<form::World>(dir.string(), clock, desktop);
        program::wireAll(*world);
        loop = std::make_unique<sim::MainLoop>(*world, 2);
        scenario::windowLoad(*world);
        for (controls::Timer* t : world->form.timers())
            scheduler.attach(*t);
    }
    void start(int scenario, const std::string& bodies) {
        world->form.TXplanets.type(bodies);
        world->form.TXplanets.leave();
        world->form.Cdp[static_cast<std::size_t>(scenario)].press();
    }
    void iterate(int n) {
        for (int i = 0; i < n; ++i) {
            loop->iterate();
            scheduler.advance(kMsPerIteration);
        }
    }
    std::string saved() {
        return savedrun::writeSavedRun(*world, static_cast<int>(scheduler.nowMs() % 1000));
    }
    std::filesystem::path dir;
    controls::VirtualScheduler scheduler;
    VirtualTimeClock clock;
    controls::FakeDesktop desktop;
    std::unique_ptr<form::World> world;
    std::unique_ptr<sim::MainLoop> loop;
};

}  // namespace savedruntest
