// The session's time at each point of a replay, which films by: the ticks'
// recorded milliseconds, and the iterations between two ticks spread evenly
// over the time between them.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "program/player.h"
#include "program/script.h"
#include "sim/main_loop.h"
#include "tests/wired_world.h"

namespace {

program::ScriptAction ticks(long long at, long long sessionMs,
                            std::vector<program::TickEntry> entries) {
    program::ScriptAction a;
    a.verb = program::ScriptVerb::Ticks;
    a.control = std::to_string(sessionMs);
    a.at = at;
    a.sessionMs = sessionMs;
    a.ticks = std::move(entries);
    return a;
}

TEST(PlayerTime, IterationsBetweenTwoTicksSpreadOverTheTimeBetweenThem) {
    testsupport::WiredWorld w("time");
    w.world->form.Cdp[1].press();
    sim::MainLoop loop(*w.world);
    // TimZkrol ticks at iteration 2 (1000 ms), at 6 (1100 ms) and at 12 (1300 ms),
    // the last 2 iterations and 50 ms after its line's own.
    program::ScriptAction end;
    end.verb = program::ScriptVerb::End;
    end.control = "state";
    end.at = 12;
    end.text = "0123456789abcdef";
    program::Player p(
        *w.world, loop,
        {ticks(2, 1000, {{1, 0, 0}, {1, 4, 100}}), ticks(10, 1250, {{1, 2, 50}}), end});
    // After each step: the iterations run and the session's time then, the
    // last tick's and the one the film goes by.
    struct Point {
        long long iterations;
        std::optional<long long> tick;
        std::optional<long long> now;
    };
    const Point points[] = {
        {1, {}, {}},     {2, {}, {}},      {2, 1000, 1000},  {3, 1000, 1020},  {4, 1000, 1040},
        {5, 1000, 1060}, {6, 1000, 1080},  {6, 1100, 1100},  {7, 1100, 1128},  {8, 1100, 1157},
        {9, 1100, 1185}, {10, 1100, 1214}, {11, 1100, 1242}, {12, 1100, 1271}, {12, 1300, 1300},
    };
    for (const Point& at : points) {
        ASSERT_TRUE(p.step());
        SCOPED_TRACE(at.iterations);
        EXPECT_EQ(p.iterations(), at.iterations);
        EXPECT_EQ(p.sessionMs(), at.tick);
        EXPECT_EQ(p.sessionMsNow(), at.now);
    }
    // Past the last tick the time stands at it.
    p.step();
    EXPECT_EQ(p.sessionMsNow(), 1300);
}

}  // namespace
