// Timers under the virtual scheduler: when they tick and when their countdown restarts.
#include "controls/timer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using namespace controls;

// The timerParts these tests make alone go on this list, which nothing reads.
PartList timerParts;

// Each tick is logged as the timer's name with the scheduler time at which it fired. watch
// attaches the timer and installs the logging handler, replacing any earlier onTick. The handler
// refers to both the recorder and the timer, so both must still exist while the scheduler
// advances.
struct Recorder {
    VirtualScheduler scheduler;
    std::vector<std::pair<std::string, std::int64_t>> ticks;
    void watch(Timer& t) {
        scheduler.attach(t);
        t.onTick = [this, &t] { ticks.emplace_back(t.name(), scheduler.nowMs()); };
    }
    // Only the times, for tests that watch a single timer.
    std::vector<std::int64_t> times() const {
        std::vector<std::int64_t> v;
        for (const auto& [name, ms] : ticks)
            v.push_back(ms);
        return v;
    }
};

// Setting an interval does not start a timer: without setEnabled it never runs.
TEST(Timer, DisabledTimerNeverTicks) {
    Recorder r;
    Timer t(timerParts, "TiK");
    t.setInterval(250);
    r.watch(t);
    r.scheduler.advance(10000);
    EXPECT_TRUE(r.ticks.empty());
    EXPECT_FALSE(t.running());
}

// Enabled with the default interval of zero, the timer does not run. A negative interval is stored
// as 0 and also never ticks.
TEST(Timer, IntervalZeroNeverTicks) {
    Recorder r;
    Timer t(timerParts, "TimAfrica");
    r.watch(t);
    t.setEnabled(true);
    r.scheduler.advance(10000);
    EXPECT_TRUE(r.ticks.empty());
    EXPECT_FALSE(t.running());
    t.setInterval(-5);  // negative counts as 0
    EXPECT_EQ(t.intervalMs(), 0);
    r.scheduler.advance(10000);
    EXPECT_TRUE(r.ticks.empty());
}

// Ticks fall every interval from the moment counting began. advance fires every tick due up to and
// including the new time, so 149 more ms give nothing and one more gives the fifth tick at 750.
TEST(Timer, EnabledTimerTicksEveryInterval) {
    Recorder r;
    Timer t(timerParts, "TimWheel");
    t.setInterval(150);
    t.setEnabled(true);
    r.watch(t);
    r.scheduler.advance(600);
    EXPECT_EQ(r.times(), (std::vector<std::int64_t>{150, 300, 450, 600}));
    r.scheduler.advance(149);
    EXPECT_EQ(r.ticks.size(), 4u);
    r.scheduler.advance(1);
    EXPECT_EQ(r.ticks.size(), 5u);
    EXPECT_EQ(r.scheduler.nowMs(), 750);
}

// One-millisecond steps must give the same ticks as one big advance. At 15 ms, 1000 ms holds
// floor(1000 / 15) = 66 ticks, the last at 990.
TEST(Timer, AdvanceInSmallStepsGivesTheSameTicks) {
    Recorder a;
    Recorder b;
    Timer ta(timerParts, "Tr");
    Timer tb(timerParts, "Tr");
    for (Timer* t : {&ta, &tb}) {
        t->setInterval(15);
        t->setEnabled(true);
    }
    a.watch(ta);
    b.watch(tb);
    a.scheduler.advance(1000);
    for (int i = 0; i < 1000; ++i)
        b.scheduler.advance(1);
    EXPECT_EQ(a.times(), b.times());
    EXPECT_EQ(a.ticks.size(), 66u);
}

// Enabling starts a fresh countdown from the current time rather than keeping to multiples from
// zero. Enabled at 1000, the timer ticks at 1120 and 1240. Disabled at 1250 and re-enabled at
// 1300, its next tick is at 1420.
TEST(Timer, EnablingRestartsTheCountdown) {
    Recorder r;
    Timer t(timerParts, "TimJonah");
    t.setInterval(120);
    r.watch(t);
    r.scheduler.advance(1000);  // disabled: nothing
    t.setEnabled(true);         // "Go" enables it at 1000
    r.scheduler.advance(250);
    EXPECT_EQ(r.times(), (std::vector<std::int64_t>{1120, 1240}));
    t.setEnabled(false);
    r.scheduler.advance(50);  // 1300
    t.setEnabled(true);
    r.scheduler.advance(120);
    EXPECT_EQ(r.times(), (std::vector<std::int64_t>{1120, 1240, 1420}));
}

// Enabling a timer that is already enabled keeps its countdown, so the tick stays at 250 rather
// than moving to 450.
TEST(Timer, EnablingAnEnabledTimerChangesNothing) {
    Recorder r;
    Timer t(timerParts, "Tix");
    t.setInterval(250);
    t.setEnabled(true);
    r.watch(t);
    r.scheduler.advance(200);
    t.setEnabled(true);
    r.scheduler.advance(50);
    EXPECT_EQ(r.times(), (std::vector<std::int64_t>{250}));
}

