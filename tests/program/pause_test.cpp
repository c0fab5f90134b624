// A paused run on the wired program and the virtual scheduler: the auto clear
// and the run clock hold and go on from where they were, the timers that only
// draw go on, and a scenario started while paused shows its bodies.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "program/shortcuts.h"
#include "sim/main_loop.h"
#include "sim/pause.h"
#include "tests/wired_world.h"

namespace {

struct PausedProgram : testsupport::WiredWorld {
    PausedProgram() : WiredWorld("tavlen-pause"), loop(std::make_unique<sim::MainLoop>(*world)) {}
    form::Form& f() { return world->form; }
    /// Iterations with `ms` of virtual time (and of the clock) after each.
    void run(int iterations, int ms) {
        for (int i = 0; i < iterations; ++i) {
            loop->iterate();
            wait(ms);
        }
    }
    /// Time passing with no iteration; the clock keeps up with the timers.
    void wait(std::int64_t ms) {
        for (std::int64_t left = ms; left > 0; left -= 100) {
            const std::int64_t now = std::min<std::int64_t>(left, 100);
            scheduler.advance(now);
            passedMs += now;
            clock.advanceSeconds(static_cast<long>(passedMs / 1000));
            passedMs %= 1000;
        }
    }
    std::int64_t passedMs = 0;
    std::unique_ptr<sim::MainLoop> loop;
};

TEST(Pause, AutoClearAndRunClockHoldAndGoOnFromWhereTheyWere) {
    PausedProgram p;
    p.f().Cdp[1].press();
    p.run(40, 100);  // four seconds of the seven-second auto clear
    ASSERT_TRUE(p.f().Tiball.running());
    ASSERT_EQ(p.f().Tiball.intervalMs(), 7000);
    const int clears = p.f().surface.clearCount();

    program::pressShortcut(*p.world, "Space");
    const std::int64_t left = p.f().Tiball.remainingMs();
    const auto seconds = p.world->run.ElapsedSeconds;
    const std::string shown = p.f().TXeye.text();
    const std::vector<std::uint32_t> picture = p.f().surface.pixels();
    const auto fade = p.world->focusView.StationFade;
    ASSERT_GE(seconds, 3);

    p.run(10, 2000);  // twenty seconds: no iteration, and nothing changes the picture
    EXPECT_EQ(p.f().surface.clearCount(), clears);
    EXPECT_TRUE(p.f().surface.pixels() == picture);
    EXPECT_EQ(p.world->run.ElapsedSeconds, seconds);
    EXPECT_EQ(p.f().TXeye.text(), shown);
    EXPECT_NE(p.world->focusView.StationFade, fade) << "the focus view goes on drawing";

    program::pressShortcut(*p.world, "Space");
    EXPECT_EQ(p.f().Tiball.remainingMs(), left) << "the countdown goes on where it stopped";
    p.wait(left - 1);
    EXPECT_EQ(p.f().surface.clearCount(), clears);
    p.wait(1);
    EXPECT_EQ(p.f().surface.clearCount(), clears + 1);
    EXPECT_LE(p.world->run.ElapsedSeconds - seconds, 4) << "counts on from " << seconds;
    EXPECT_GE(p.world->run.ElapsedSeconds - seconds, 2);
}

TEST(Pause, AnAutoClearRestartedWhilePausedHoldsFromItsStart) {
    PausedProgram p;
    p.f().Cdp[1].press();
    p.run(20, 100);
    program::pressShortcut(*p.world, "Space");
    p.f().CHacs.click();  // off and on again: the countdown restarts
    p.f().CHacs.click();
    p.wait(9000);
    program::pressShortcut(*p.world, "Space");
    EXPECT_EQ(p.f().Tiball.remainingMs(), 7000);
}

TEST(Pause, TheRunClockHoldsAcrossMidnight) {
    PausedProgram p;
    p.clock.set({2024, 5, 17, 23, 59, 40});
    p.f().Cdp[1].press();
    p.run(10, 1000);
    const auto seconds = p.world->run.ElapsedSeconds;
    ASSERT_GE(seconds, 9);
    program::pressShortcut(*p.world, "Space");
    p.wait(45000);  // into the next day
    EXPECT_EQ(p.world->run.ElapsedSeconds, seconds);
    program::pressShortcut(*p.world, "Space");
    p.wait(3000);
    EXPECT_EQ(p.world->run.ElapsedSeconds, seconds + 3);
}

TEST(Pause, AScenarioStartedWhilePausedShowsItsBodiesAndWaits) {
    PausedProgram p;
    program::pressShortcut(*p.world, "Space");
    EXPECT_EQ(sim::pauseMark(*p.world), "PAUSED");
    p.f().Cdp[1].press();
    EXPECT_TRUE(p.world->running);
    EXPECT_EQ(sim::pauseMark(*p.world), "PAUSED");
    // The Sun at its starting point (0, -1152) in the main view at scale 5.
    const common::Rgb sun = p.f().surface.pixelAt(7680 / 15, 4608 / 15);
    EXPECT_EQ(sun, (common::Rgb{255, 223, 128}));
    const auto built = p.world->run.Iteration;
    p.run(20, 500);
    EXPECT_EQ(p.world->run.Iteration, built);
    EXPECT_EQ(p.world->run.ElapsedSeconds, 0);
    program::pressShortcut(*p.world, "Space");
    EXPECT_EQ(sim::pauseMark(*p.world), "");
    p.run(5, 500);
    EXPECT_EQ(p.world->run.Iteration, built + 5);
}

}  // namespace
