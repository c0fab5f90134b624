// Scenario 5 launches its craft by itself: the firing sequence presses
// "Launch !" every 10 iterations from Lutetia and completes after 55 craft.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "form/world.h"
#include "sim/main_loop.h"
#include "tests/test_folder.h"
#include "tests/wired_world.h"

namespace {

struct PresetRun {
    void run(int iterations) {
        for (int k = 0; k < iterations; ++k) {
            loop.iterate();
            wired.scheduler.advance(20);
        }
    }
    std::string log() const { return testsupport::readFile(wired.dir / "events.txt"); }

    testsupport::WiredWorld wired{"tavlen-launch-run"};
    form::World& w = *wired.world;
    sim::MainLoop loop{w, 1};
};

std::size_t count(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

// As preset the thrust points inward ("Thrust" is ticked at start): every
// craft falls back onto Lutetia and leaves a craft crater there, and its row
// is free again for the next one.
TEST(LaunchRun, ScenarioFiveBombardsLutetiaAndCompletesTheSequence) {
    PresetRun r;
    auto& t = r.w.table;
    r.w.form.Cdp[5].click();
    ASSERT_EQ(r.w.run.Focus, 16);
    const std::string lutetia = t.BodyName[16];

    r.run(545);
    EXPECT_EQ(count(r.log(), ", launched from " + lutetia + " -> 5000 x10^18kg"), 54u);
    EXPECT_TRUE(r.w.form.CHtee.checked());
    r.run(10);
    const std::string log = r.log();
    EXPECT_EQ(count(log, "New a- "), 55u);
    EXPECT_NE(log.find("New a- 1-Thunder 28, launched from " + lutetia), std::string::npos);
    EXPECT_NE(log.find("New a- 55-Thunder 28, launched from " + lutetia), std::string::npos);
    EXPECT_NE(log.find("a- 54-Thunder impacts " + lutetia), std::string::npos);
    EXPECT_NE(log.find("\r\nLaunch sequence 55 complete: 550\r\n"), std::string::npos);
    EXPECT_EQ(r.w.form.CHtee.caption(), "fin");
    EXPECT_GE(t.Impacts[16], 54);
    EXPECT_EQ(t.CraterSize[t.Impacts[16]][16], 11);  // the mark of a craft
}

// With the thrust turned outward the craft fly off until the spare rows of
// the table (28..42) are used up.
TEST(LaunchRun, OutwardCraftOfScenarioFiveFly) {
    PresetRun r;
    auto& t = r.w.table;
    r.w.form.ChTH.click();
    r.w.form.Cdp[5].click();

    r.run(200);
    for (int i = 28; i <= 42; ++i) {
        const std::string prefix = "a- " + std::to_string(i - 27) + "-";
        EXPECT_EQ(t.BodyName[i].rfind(prefix, 0), 0u) << t.BodyName[i];
        EXPECT_EQ(t.Dead[i], 0) << t.BodyName[i];
        EXPECT_EQ(t.BodyKind[i], 11);
        EXPECT_EQ(t.CraftClass[i], 11);
        EXPECT_DOUBLE_EQ(t.Mass[i], 5000e-18);
    }
    EXPECT_EQ(count(r.log(), "New a- "), 15u);
    EXPECT_EQ(r.w.form.Labill.caption(), "Whew, Tobb, we have a problem. No spare craft.");
}

}  // namespace
