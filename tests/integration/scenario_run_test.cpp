// Scenario buttons with the whole program wired: the window load, a press of
// each button starting a run, and the quick selections moving the focus.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "form/world.h"
#include "tests/wired_world.h"

namespace {

// Presses all seven scenario buttons on one world in turn, so each press must start a fresh run
// over the previous one: runGeneration rises by exactly one per press, and every scenario sets
// TopIndex to 42.
TEST(ScenarioRun, EveryScenarioButtonStartsANewRun) {
    testsupport::WiredWorld s("tavlen-scenario-run");
    form::World& w = *s.world;
    // The window load alone must leave tallyho.txt in the test folder, before any button is
    // pressed.
    EXPECT_TRUE(std::filesystem::exists(s.dir / "tallyho.txt"));
    for (int k = 1; k <= 7; ++k) {
        const auto before = w.runGeneration;
        w.form.Cdp[static_cast<std::size_t>(k)].click();
        EXPECT_TRUE(w.running) << k;
        EXPECT_EQ(w.runGeneration, before + 1) << k;
        EXPECT_EQ(w.run.Scenario, k);
        // rfind with position 0 only matches at the start, so this checks the caption's prefix and
        // lets the rest vary by scenario.
        EXPECT_EQ(w.form.Labill.caption().rfind("Algorithm [ " + std::to_string(k) + " ]", 0), 0u)
            << w.form.Labill.caption();
        EXPECT_EQ(w.run.TopIndex, 42);
        // Row 17 must be dead after scenarios 1 to 6 and alive after scenario 7.
        EXPECT_EQ(w.table.Dead[17], k == 7 ? 0 : 1);
    }
}

TEST(ScenarioRun, QuickSelectionsMoveTheFocusAndTag) {
    testsupport::WiredWorld s("tavlen-scenario-run");
    form::World& w = *s.world;
    w.form.Cdp[1].click();
    // Two presses of CmdMars[2] swap focus and tag: 21 and 6 after the first, 6 and 21 after the
    // second.
    w.form.CmdMars[2].click();
    EXPECT_EQ(w.run.Focus, 21);
    EXPECT_EQ(w.form.TxTag.text(), "6");
    w.form.CmdMars[2].click();
    EXPECT_EQ(w.run.Focus, 6);
    EXPECT_EQ(w.form.TxTag.text(), "21");
    w.form.CmdMars[1].click();
    EXPECT_EQ(w.run.Focus, 4);
    EXPECT_EQ(w.form.Labill.caption(), "Earth-Moon system selected");
}

TEST(ScenarioRun, SavedParametersComeBackAtTheNextStart) {
    std::filesystem::path dir;
    {
        // Parameters saved by CDsave in one folder must come back when Command8 runs in a second
        // folder holding a copy of tallyho.txt; the 120 then reaches TopIndex when scenario 3
        // starts.
        testsupport::WiredWorld first("tavlen-scenario-run");
        first.world->form.TXplanets.type("120");
        first.world->form.TXplanets.leave();
        first.world->form.CHtee.setChecked(true);
        first.world->form.CDsave.click();
        dir = first.dir;
        testsupport::WiredWorld second("tavlen-scenario-run");
        std::filesystem::copy_file(dir / "tallyho.txt", second.dir / "tallyho.txt",
                                   std::filesystem::copy_options::overwrite_existing);
        second.world->form.Command8.click();
        EXPECT_EQ(second.world->form.TXplanets.text(), "120");
        EXPECT_TRUE(second.world->form.CHtee.checked());
        second.world->form.Cdp[3].click();
        EXPECT_EQ(second.world->run.TopIndex, 120);
    }
}

}  // namespace
