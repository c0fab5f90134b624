// The World: everything the running program shares, alive from the window's
// load to the end: the body table and run state, the generator, the controls,
// the shared lists and the module-level values of every subsystem.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "common/random.h"
#include "controls/clock.h"
#include "controls/desktop.h"
#include "form/event_log_state.h"
#include "form/focus_state.h"
#include "form/form.h"
#include "form/launch_state.h"
#include "form/nova_state.h"
#include "form/pause_state.h"
#include "form/run_counts.h"
#include "form/strip_state.h"
#include "physics/body_table.h"
#include "physics/run_state.h"

namespace form {

struct World {
    /// `folder` holds events.txt and tallyho.txt.
    World(std::string folder, controls::Clock& clock, controls::Desktop& desktop)
        : folder(std::move(folder)), clock(clock), desktop(desktop) {}
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    physics::BodyTable table;
    physics::RunState run;
    common::Random rng;
    Form form;

    std::string folder;
    /// Whether tallyho.txt in `folder` is read and written; a fresh batch
    /// run starts as in an empty folder and leaves none.
    bool keepsParameterFile = true;
    /// Names F12's picture in `folder` when set (batch mode names it by
    /// virtual time); otherwise it is named by the time of day.
    std::function<std::string()> screenshotPath;
    controls::Clock& clock;
    controls::Desktop& desktop;

    /// Bodies created since the scenario was built: "name  row" entries.
    std::array<std::string, physics::kRows> NewObjects{};
    std::int16_t NewObjectCount = 0;

    /// Census counts of the size classes, slots 0..20 (1..8 used).
    std::array<std::int16_t, 21> ClassCounts{};

    // Start panel, start-up timer and scenario builder.
    std::int16_t SeedValue = 0;
    std::int16_t StartCounter = 0;
    double AttractPhase = 0;
    double PiValue = 0;
    std::int16_t RetainedFocus = 0;
    controls::DateTime ScenarioStamp{};
    std::int32_t ParameterField6 = 0;  ///< carried through the parameter file unchanged

    // Name tables, filled by every scenario build.
    std::array<std::string, 11> VowelSyllables{};
    std::array<std::string, 27> ConsonantSyllables{};
    std::array<std::string, 100> PlanetPrefixes{};
    std::array<std::string, 100> PlanetSuffixes{};
    std::array<std::string, 100> LetterTable{};

    // Views: focus view, wide view, planet strip.
    FocusState focusView;
    StripState strip;
    NovaState nova;

    /// Launch direction of the launch pad.
    LaunchState launch;

    /// Counts the runs started; a main loop whose run is no longer current stops.
    std::uint64_t runGeneration = 0;
    /// Counts the runs begun in this program, by "Go" or by a saved run
    /// opened; not saved with a run. A recording of the window starts afresh
    /// at each.
    std::uint64_t runStarts = 0;
    /// True while a run is current (from the first "Go" on).
    bool running = false;

    PauseState pause;
    EventLogState eventLog;
    RunCounts counts;
};

}  // namespace form
