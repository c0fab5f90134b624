// The run clock against a fake wall clock: midnights, long runs and the
// counters shown beside the seconds.
#include "focus/run_clock.h"

#include <gtest/gtest.h>

#include "controls/desktop.h"

namespace focus {
namespace {

using controls::DateTime;

// Each fixture wires TimJonah's tick to runClockTick and puts the timer on a virtual scheduler, so
// time passes only when a test advances it.
class RunClock : public ::testing::Test {
  protected:
    RunClock() {
        w.form.TimJonah.onTick = [this] { runClockTick(w); };
        scheduler.attach(w.form.TimJonah);
    }

    /// A run whose scenario was built and started at `start`; the clock then shows `now`.
    void runFrom(DateTime start, DateTime now) {
        // Both the stamp and its "HH:MM:SS" text are set, because the elapsed count needs a
        // readable start time as well as the date.
        w.ScenarioStamp = start;
        w.run.StartClock = controls::timeText(start);
        w.form.TimJonah.setEnabled(true);
        clock.set(now);
        // 120 ms is one TimJonah interval: in TicksOnlyOnceEnabled nothing is shown after 119 ms
        // and the count appears at 120.
        scheduler.advance(120);
    }

    controls::FakeClock clock;
    controls::FakeDesktop desktop;
    // The world is given clock and desktop, so it must stay declared after them; members are built
    // in declaration order.
    form::World w{"/tmp/tavlen-clock", clock, desktop};
    controls::VirtualScheduler scheduler;
};

// The cases cross a midnight (23:59:50 to 00:00:10 is 20), run for 25 hours (90000), cross a year
// end, and cross the 2024 leap day: 28 February to 1 March is two days, 172800.
TEST_F(RunClock, SecondsSinceTheStart) {
    const struct {
        DateTime start;
        DateTime now;
        const char* seconds;
    } cases[] = {
        {{2024, 5, 1, 10, 0, 0}, {2024, 5, 1, 10, 0, 0}, "0"},
        {{2024, 5, 1, 10, 0, 0}, {2024, 5, 1, 10, 1, 5}, "65"},
        {{2024, 5, 1, 23, 59, 50}, {2024, 5, 2, 0, 0, 10}, "20"},
        {{2024, 5, 1, 10, 0, 0}, {2024, 5, 2, 11, 0, 0}, "90000"},
        {{2024, 12, 31, 23, 0, 0}, {2025, 1, 1, 1, 0, 0}, "7200"},
        {{2024, 2, 28, 12, 0, 0}, {2024, 3, 1, 12, 0, 0}, "172800"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seconds);
        runFrom(c.start, c.now);
        EXPECT_EQ(w.form.TXeye.text(), c.seconds);
        EXPECT_EQ(std::to_string(w.run.ElapsedSeconds), c.seconds);
    }
}

TEST_F(RunClock, ShowsTheOrbitCounters) {
    w.run.OrbitCount = 3;
    w.run.OrbitPeriod = 1234.99;
    runFrom({2024, 5, 1, 10, 0, 0}, {2024, 5, 1, 10, 0, 1});
    EXPECT_EQ(w.form.Labzoo.caption(), "3");
    // 1234.99 is shown as 1234, so the period's fraction is cut off, not rounded.
    EXPECT_EQ(w.form.Labzi.caption(), "1234");
}

TEST_F(RunClock, TicksOnlyOnceEnabled) {
    clock.set({2024, 5, 1, 10, 0, 30});
    w.run.StartClock = "10:00:00";
    w.ScenarioStamp = {2024, 5, 1, 10, 0, 0};
    // A full second passes while the timer is still disabled, and no text appears.
    scheduler.advance(1000);
    EXPECT_EQ(w.form.TXeye.text(), "");
    w.form.TimJonah.setEnabled(true);
    scheduler.advance(119);
    EXPECT_EQ(w.form.TXeye.text(), "");
    scheduler.advance(1);
    EXPECT_EQ(w.form.TXeye.text(), "30");
}

// In every case the elapsed count stays at 42 and is shown unchanged. "1:2:3" is also counted here
// as unreadable.
TEST_F(RunClock, UnreadableStartTimeKeepsTheCount) {
    w.run.ElapsedSeconds = 42;
    for (const char* start : {"", "garbage!", "25:00:00", "1:2:3", "10:00:0x"}) {
        SCOPED_TRACE(start);
        w.run.StartClock = start;
        w.form.TimJonah.setEnabled(true);
        scheduler.advance(120);
        EXPECT_EQ(w.form.TXeye.text(), "42");
    }
}

TEST_F(RunClock, VeryOldScenarioDateSaturates) {
    // Year 1 to year 9999 is about 3.2e11 seconds, far past the int32 maximum, so the count stops
    // at 2147483647.
    runFrom({1, 1, 1, 0, 0, 0}, {9999, 1, 1, 0, 0, 0});
    EXPECT_EQ(w.run.ElapsedSeconds, 2147483647);
}

}  // namespace
}  // namespace focus
