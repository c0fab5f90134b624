// A World in a fresh folder on a fake clock and desktop, with the start panel,
// time-rate, parameter and scenario controls connected as the program
// connects them ("Go" only counts its presses here).
#pragma once

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "program/wiring.h"
#include "controls/clock.h"
#include "controls/desktop.h"
#include "form/world.h"
#include "scenario/parameter_file.h"
#include "scenario/parameter_reset.h"
#include "scenario/quick_selections.h"
#include "scenario/scenario_builder.h"
#include "scenario/start_panel.h"
#include "scenario/window_load.h"
#include "tests/test_folder.h"

namespace scenariotest {

using testsupport::readFile;

inline void writeFile(const std::filesystem::path& p, const std::string& content) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << content;
}

struct ScenarioWorld {
    explicit ScenarioWorld(bool load = true) : dir(testsupport::freshFolder("tavlen-scenario")) {
        clock.set({2024, 5, 17, 13, 45, 30});
        world = std::make_unique<form::World>(dir.string(), clock, desktop);
        wire();
        if (load) scenario::windowLoad(*world);
    }
    ~ScenarioWorld() {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }

    /// The scenario controls as the program wires them; "Go" only counts its
    /// presses, so these tests see the build alone.
    void wire() {
        program::wireScenario(*world);
        world->form.Command2.onClick = [this] { ++goPresses; };
    }

    /// The user typing into a box and leaving it.
    static void enter(form::TextBox& box, const std::string& text) {
        box.type(text);
        box.leave();
    }

    std::filesystem::path parameterFile() const { return dir / "tallyho.txt"; }

    std::filesystem::path dir;
    controls::FakeClock clock;
    controls::FakeDesktop desktop;
    std::unique_ptr<form::World> world;
    int goPresses = 0;
};

}  // namespace scenariotest
