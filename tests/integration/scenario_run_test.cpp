// Scenario buttons with the whole program wired: the window load, a press of
// each button starting a run, and the quick selections moving the focus.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "program/wiring.h"
#include "controls/clock.h"
#include "controls/desktop.h"
#include "form/world.h"
#include "scenario/window_load.h"
#include "tests/test_folder.h"

namespace {

struct WiredWorld {
    WiredWorld() : dir(testsupport::freshFolder("tavlen-scenario-run")) {
        clock.set({2024, 5, 17, 13, 45, 30});
        world = std::make_unique<form::World>(dir.string(), clock, desktop);
        program::wireAll(*world);
        scenario::windowLoad(*world);
    }
    ~WiredWorld() {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    std::filesystem::path dir;
    controls::FakeClock clock;
    controls::FakeDesktop desktop;
    std::unique_ptr<form::World> world;
};

TEST(ScenarioRun, EveryScenarioButtonStartsANewRun) {
    WiredWorld s;
    form::World& w = *s.world;
    EXPECT_TRUE(std::filesystem::exists(s.dir / "tallyho.txt"));
    for (int k = 1; k <= 7; ++k) {
        const auto before = w.runGeneration;
        w.form.Cdp[static_cast<std::size_t>(k)].click();
        EXPECT_TRUE(w.running) << k;
        EXPECT_EQ(w.runGeneration, before + 1) << k;
        EXPECT_EQ(w.run.Scenario, k);
        EXPECT_EQ(w.form.Labill.caption().rfind("Algorithm [ " + std::to_string(k) + " ]", 0), 0u)
            << w.form.Labill.caption();
        EXPECT_EQ(w.run.TopIndex, 42);
        EXPECT_EQ(w.table.Dead[17], k == 7 ? 0 : 1);
    }
}

TEST(ScenarioRun, QuickSelectionsMoveTheFocusAndTag) {
    WiredWorld s;
    form::World& w = *s.world;
    w.form.Cdp[1].click();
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
        WiredWorld first;
        first.world->form.TXplanets.type("120");
        first.world->form.TXplanets.leave();
        first.world->form.CHtee.setChecked(true);
        first.world->form.CDsave.click();
        dir = first.dir;
        WiredWorld second;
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
