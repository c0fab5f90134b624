// "Go": the presets of each scenario, the rogue rows, the log header and the
// status line, and the start of a new run.
#include "sim/run_start.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "sim/event_log.h"
#include "sim_world.h"

namespace {

using simtest::SimWorld;

// Started makes rows 2 through 42 live bodies named W<i> with mass 1e-8 and x equal to the row,
// and renames two rows to names the status line and the selection read back. The scenario number
// is stored before any test presses Go.
struct Started : SimWorld {
    explicit Started(int scenario) {
        for (int i = 2; i <= 42; ++i) {
            std::string name = "W";
            name += std::to_string(i);
            body(i, std::move(name), 1e-8, i, 0);
        }
        world->table.BodyName[14] = "Iapetus";
        world->table.BodyName[21] = "Mimas";
        world->run.Scenario = static_cast<std::int16_t>(scenario);
    }
    // go presses Command2, which SimWorld wires to sim::go, so each test starts the run the way a
    // click on the button does.
    void go() { world->form.Command2.press(); }
};

// Each case pairs a scenario with the Dead value expected for rows 17..20 after Go: only scenario
// 7 brings them to 0, while 1, 4, 9 and 0 leave them at 1. Rows 16 and 21 are checked as live
// neighbours in every case.
TEST(RunStart, RogueRowsLiveOnlyInScenarioSeven) {
    const std::pair<int, std::int16_t> cases[] = {{7, 0}, {1, 1}, {4, 1}, {9, 1}, {0, 1}};
    for (const auto& [scenario, dead] : cases) {
        Started w(scenario);
        w.go();
        for (int i = 17; i <= 20; ++i)
            EXPECT_EQ(w.world->table.Dead[i], dead) << scenario;
        EXPECT_EQ(w.world->table.Dead[16], 0);
        EXPECT_EQ(w.world->table.Dead[21], 0);
    }
}

TEST(RunStart, StatusLineNamesTheScenario) {
    // Scenario 4's status runs on after a carriage return. Scenario 9 gets only the prefix, with
    // nothing after the bracket.
    const std::pair<int, const char*> cases[] = {
        {1, "Algorithm [ 1 ] Asteroid Ceres"},
        {4, "Algorithm [ 4 ] Earth and Moon\rThat moon has to blow."},
        {7, "Algorithm [ 7 ] Iapetus and some rogues"},
        {9, "Algorithm [ 9 ] "},
    };
    for (const auto& [scenario, status] : cases) {
        Started w(scenario);
        w.go();
        EXPECT_EQ(w.world->form.Labill.caption(), status);
    }
}

TEST(RunStart, LogHoldsExactlyTheHeaderOfTheNewRun) {
    Started w(1);
    // The line appended here belongs to the previous run and must not survive Go. The expected log
    // holds only the new header, with its \r separators and \r\n line ends exactly as written,
    // followed by the clock's time stamp.
    sim::appendPlainLine(*w.world, "from the last run");
    w.go();
    EXPECT_EQ(w.log(),
              "Tavlen: Mars and Ceres\rAlgorithm [ 1 ] Asteroid Ceres\r\r"
              "2=loaded to launch, celestial entities=42\r"
              "large worlds=27    dead=15    iterate@=100\r\n"
              "timerate=100    angle=4242    exakg=500\r"
              "altitude=100    power=100    zpow=0\r\r\n"
              "13:45:30      2024-05-17\r\n");
}

TEST(RunStart, LaunchPresetsAreInTheHeaderAndTheBoxes) {
    Started w(5);
    w.go();
    const auto& f = w.world->form;
    const std::string header =
        "Tavlen: Mars and Ceres\rAlgorithm [ 5 ] Asteroid Lutetia with preset launch "
        "parameters.\r\r55=loaded to launch, celestial entities=42\r"
        "large worlds=27    dead=15    iterate@=10\r\n"
        "timerate=100    angle=1600    exakg=5000\r"
        "altitude=100    power=3000    zpow=0\r\r\n";
    // Only the header's prefix is compared, because the time stamp line follows it.
    EXPECT_EQ(w.log().substr(0, header.size()), header);
    EXPECT_TRUE(f.ChF2.checked());
    EXPECT_TRUE(f.CHtee.checked() && f.ChesC.checked() && f.ChSlow.checked());
    EXPECT_EQ(f.Text13.text(), "15");
    EXPECT_EQ(f.TXTrig4.text(), "13400");
    EXPECT_EQ(f.ScrStation.value(), 100);
    EXPECT_EQ(f.Hippo.value(), 750);
    EXPECT_EQ(f.Hcelest.value(), 16);

    // Scenario 6 presets differ from scenario 5: ChF2 stays unchecked, and txFI2 and the station
    // take their own values.
    Started b(6);
    b.go();
    EXPECT_FALSE(b.world->form.ChF2.checked());
    EXPECT_EQ(b.world->form.txFI2.text(), "88");
    EXPECT_EQ(b.world->form.ScrStation.value(), 70);
}

TEST(RunStart, PresetControlsAreSetInTableOrder) {
    Started w(6);
    auto& f = w.world->form;
    std::vector<std::string> order;
    // record gives each control a handler that appends that control's name, so order lists every
    // change event in the sequence it fired.
    const auto record = [&order](auto& control) {
        return [&order, &control] { order.push_back(control.name()); };
    };
    f.TxTag.onChange = record(f.TxTag);
    f.Hcelest.onChange = record(f.Hcelest);
    f.TXmo.onChange = record(f.TXmo);
    f.ScaleScroll.onChange = record(f.ScaleScroll);
    f.Hippo.onChange = record(f.Hippo);
    f.TXcodo.onChange = record(f.TXcodo);
    f.ScrStation.onChange = record(f.ScrStation);
    f.CHtee.onClick = record(f.CHtee);
    f.TxTenner.onChange = record(f.TxTenner);
    f.txFI2.onChange = record(f.txFI2);
    // These controls are moved off their starting values first, so that Go's reset and preset
    // produce change events for them. order is then cleared so that only Go's events are counted.
    f.Hcelest.setValue(40);
    f.ScaleScroll.setValue(7);
    f.TxTag.setText("5");
    f.TxTenner.setText("30");
    order.clear();
    w.go();
    // Go first selects the Sun and resets the views, then applies the preset.
    const std::vector<std::string> expected = {"Hcelest",    "ScaleScroll", "Hippo",    "TxTag",
                                               "Hcelest",    "TXmo",        "Hippo",    "TXcodo",
                                               "ScrStation", "CHtee",       "TxTenner", "txFI2"};
    // Hcelest and Hippo each appear twice, once in the reset and once in the preset.
    EXPECT_EQ(order, expected);
}

TEST(RunStart, EarthAndMoonSwitchesUnitsAndRaisesTheStation) {
    // One case starts below 330 and one above it: 100 is raised to 330, while 500 is left as it
    // is.
    for (const auto& [before, after] : {std::pair{100, 330}, std::pair{500, 500}}) {
        Started w(4);
        w.world->form.ScrStation.setValue(before);
        w.go();
        EXPECT_EQ(w.world->form.Label4.caption(), "thousands km");
        EXPECT_EQ(w.world->form.ScrStation.value(), after);
        EXPECT_EQ(w.world->form.TxTag.text(), "27");
        EXPECT_EQ(w.world->form.TXmo.text(), "50");
    }
}

TEST(RunStart, GoStartsTheClockTimersAndANewRun) {
    Started w(2);
    auto& f = w.world->form;
    // The generator's state is saved before Go so that Go's draws can be replayed on a second
    // Random started from the same state.
    const std::uint32_t before = w.world->rng.state();
    w.go();
    const auto& run = w.world->run;
    EXPECT_TRUE(w.world->running);
    // runGeneration is 0 before the first Go; the second Go at the end must bring it to 2.
    EXPECT_EQ(w.world->runGeneration, 1u);
    EXPECT_EQ(run.StartClock, "13:45:30");
    EXPECT_EQ(run.ContactScale, 1.0);
    EXPECT_TRUE(f.TimJonah.enabled() && f.TimWo.enabled() && f.Tiball.enabled());
    EXPECT_EQ(f.Tiball.intervalMs(), 5000);
    EXPECT_TRUE(f.CHacs.visible() && f.TXref.visible() && f.Command4.visible());
    EXPECT_FALSE(f.Command2.visible());
    EXPECT_EQ(f.TXTnomTag.text(), "Mimas");
    // One draw per row 3..TopIndex, each a grey of 30..79.
    common::Random expected;
    expected.setState(before);
    for (int i = 3; i <= 42; ++i)
        expected.draw();
    // Reaching exactly the replayed state means Go made forty draws and no others.
    EXPECT_EQ(w.world->rng.state(), expected.state());
    const auto& t = w.world->table;
    for (int i = 3; i <= 42; ++i) {
        // Each grey must be a whole number from 30 to 79, with red, green and blue equal.
        EXPECT_TRUE(t.ColR[i] >= 30 && t.ColR[i] <= 79 && t.ColR[i] == std::floor(t.ColR[i]));
        EXPECT_TRUE(t.ColR[i] == t.ColG[i] && t.ColG[i] == t.ColB[i]);
    }
    // Rows 1 and 2 lie outside the grey pass: row 2's blue is 128 and row 1's is 0.
    EXPECT_EQ(t.ColB[2], 128);
    EXPECT_EQ(t.ColB[1], 0);
    w.go();
    EXPECT_EQ(w.world->runGeneration, 2u);
}

TEST(RunStart, RetainKeepsTheSelectionAfterThePreset) {
    Started w(1);
    auto& f = w.world->form;
    // With CHfreeze checked and RetainedFocus 9, Hcelest takes 2 from the reset, then 6 from the
    // preset, and the retained 9 is restored last.
    f.CHfreeze.setChecked(true);
    w.world->RetainedFocus = 9;
    std::vector<int> seen;
    f.Hcelest.onChange = [&] { seen.push_back(f.Hcelest.value()); };
    w.go();
    EXPECT_EQ(seen, (std::vector<int>{2, 6, 9}));
}

}  // namespace
