// The program wired as the window wires it, in a fresh folder, on a fake
// clock and desktop and the virtual scheduler, with the window loaded.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "controls/clock.h"
#include "controls/desktop.h"
#include "controls/timer.h"
#include "form/world.h"
#include "program/wiring.h"
#include "scenario/window_load.h"
#include "tests/test_folder.h"

namespace testsupport {

struct WiredWorld {
    /// Prepares the fresh folder before the load; returns the folder the
    /// program is given (the fresh folder itself, or a path inside it).
    using Prepare = std::function<std::string(const std::filesystem::path&)>;

    /// The clock stands at `start` until a test moves it.
    explicit WiredWorld(const std::string& prefix, const Prepare& prepare = {},
                        controls::DateTime start = {2024, 5, 17, 13, 45, 30})
        : dir(freshFolder(prefix)) {
        clock.set(start);
        const std::string folder = prepare ? prepare(dir) : dir.string();
        world = std::make_unique<form::World>(folder, clock, desktop);
        program::wireAll(*world);
        for (controls::Timer* t : world->form.timers())
            scheduler.attach(*t);
        scenario::windowLoad(*world);
    }
    ~WiredWorld() {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    WiredWorld(const WiredWorld&) = delete;
    WiredWorld& operator=(const WiredWorld&) = delete;

    std::filesystem::path dir;
    controls::FakeClock clock;
    controls::FakeDesktop desktop;
    controls::VirtualScheduler scheduler;
    std::unique_ptr<form::World> world;
};

}  // namespace testsupport