// A different interval restarts the countdown from now, but setting the same interval again does
// not. So the tick due at 800 stays there.
TEST(Timer, ChangingTheIntervalRestartsTheCountdown) {
    Recorder r;
    Timer t(timerParts, "TimZkrol");
    t.setInterval(120);
    t.setEnabled(true);
    r.watch(t);
    r.scheduler.advance(200);  // ticked at 120; next due at 240
    t.setInterval(300);        // restarts at 200: due 500
    r.scheduler.advance(400);
    EXPECT_EQ(r.times(), (std::vector<std::int64_t>{120, 500}));
    t.setInterval(300);  // the same interval: no restart
    r.scheduler.advance(200);
    EXPECT_EQ(r.times(), (std::vector<std::int64_t>{120, 500, 800}));
}

// The handler is installed here instead of through watch so that it can call setInterval. The new
// interval counts from the tick's own time, so after 120 the ticks come every 50 ms.
TEST(Timer, TickMayChangeItsOwnInterval) {
    Recorder r;
    Timer t(timerParts, "TimZkrol");
    t.setInterval(120);
    t.setEnabled(true);
    r.scheduler.attach(t);
    t.onTick = [&] {
        r.ticks.emplace_back(t.name(), r.scheduler.nowMs());
        t.setInterval(50);  // ZoomRate taking over after the first tick
    };
    r.scheduler.advance(300);
    EXPECT_EQ(r.times(), (std::vector<std::int64_t>{120, 170, 220, 270}));
}

// A timer enabled inside another timer's handler starts its countdown at that tick's time, 15, so
// it fires at 55 and 95. The timer that disabled itself fires no more during the same advance.
TEST(Timer, TickMayDisableItselfAndOthers) {
    Recorder r;
    Timer a(timerParts, "Tr");
    Timer b(timerParts, "TimWo");
    a.setInterval(15);
    a.setEnabled(true);
    b.setInterval(40);
    r.watch(a);
    r.watch(b);
    a.onTick = [&] {
        r.ticks.emplace_back("Tr", r.scheduler.nowMs());
        a.setEnabled(false);  // the first build stops the start-up timer ...
        b.setEnabled(true);   // ... and starts another one
    };
    r.scheduler.advance(100);
    EXPECT_EQ(r.ticks, (std::vector<std::pair<std::string, std::int64_t>>{
                           {"Tr", 15}, {"TimWo", 55}, {"TimWo", 95}}));
}

// Ticks due at the same moment fire in attach order. At 300 and 600 the slow timer, attached
// first, fires before the fast one.
TEST(VirtualScheduler, FiresInTimeOrderTiesInAttachOrder) {
    Recorder r;
    Timer slow(timerParts, "TimJonah");
    Timer fast(timerParts, "TimWheel");
    slow.setInterval(300);
    fast.setInterval(150);
    slow.setEnabled(true);
    fast.setEnabled(true);
    r.watch(slow);
    r.watch(fast);
    r.scheduler.advance(600);
    EXPECT_EQ(r.ticks, (std::vector<std::pair<std::string, std::int64_t>>{{"TimWheel", 150},
                                                                          {"TimJonah", 300},
                                                                          {"TimWheel", 300},
                                                                          {"TimWheel", 450},
                                                                          {"TimJonah", 600},
                                                                          {"TimWheel", 600}}));
}

// A second attach of the same timer adds no second tick per interval.
TEST(VirtualScheduler, AttachingTwiceDoesNotDoubleTheTicks) {
    Recorder r;
    Timer t(timerParts, "Tix");
    t.setInterval(250);
    t.setEnabled(true);
    r.watch(t);
    r.scheduler.attach(t);
    r.scheduler.advance(500);
    EXPECT_EQ(r.times(), (std::vector<std::int64_t>{250, 500}));
}

// An advance of zero or less fires nothing and leaves the time at 0.
TEST(VirtualScheduler, AdvanceZeroOrNegativeFiresNothing) {
    Recorder r;
    Timer t(timerParts, "Tix");
    t.setInterval(1);
    t.setEnabled(true);
    r.watch(t);
    r.scheduler.advance(0);
    r.scheduler.advance(-10);
    EXPECT_TRUE(r.ticks.empty());
    EXPECT_EQ(r.scheduler.nowMs(), 0);
}

// Calling tick directly runs the handler once and leaves the timer disabled.
TEST(Timer, TickFromCodeRunsHandlerOnly) {
    Timer t(timerParts, "TimAfrica");
    int runs = 0;
    t.onTick = [&] { ++runs; };
    t.tick();
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(t.enabled());
}

}  // namespace
