// The run start and the preset table of the scenarios. Preset controls are set
// in the order of their columns; each runs its own handler as it is set.
#include "sim/run_start.h"

#include <algorithm>
#include <cmath>

#include "common/numbers.h"
#include "common/text_format.h"
#include "sim/event_log.h"
#include "sim/proximity_readout.h"

namespace sim {

namespace {

/// Launch settings preloaded by the scenarios with a programmed launch.
struct LaunchPreset {
    // Each field is the text or value put into one control by `applyLaunchPreset`, in the same
    // order.
    const char* codo;
    const char* zPower;
    const char* power;
    const char* angle;
    int station;
    const char* launches1;
    const char* newMass;
    const char* tenner;
    const char* dead;
    const char* planets;
    const char* text13;
    const char* trigger;
    const char* nuRate;
    bool fire2;
    const char* rate3;
    const char* trig3;
    const char* trig4;
    const char* angle2;
    const char* launches2;
};

// Used by scenario 5.
constexpr LaunchPreset kPresetA{"10", "0",    "3000",  "1600", 100,   "55",  "5000",
                                "27", "15",   "42",    "15",   "800", "200", true,
                                "1",  "8030", "13400", "5048", "55"};
// Used by scenario 6. With `fire2` false, this preset leaves `ChF2` as it was.
constexpr LaunchPreset kPresetB{"10", "0",    "2000",  "1600", 70,     "220", "50000",
                                "27", "15",   "42",    "15",   "2400", "200", false,
                                "1",  "9060", "11500", "5400", "88"};

// One row per scenario: the tag row, the selected body for `Hcelest`, the `TXmo` text, the scale
// and zoom values, and an optional launch preset.
struct ScenarioPreset {
    const char* tag;
    int focus;
    const char* separation;
    int scale;
    int zoom;
    const LaunchPreset* launch;
};

/// Scenarios 1..7; the others set nothing.
constexpr ScenarioPreset kScenarios[] = {
    {"21", 6, "5", 1, 300, nullptr},    {"21", 11, "5", 1, 500, nullptr},
    {"21", 16, "5", 1, 750, nullptr},   {"27", 4, "50", 1, 4, nullptr},
    {"21", 16, "5", 1, 750, &kPresetA}, {"21", 11, "5", 1, 1000, &kPresetB},
    {"21", 14, "500", 300, 1, nullptr},
};

// Each setter runs that control's handler as it is called, so the order of the assignments is the
// order the handlers see.
void applyLaunchPreset(form::Form& f, const LaunchPreset& p) {
    f.TXcodo.setText(p.codo);
    f.ChGlob.setChecked(true);
    f.Text10.setText(p.zPower);
    f.TXpower.setText(p.power);
    f.TXangle.setText(p.angle);
    f.ScrStation.setValue(p.station);
    f.TXfieX.setText(p.launches1);
    f.txNewMass.setText(p.newMass);
    f.CHtee.setChecked(true);
    f.TxTenner.setText(p.tenner);
    f.TXdead.setText(p.dead);
    f.TXplanets.setText(p.planets);
    f.Text13.setText(p.text13);
    f.TXtrigger.setText(p.trigger);
    f.TXnurate.setText(p.nuRate);
    f.ChesC.setChecked(true);
    f.ChSlow.setChecked(true);
    // Only ever checks the second sequence. It never unchecks it.
    if (p.fire2) f.ChF2.setChecked(true);
    f.TxRate3.setText(p.rate3);
    f.TXtrig3.setText(p.trig3);
    f.TXTrig4.setText(p.trig4);
    f.TXangL2.setText(p.angle2);
    f.txFI2.setText(p.launches2);
}

// The table is indexed by scenario - 1. Anything outside 1..7 returns early and changes nothing.
void applyScenarioPreset(form::World& world, int scenario) {
    if (scenario < 1 || scenario > 7) return;
    const ScenarioPreset& p = kScenarios[scenario - 1];
    auto& f = world.form;
    f.TxTag.setText(p.tag);
    f.Hcelest.setValue(p.focus);
    f.TXmo.setText(p.separation);
    f.ScaleScroll.setValue(p.scale);
    f.Hippo.setValue(p.zoom);
    // Scenario 4 also switches the distance unit and raises the station scroll to at least 330,
    // leaving larger values alone.
    if (scenario == 4) {
        f.Label4.setCaption("thousands km");
        if (f.ScrStation.value() < 330) f.ScrStation.setValue(330);
    }
    if (p.launch) applyLaunchPreset(f, *p.launch);
}

}  // namespace

std::string scenarioDescription(const form::World& world, int scenario) {
    switch (scenario) {
        case 1:
            return "Asteroid Ceres";
        case 2:
            return "Asteroid Psyche";
        case 3:
            return "Asteroid Lutetia";
        case 4:
            // "\r" breaks the line in the message and the log header.
            return "Earth and Moon\rThat moon has to blow.";
        case 5:
            return "Asteroid Lutetia with preset launch parameters.";
        case 6:
            return "Asteroid Psyche with preset launch parameters.";
        case 7:
            // The name is read from row 14 of the current table, not fixed text.
            return world.table.BodyName[14] + " and some rogues";
        default:
            return {};
    }
}

// Reads the boxes at call time, so `go` calls it after the presets have filled them.
std::string headerLine1(const form::World& world, const std::string& description) {
    const auto& f = world.form;
    return "Tavlen: Mars and Ceres\rAlgorithm [" + common::withLeadingBlank(world.run.Scenario) +
           " ] " + description + "\r\r" + f.TXfieX.text() +
           "=loaded to launch, celestial entities=" + f.TXplanets.text() +
           "\rlarge worlds=" + f.TxTenner.text() + "    dead=" + f.TXdead.text() +
           "    iterate@=" + f.TXcodo.text();
}

std::string headerLine2(const form::World& world) {
    const auto& f = world.form;
    return "timerate=" + f.TXspac.text() + "    angle=" + f.TXangle.text() +
           "    exakg=" + f.txNewMass.text() + "\raltitude=" + f.Text12.text() +
           "    power=" + f.TXpower.text() + "    zpow=" + f.Text10.text() + "\r";
}

void go(form::World& world) {
    auto& f = world.form;
    auto& t = world.table;
    auto& run = world.run;

    f.CHacs.setVisible(true);
    f.TXref.setVisible(true);

    // Rows 1 and 2 get fixed yellow shades.
    t.ColR[1] = 255;
    t.ColG[1] = 223;
    t.ColB[1] = 0;
    t.ColR[2] = 255;
    t.ColG[2] = 223;
    t.ColB[2] = 128;
    // One draw per row, in ascending order: the greys are part of the run's
    // reproducible sequence of draws.
    const int top = std::min<int>(run.TopIndex, physics::kMaxRow);
    for (int i = 3; i <= top; ++i) {
        const double draw = world.rng.draw();
        // Each grey lies between 30 and 79 for a draw in [0, 1). For example, a draw of 0.5 gives
        // 55.
        const float grey = static_cast<float>(std::floor(draw * 50) + 30);
        t.ColR[i] = grey;
        t.ColG[i] = grey;
        t.ColB[i] = grey;
    }

    f.Command4.setVisible(true);
    f.Command2.setVisible(false);

    run.StartClock = controls::timeText(world.clock.now());
    f.TimJonah.setEnabled(true);

    run.ContactScale = 1.0;

    // The auto clear runs only when `CHacs` is checked. `TXref` is in seconds; for example, "2.5"
    // becomes an interval of 2500 ms.
    if (f.CHacs.checked()) {
        f.Tiball.setInterval(common::toInt32(common::val(f.TXref.text()) * 1000));
        f.Tiball.setEnabled(true);
    }

    // Defaults for focus, scale and zoom, set before the scenario preset so that the preset can
    // override them.
    f.Hcelest.setValue(2);
    f.ScaleScroll.setValue(1);
    f.Hippo.setValue(500);

    const int scenario = run.Scenario;
    applyScenarioPreset(world, scenario);
    const std::string description = scenarioDescription(world, scenario);

    // Rows 17 to 20 are live only in scenario 7; every other scenario marks them dead.
    const std::int16_t rogue = scenario == 7 ? 0 : 1;
    for (int i = 17; i <= 20; ++i)
        t.Dead[i] = rogue;

    // Header 2 is taken before a frozen focus is restored; header 1 is taken after.
    const std::string h2 = headerLine2(world);
    if (f.CHfreeze.checked()) f.Hcelest.setValue(world.RetainedFocus);
    const std::string h1 = headerLine1(world, description);
    showMessage(world, "Algorithm [" + common::withLeadingBlank(scenario) + " ] " + description);
    // After the message, so that a log that cannot be written has the last word.
    rewriteLog(world, h1, h2);

    f.TimWo.setEnabled(true);
    f.TXTnomTag.setText(t.BodyName[tagRow(world)]);

    // These must come last. `runStarts` and `runGeneration` tell the sampler and the driver that a
    // new run exists, and zeroing the counts starts its totals afresh.
    world.running = true;
    ++world.runGeneration;
    ++world.runStarts;
    world.counts = {};
}

}  // namespace sim
