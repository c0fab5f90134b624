// The window's timers on Qt's timers: the wait a timer starts with, its
// period from the second tick on, a shortened first wait (a paused auto
// clear resumed, a loaded run's phase) and ticks held while a dialog is open.
// The test never runs the event loop: it fires each QTimer itself, so no
// tick depends on how fast the machine is.
#include "desktop/qt_scheduler.h"

#include <gtest/gtest.h>

#include <QMetaObject>
#include <QTimer>
#include <string>
#include <vector>

#include "sim/pause.h"
#include "tests/qt_test_support.h"
#include "tests/wired_world.h"

namespace {

// The timers these tests make alone go on this list, which nothing reads.
controls::PartList schedulerParts;

struct Scheduled : ::testing::Test {
    Scheduled() { apptest::application(); }
    /// The QTimer that drives `timer`.
    QTimer* qtOf(const controls::Timer& timer) {
        return scheduler.findChild<QTimer*>(QString::fromStdString(timer.name()));
    }
    /// Fires the QTimer of `timer` as the event loop would when it falls due.
    void fire(const controls::Timer& timer) {
        QTimer* q = qtOf(timer);
        ASSERT_NE(q, nullptr);
        ASSERT_TRUE(QMetaObject::invokeMethod(q, "timeout", Qt::DirectConnection));
    }
    static void run(controls::Timer& t, int intervalMs) {
        t.setInterval(intervalMs);
        t.setEnabled(true);
    }
    desktop::QtScheduler scheduler;
};

TEST_F(Scheduled, ATimerWaitsItsIntervalAndTicksOnceAFiring) {
    controls::Timer t(schedulerParts, "Tiball");
    t.setInterval(700);
    int ticks = 0;
    t.onTick = [&] { ++ticks; };
    scheduler.attach(t);
    scheduler.attach(t);  // attached once, one QTimer
    ASSERT_EQ(scheduler.findChildren<QTimer*>().size(), 1);
    QTimer* q = qtOf(t);
    ASSERT_NE(q, nullptr);
    EXPECT_EQ(q->timerType(), Qt::PreciseTimer) << "a coarse timer would drift by 5 %";
    EXPECT_FALSE(q->isActive()) << "a disabled timer does not count";
    EXPECT_EQ(t.remainingMs(), 700) << "a timer that does not count waits its whole interval";

    t.setEnabled(true);
    EXPECT_TRUE(q->isActive());
    EXPECT_EQ(q->interval(), 700);
    EXPECT_FALSE(q->isSingleShot());
    const std::int64_t left = t.remainingMs();
    EXPECT_GE(left, 0);
    EXPECT_LE(left, 700);

    for (int n = 1; n <= 3; ++n) {
        fire(t);
        EXPECT_EQ(ticks, n);
        EXPECT_EQ(q->interval(), 700);
        EXPECT_TRUE(q->isActive());
    }
    t.setInterval(250);
    EXPECT_EQ(q->interval(), 250) << "a new interval restarts the count";
    t.setInterval(0);
    EXPECT_FALSE(q->isActive()) << "an interval of 0 never ticks";
    EXPECT_EQ(t.remainingMs(), 0);
    t.setInterval(250);
    t.setEnabled(false);
    EXPECT_FALSE(q->isActive());
    EXPECT_EQ(ticks, 3);
}

TEST_F(Scheduled, AShortenedFirstWaitIsFollowedByTheWholeInterval) {
    controls::Timer t(schedulerParts, "TimZkrol");
    run(t, 100);
    int ticks = 0;
    t.onTick = [&] { ++ticks; };
    scheduler.attach(t);
    QTimer* q = qtOf(t);
    ASSERT_NE(q, nullptr);

    t.setRemainingMs(30);
    EXPECT_TRUE(q->isActive());
    EXPECT_EQ(q->interval(), 30);
    EXPECT_LE(t.remainingMs(), 30) << "the remaining wait is the shortened one";
    fire(t);
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(q->interval(), 100) << "from the second tick on the timer keeps its interval";
    EXPECT_TRUE(q->isActive());
    fire(t);
    EXPECT_EQ(ticks, 2);
    EXPECT_EQ(q->interval(), 100);
}

TEST_F(Scheduled, AWaitIsKeptWithinZeroAndTheInterval) {
    controls::Timer t(schedulerParts, "Tr");
    run(t, 100);
    scheduler.attach(t);
    QTimer* q = qtOf(t);
    ASSERT_NE(q, nullptr);
    const struct {
        std::int64_t asked;
        int wait;
    } cases[] = {{-1, 0}, {0, 0}, {1, 1}, {99, 99}, {100, 100}, {101, 100}, {1LL << 40, 100}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.asked);
        t.setRemainingMs(c.asked);
        EXPECT_TRUE(q->isActive());
        EXPECT_EQ(q->interval(), c.wait);
    }
    // A timer that does not run is not started by a remaining wait.
    t.setEnabled(false);
    t.setRemainingMs(40);
    EXPECT_FALSE(q->isActive());
    EXPECT_EQ(t.remainingMs(), 100);
}

