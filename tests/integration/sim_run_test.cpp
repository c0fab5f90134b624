// A whole run with every control wired: a scenario button starts it, the
// driver iterates the main loop and lets the timers run between iterations,
// and a scenario pressed mid-run replaces it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "form/world.h"
#include "sim/main_loop.h"
#include "tests/test_folder.h"
#include "tests/wired_world.h"

namespace {

// Each iteration is followed by 5 ms of scheduler time, so the timers fire between main loop
// iterations.
struct Driven {
    void run(int iterations) {
        for (int k = 0; k < iterations; ++k) {
            loop.iterate();
            wired.scheduler.advance(5);
        }
    }
    // The file is read again on every call, so each call sees everything logged so far.
    std::string log() const { return testsupport::readFile(wired.dir / "events.txt"); }
    testsupport::WiredWorld wired{"tavlen-sim-run", {}, {2024, 5, 17, 23, 59, 50}};
    // Members are built in declaration order, so wired must stay first: world and loop are both
    // taken from it.
    form::World* world = wired.world.get();
    sim::MainLoop loop{*world};
};

TEST(SimRun, ScenarioRunsWithReadoutViewsAndLog) {
    Driven d;
    auto& w = *d.world;
    auto& f = w.form;
    // Before any scenario button is pressed, iterating must leave Iteration at 0.
    d.run(3);  // no run yet: nothing moves
    EXPECT_EQ(w.run.Iteration, 0);
    f.Cdp[1].click();
    ASSERT_TRUE(w.running);
    EXPECT_EQ(f.Labill.caption(), "Algorithm [ 1 ] Asteroid Ceres");
    // The log opens with the title line and then the scenario caption, with lines separated by
    // carriage returns only.
    EXPECT_EQ(d.log().rfind("Tavlen: Mars and Ceres\rAlgorithm [ 1 ] Asteroid Ceres\r\r", 0), 0u);
    EXPECT_EQ(w.run.Focus, 6);
    const double x = w.table.PosX[6];
    const auto drawn = f.surface.revision();

    // After 120 driven iterations, the focus body 6 has moved and the read-outs have filled in.
    // The tag box names row 21, and LaPlan matches LiveCount.
    d.run(120);
    EXPECT_NE(w.table.PosX[6], x);
    EXPECT_GT(f.surface.revision(), drawn);
    EXPECT_EQ(f.TXTnomTag.text(), w.table.BodyName[21]);
    EXPECT_NE(f.TXau.text(), "-");  // the read-out ran
    EXPECT_EQ(f.LaPlan.caption(), std::to_string(w.run.LiveCount));
    EXPECT_GT(w.run.LiveCount, 20);
    EXPECT_EQ(f.TxTag.toolTip(),
              "Distance between " + w.table.BodyName[6] + " and " + w.table.BodyName[21]);
}

// Pressing scenario 4 over a running scenario 1 bumps the generation and changes the Label4 units
// at the click. run.Scenario only shows 4 after the next iteration.
TEST(SimRun, AScenarioPressedDuringARunReplacesIt) {
    Driven d;
    auto& w = *d.world;
    w.form.Cdp[1].click();
    d.run(50);
    const auto generation = w.runGeneration;
    w.form.Cdp[4].click();
    EXPECT_EQ(w.runGeneration, generation + 1);
    EXPECT_EQ(w.form.Label4.caption(), "thousands km");
    d.run(1);
    EXPECT_EQ(w.run.Scenario, 4);
    // The log is started again for the new run, so scenario 1's Ceres text no longer appears
    // anywhere in it.
    EXPECT_EQ(d.log().find("Asteroid Ceres"), std::string::npos);
    EXPECT_NE(d.log().find("Earth and Moon\rThat moon has to blow."), std::string::npos);
}

// Text typed into TxTenner only reaches AttractorTop at the next iteration, and empty text gives
// 0.
TEST(SimRun, AttractorsTypedMidRunTakeEffectNextIteration) {
    Driven d;
    auto& w = *d.world;
    w.form.Cdp[2].click();
    d.run(2);
    w.form.TxTenner.type("5");
    d.run(1);
    EXPECT_EQ(w.run.AttractorTop, 5);
    w.form.TxTenner.type("");
    d.run(1);
    EXPECT_EQ(w.run.AttractorTop, 0);
}

}  // namespace
