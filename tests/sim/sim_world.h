// A World on a fake clock and desktop with a fresh folder of its own, the
// simulation core's handlers wired, and a recorder for the labels printed.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "controls/canvas.h"
#include "controls/clock.h"
#include "controls/desktop.h"
#include "form/world.h"
#include "sim/proximity_readout.h"
#include "sim/run_start.h"
#include "tests/live_body.h"
#include "tests/test_folder.h"

namespace simtest {

struct SimWorld {
    // Each SimWorld gets its own fresh folder, which the destructor deletes. The fake clock is set
    // before the World is built, and the time stamp in the log header comes from this clock.
    SimWorld() : dir(testsupport::freshFolder("tavlen-sim")) {
        clock.set({2024, 5, 17, 13, 45, 30});
        world = std::make_unique<form::World>(dir.string(), clock, desktop);
        auto& f = world->form;
        f.surface.setPainter(&painter);
        f.surface.font = {"Georgia", 12, false};
        // Only these handlers are wired. Command6 just counts presses, and Command12 records the
        // iteration of each launch for the schedules tests to compare.
        f.Command2.onClick = [this] { sim::go(*world); };
        f.TxTag.onChange = [this] { sim::tagChanged(*world); };
        f.Label4.onClick = [this] { sim::distanceUnitClicked(*world); };
        f.Lashh.onClick = [this] { sim::gapUnitClicked(*world); };
        f.Command6.onClick = [this] { ++censusPresses; };
        f.Command12.onClick = [this] { launches.push_back(world->run.Iteration); };
        // Every row starts dead; tests make the rows they need live through body().
        world->table.Dead.fill(1);
        auto& run = world->run;
        // These run defaults are what the tests expect: MainScale 5 is the default scale in the
        // view tests, and Focus 2 selects row 2.
        run.MainScale = 5;
        run.MarkerPeriod = 120;
        run.Focus = 2;
        run.TimeStep = 10;
        run.GravExponent = 2;
        run.ContactScale = 1;
        run.LaunchCount = 1;
        run.MinSurfaceGap = 6e9;
        // Recording on every picture and on the main surface lets tests read back the plots that
        // were drawn.
        for (auto* p : f.pictures())
            p->canvas.setRecording(true);
        f.surface.setRecording(true);
    }
    ~SimWorld() {
        std::error_code ec;
        // The error_code form of remove_all does not throw, so a failed cleanup cannot throw out
        // of the destructor.
        std::filesystem::remove_all(dir, ec);
    }

    /// Makes row i a live body.
    void body(int i, std::string name, double mass, double x, double y, double z = 0) {
        testsupport::makeLiveBody(*world, i, std::move(name), mass, x, y, z);
    }

    // log returns events.txt byte for byte, so the \r and \r\n sequences stay exactly as the tests
    // compare them.
    std::string log() const { return testsupport::readFile(dir / "events.txt"); }

    std::filesystem::path dir;
    controls::FakeClock clock;
    controls::FakeDesktop desktop;
    controls::RecordingPainter painter;
    std::unique_ptr<form::World> world;
    int censusPresses = 0;
    std::vector<std::int32_t> launches;
};

}  // namespace simtest