TEST_F(Scheduled, TicksWhileHeldAreDroppedAndEachOtherIsHeardFirst) {
    controls::Timer a(schedulerParts, "TimStrip");
    controls::Timer b(schedulerParts, "Tiball");
    run(a, 50);
    run(b, 80);
    std::vector<std::string> heard;
    a.onTick = [&] { heard.push_back("tick TimStrip"); };
    b.onTick = [&] { heard.push_back("tick Tiball"); };
    bool held = false;
    scheduler.held = [&] { return held; };
    // The program's one place for ticks hears each and runs it.
    scheduler.tick = [&](controls::Timer& t) {
        heard.push_back("heard " + t.name());
        t.tick();
    };
    scheduler.attach(a);
    scheduler.attach(b);
    fire(b);
    held = true;
    fire(a);
    fire(b);
    held = false;
    fire(a);
    EXPECT_EQ(heard, (std::vector<std::string>{"heard Tiball", "tick Tiball", "heard TimStrip",
                                               "tick TimStrip"}));
    // A dropped tick keeps the period all the same.
    b.setRemainingMs(10);
    held = true;
    fire(b);
    EXPECT_EQ(qtOf(b)->interval(), 80);
}

TEST(QtSchedulerPause, TheAutoClearResumesWithTheWaitLeftAtThePauseThenItsPeriod) {
    apptest::application();
    // Made first, gone last: the World's timer keeps its host to the end.
    desktop::QtScheduler scheduler;
    testsupport::WiredWorld w("tavlen-qt-scheduler");
    form::World& world = *w.world;
    controls::Timer& autoClear = world.form.Tiball;
    w.world->form.Cdp[1].press();
    ASSERT_TRUE(autoClear.running());
    ASSERT_EQ(autoClear.intervalMs(), 7000);
    scheduler.attach(autoClear);
    QTimer* q = scheduler.findChild<QTimer*>("Tiball");
    ASSERT_NE(q, nullptr);
    autoClear.setRemainingMs(2500);  // as if 4.5 of the 7 seconds had passed

    sim::togglePause(world);
    ASSERT_TRUE(world.pause.paused);
    const std::int64_t left = world.pause.autoClearLeftMs;
    EXPECT_GE(left, 0);
    EXPECT_LE(left, 2500);
    sim::togglePause(world);
    ASSERT_FALSE(world.pause.paused);
    EXPECT_TRUE(q->isActive());
    EXPECT_EQ(q->interval(), left) << "the countdown goes on where the pause held it";

    const int clears = world.form.surface.clearCount();
    ASSERT_TRUE(QMetaObject::invokeMethod(q, "timeout", Qt::DirectConnection));
    EXPECT_EQ(world.form.surface.clearCount(), clears + 1);
    EXPECT_EQ(q->interval(), 7000) << "then the auto clear keeps its period";
}

}  // namespace
