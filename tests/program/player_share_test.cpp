// The share of a replay played, which the window's progress shows: by
// iterations, or by lines for a recording of no iterations.
#include <gtest/gtest.h>

#include <vector>

#include "program/player.h"
#include "sim/main_loop.h"
#include "tests/wired_world.h"

namespace {

program::ScriptAction line(program::ScriptVerb verb, const char* control, long long at) {
    program::ScriptAction a;
    a.verb = verb;
    a.control = control;
    a.at = at;
    if (verb == program::ScriptVerb::End) a.text = "0123456789abcdef";
    return a;
}

TEST(PlayerShare, FollowsTheIterationsOrTheLinesOfARecordingOfNone) {
    using program::ScriptVerb;
    testsupport::WiredWorld w("share");
    w.world->form.Cdp[1].press();
    sim::MainLoop loop(*w.world);
    {
        program::Player p(*w.world, loop, {line(ScriptVerb::End, "state", 100)},
                          program::kRecordingFormat, 100);
        EXPECT_EQ(p.sharePlayed(), 0.0);
        for (int i = 0; i < 25; ++i)
            ASSERT_TRUE(p.step());
        EXPECT_EQ(p.iterations(), 25);
        EXPECT_EQ(p.sharePlayed(), 0.25);
    }
    // No iterations: four lines and the end, a fifth of it each.
    std::vector<program::ScriptAction> keys(4, line(ScriptVerb::Key, "Space", 0));
    keys.push_back(line(ScriptVerb::End, "state", 0));
    program::Player p(*w.world, loop, keys, program::kRecordingFormat, 0);
    EXPECT_EQ(p.sharePlayed(), 0.0);
    ASSERT_TRUE(p.step());
    ASSERT_TRUE(p.step());
    EXPECT_EQ(p.sharePlayed(), 0.4);
}

}  // namespace
