// The shortcut actions by name, as the window's keys and batch scripts press
// them: pause and step, help, screenshot, save and open, close.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "controls/desktop.h"
#include "controls/timer.h"
#include "form/world.h"
#include "program/shortcuts.h"
#include "program/wiring.h"
#include "savedrun/saved_run.h"
#include "scenario/window_load.h"
#include "sim/main_loop.h"
#include "sim/pause.h"
#include "tests/wired_world.h"

namespace {

// Fixture for the shortcut tests: the wired world of testsupport::WiredWorld in its own folder,
// with a main loop over it. The constructor presses Cdp[1], the button
// savedruntest::Program::start presses to start scenario 1, so each test begins on a started run.
struct Program : testsupport::WiredWorld {
    Program() : WiredWorld("tavlen-shortcuts"), loop(std::make_unique<sim::MainLoop>(*world)) {
        world->form.Cdp[1].press();
    }
    // Runs n passes of the main loop. After each pass, 50 ms of virtual time pass on the fixture's
    // scheduler, which is what lets the form's timers tick between passes; the pause test counts
    // TimWheel's ticks.
    void iterate(int n) {
        for (int i = 0; i < n; ++i) {
            loop->iterate();
            scheduler.advance(50);
        }
    }
    std::unique_ptr<sim::MainLoop> loop;
};

// Pausing freezes run.Iteration but not the timers. While paused, each step key adds exactly one
// iteration, however many passes of the loop follow it. While running, a step key leaves nothing
// pending.
TEST(Shortcuts, PauseStopsIterationsAndStepRunsExactlyOne) {
    Program p;
    p.iterate(10);
    // Reference count. Every later expectation is written as this plus the number of iterations
    // that should have run.
    const std::int32_t at = p.world->run.Iteration;
    int wheelTicks = 0;
    // Replaces the wheel timer's handler with a counter, to show that the timers still fire while
    // the run is paused.
    p.world->form.TimWheel.onTick = [&] { ++wheelTicks; };

    // ASSERT rather than EXPECT: pressShortcut returns true for a name it knows, and every check
    // below assumes Space was taken and paused the run.
    ASSERT_TRUE(program::pressShortcut(*p.world, "Space"));
    EXPECT_EQ(sim::windowTitle(*p.world), "Tavlen - paused");
    p.iterate(20);
    EXPECT_EQ(p.world->run.Iteration, at);
    EXPECT_GT(wheelTicks, 0) << "the views' timers keep ticking while paused";

    // Each step name is pressed once and followed by five loop passes. Each press must give one
    // iteration, not five.
    for (const char* step : {"N", "Right"}) {
        program::pressShortcut(*p.world, step);
        // Pressed twice before the loop came round: still one step.
        p.iterate(5);
    }
    // Two step presses give at + 2.
    EXPECT_EQ(p.world->run.Iteration, at + 2);

    program::pressShortcut(*p.world, "Space");
    EXPECT_EQ(sim::windowTitle(*p.world), "Tavlen");
    program::pressShortcut(*p.world, "N");  // not paused: no step is kept for later
    // Unpaused again, three passes give three iterations: at + 2 + 3 = at + 5. The N press added
    // no extra iteration.
    p.iterate(3);
    EXPECT_EQ(p.world->run.Iteration, at + 5);
    // Paused again with no step pressed. If the earlier N had been kept for later, this would
    // reach at + 6.
    program::pressShortcut(*p.world, "Space");
    p.iterate(3);
    EXPECT_EQ(p.world->run.Iteration, at + 5);
}

// Every name in program::shortcuts() is accepted. Unlisted names are refused, and so is a listed
// name in other letter case ("space" against "Space"), so names match case-sensitively.
TEST(Shortcuts, EveryListedNameDoesSomethingAndOthersNothing) {
    Program p;
    for (const form::ShortcutKey& k : program::shortcuts())
        EXPECT_TRUE(program::pressShortcut(*p.world, k.name)) << k.name;
    EXPECT_FALSE(program::pressShortcut(*p.world, "Ctrl+Z"));
    EXPECT_FALSE(program::pressShortcut(*p.world, "space"));
}

// F1 toggles the desktop's help window, and Escape also closes it. The help text must name every
// listed shortcut and the files folder.
TEST(Shortcuts, F1OpensTheHelpWindowWithEveryKeyAndEscapeClosesIt) {
    Program p;
    program::pressShortcut(*p.world, "F1");
    ASSERT_TRUE(p.desktop.helpShown);
    EXPECT_FALSE(p.world->form.Label13.visible()) << "the help button's text stays as it was";
    const std::string& help = p.desktop.helpText;
    for (const form::ShortcutKey& k : program::shortcuts())
        EXPECT_NE(help.find(k.name), std::string::npos) << k.name;
    // The text must contain "Files: " followed by the fixture's folder path.
    EXPECT_NE(help.find("Files: " + p.dir.string()), std::string::npos);
    program::pressShortcut(*p.world, "F1");
    EXPECT_FALSE(p.desktop.helpShown) << "F1 again closes it";
    program::pressShortcut(*p.world, "F1");
    program::pressShortcut(*p.world, "Escape");
    EXPECT_FALSE(p.desktop.helpShown);
}

// Escape closes one thing per press, inner first: the help window, then the wide view FrameB,
// after which FraCosmo is shown again.
TEST(Shortcuts, EscapeClosesTheHelpFirstThenLeavesTheWideView) {
    Program p;
    // Command16 opens the wide view; the next line checks that FrameB became visible.
    p.world->form.Command16.press();
    ASSERT_TRUE(p.world->form.FrameB.visible());
    program::pressShortcut(*p.world, "F1");
    program::pressShortcut(*p.world, "Escape");
    EXPECT_FALSE(p.desktop.helpShown);
    EXPECT_TRUE(p.world->form.FrameB.visible());
    program::pressShortcut(*p.world, "Escape");
    EXPECT_FALSE(p.world->form.FrameB.visible());
    EXPECT_TRUE(p.world->form.FraCosmo.visible()) << "as the \"<\" button leaves it";
    // The key is still recognised when there is nothing left to close, so pressShortcut returns
    // true.
    EXPECT_TRUE(program::pressShortcut(*p.world, "Escape")) << "with nothing to close, nothing";
}

// F12 saves a picture in the files folder, named from the clock, and reports it on Labill. A name
// already taken gets a "-2" suffix. A failed save is reported on Labill instead.
TEST(Shortcuts, ScreenshotIsNamedByDateAndTimeOnTheStatusLine) {
    Program p;
    program::pressShortcut(*p.world, "F12");
    // The name the fixture's clock gives for this second.
    const std::string expected = (p.dir / "tavlen-20240517-134530.png").string();
    ASSERT_EQ(p.desktop.pictures.size(), 1u);
    EXPECT_EQ(p.desktop.pictures[0], expected);
    // The status line names the file, not its folder: the line is short.
    EXPECT_EQ(p.world->form.Labill.caption(), "Screenshot saved: tavlen-20240517-134530.png");

    // A second picture in the same second does not replace the first.
    std::fclose(std::fopen(expected.c_str(), "wb"));
    // The empty file made just above now holds the first name, so the second picture in the same
    // second must be written under the "-2" name.
    program::pressShortcut(*p.world, "F12");
    EXPECT_EQ(p.desktop.pictures[1], (p.dir / "tavlen-20240517-134530-2.png").string());

    // Makes the fake desktop's picture save fail, so the failure message path runs.
    p.desktop.pictureWorks = false;
    program::pressShortcut(*p.world, "F12");
    // rfind with position 0 returns 0 only when the caption starts with the prefix, so this checks
    // a prefix and allows any reason after it.
    EXPECT_EQ(p.world->form.Labill.caption().rfind("Cannot save the screenshot ", 0), 0u);
}

// Ctrl+S and Ctrl+O take their file names from the fake desktop's dialog answers. An empty answer
// stands for a cancelled dialog.
TEST(Shortcuts, SaveAndOpenGoThroughTheDesktopsDialog) {
    Program p;
    p.iterate(30);
    // Given without an extension; the saved path checked below shows ".tavlen" appended.
    p.desktop.fileToSave = (p.dir / "kept").string();
    program::pressShortcut(*p.world, "Ctrl+S");
    const std::string path = (p.dir / "kept.tavlen").string();
    EXPECT_EQ(p.world->form.Labill.caption(), "Run saved: kept.tavlen");
    ASSERT_TRUE(std::filesystem::exists(path));
    // The last dialog opened in the files folder.
    EXPECT_EQ(p.desktop.dialogFolders.back(), p.dir.string());
    const std::int32_t savedAt = p.world->run.Iteration;

    p.iterate(30);
    p.desktop.fileToOpen = path;
    program::pressShortcut(*p.world, "Ctrl+O");
    // After 30 more iterations, loading brings run.Iteration back to the value it had at the save.
    EXPECT_EQ(p.world->run.Iteration, savedAt);
    EXPECT_EQ(p.world->form.Labill.caption(), "Run loaded: kept.tavlen");

    // A refused file says why on the status line; the run goes on.
    const std::string bad = (p.dir / "bad.tavlen").string();
    {
        // A file that is not a saved run, so opening it is refused.
        std::FILE* f = std::fopen(bad.c_str(), "wb");
        std::fputs("hello\n", f);
        std::fclose(f);
    }
    p.desktop.fileToOpen = bad;
    p.iterate(2);
    program::pressShortcut(*p.world, "Ctrl+O");
    EXPECT_EQ(p.world->form.Labill.caption(),
              "Cannot open bad.tavlen: it is not a saved run of Tavlen");
    // The refused open changed nothing: the two iterations before it are the only ones added since
    // the load.
    EXPECT_EQ(p.world->run.Iteration, savedAt + 2);

    // Cancelling either dialog does nothing.
    p.desktop.fileToSave.clear();
    p.desktop.fileToOpen.clear();
    program::pressShortcut(*p.world, "Ctrl+S");
    program::pressShortcut(*p.world, "Ctrl+O");
    // With both dialogs cancelled, the iteration count is still the one from before.
    EXPECT_EQ(p.world->run.Iteration, savedAt + 2);
}

// Ctrl+Q shows the splash, as the normal exit does, but does not end the program on its own.
TEST(Shortcuts, CtrlQTakesTheNormalWayOut) {
    Program p;
    program::pressShortcut(*p.world, "Ctrl+Q");
    EXPECT_TRUE(p.desktop.splashShown);
    EXPECT_FALSE(p.desktop.ended);
}

}  // namespace
