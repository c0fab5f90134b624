// Batch scripts: reading them (every kind of error names its file and line),
// performing their actions between iterations, and whole scripted runs of
// the built program, which give the same table every time.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

#include "batch/batch_dump.h"
#include "batch/batch_script.h"
#include "program/wiring.h"
#include "controls/clock.h"
#include "controls/desktop.h"
#include "controls/timer.h"
#include "form/world.h"
#include "tests/qt_test_support.h"
#include "tests/run_program.h"
#include "scenario/window_load.h"
#include "sim/main_loop.h"

namespace {

using testsupport::readFile;

void writeFile(const std::filesystem::path& p, const std::string& text) {
    std::ofstream(p, std::ios::binary) << text;
}

using apptest::runProgram;

/// A World wired as the program wires it, loaded, with its timers on a
/// virtual scheduler; `threads` share the gravity pass.
struct ScriptedWorld {
    explicit ScriptedWorld(int threads) {
        clock.set({2024, 5, 17, 13, 45, 30});
        world = std::make_unique<form::World>(dir.str(), clock, desktop);
        program::wireAll(*world);
        loop = std::make_unique<sim::MainLoop>(*world, threads);
        scenario::windowLoad(*world);
        for (controls::Timer* t : world->form.timers())
            scheduler.attach(*t);
    }
    void set(controls::TextBox& box, const std::string& text) {
        box.type(text);
        box.leave();
    }
    /// Presses scenario k and runs the script over `iterations` iterations.
    void run(int k, const std::string& script, long long iterations, long long ms) {
        batch::ScriptRead read = batch::readScript(script, "test.script", iterations, world->form);
        ASSERT_EQ(read.error, "");
        world->form.Cdp[std::size_t(k)].press();
        batch::ScriptRunner runner(*world, std::move(read.actions));
        batch::runScripted(*loop, scheduler, runner, iterations, ms);
    }
    std::string table() const { return batch::tableCsv(world->table, world->run.TopIndex); }

    apptest::TempFolder dir;
    controls::FakeClock clock;
    controls::FakeDesktop desktop;
    controls::VirtualScheduler scheduler;
    std::unique_ptr<form::World> world;
    std::unique_ptr<sim::MainLoop> loop;
};

class ScriptRead : public ::testing::Test {
  protected:
    batch::ScriptRead read(const std::string& text, long long iterations = 100) {
        return batch::readScript(text, "run.script", iterations, form);
    }
    form::Form form;
};

TEST_F(ScriptRead, EachKindOfErrorNamesFileAndLine) {
    const std::pair<const char*, const char*> cases[] = {
        {"0 click", "run.script:1: too few fields: AT VERB CONTROL[=TEXT]"},
        {"0 click Command11 now",
         "run.script:1: too many fields before \"=\": AT VERB CONTROL[=TEXT]"},
        {"1.5 click Command11", "run.script:1: AT must be a whole number, not 1.5"},
        {"x click Command11", "run.script:1: AT must be a whole number, not x"},
        {"-1 click Command11", "run.script:1: AT -1 is negative"},
        {"101 click Command11", "run.script:1: AT 101 is above --iterations 100"},
        {"99999999999999999999 click Command11",
         "run.script:1: AT 99999999999999999999 is above --iterations 100"},
        {"0 press Command11", "run.script:1: unknown verb press"},
        {"0 click Command99", "run.script:1: unknown control Command99"},
        {"0 click OpExIm(3)", "run.script:1: unknown control OpExIm(3)"},
        {"0 scroll TXmo=3", "run.script:1: TXmo does not take scroll"},
        {"0 click FraMoon", "run.script:1: FraMoon does not take click"},
        {"0 dblclick Command11", "run.script:1: Command11 does not take dblclick"},
        {"0 set Command11=1", "run.script:1: Command11 does not take set"},
        {"0 scroll Hcelest=2.5", "run.script:1: scroll value 2.5 is not a whole number"},
        {"0 scroll Hcelest=", "run.script:1: scroll value  is not a whole number"},
        {"0 scroll Hcelest=0", "run.script:1: scroll value 0 is outside Hcelest's range 1..9999"},
        {"0 scroll Hcelest=10000",
         "run.script:1: scroll value 10000 is outside Hcelest's range 1..9999"},
        {"0 set TXmo", "run.script:1: set needs TXmo=TEXT"},
        {"0 click Command11=1", "run.script:1: click takes no \"=TEXT\""},
        {"0 set ChGlob=yes", "run.script:1: the check box ChGlob takes 0 or 1, not yes"},
        {"0 key F5", "run.script:1: unknown key F5"},
    };
    for (const auto& [text, error] : cases) {
        const batch::ScriptRead r = read(text);
        EXPECT_EQ(r.error, error) << text;
        EXPECT_TRUE(r.actions.empty()) << text;
    }
}

TEST_F(ScriptRead, TheFirstBadLineStopsTheRead) {
    const batch::ScriptRead r =
        read("# a nova\n\n  0 click Command11\n\t# note\n7 click Nothing\n8 bad\n");
    EXPECT_EQ(r.error, "run.script:5: unknown control Nothing");
}

TEST_F(ScriptRead, UnreadableFileIsLineZero) {
    apptest::TempFolder dir;
    const std::string missing = dir.str() + "/none.script";
    EXPECT_EQ(batch::readScriptFile(missing, 10, form).error, missing + ":0: cannot read the file");
    EXPECT_EQ(batch::readScriptFile(dir.str(), 10, form).error,
              dir.str() + ":0: cannot read the file");
}

TEST_F(ScriptRead, ActionsInOrderOfAtTiesInFileOrder) {
    const batch::ScriptRead r = read(
        "5 click Command11\r\n"
        "0 set TXmo=  a b = c  \n"
        "5 scroll Hcelest=21\n"
        "0 click OpExIm(0)\n"
        "100 dblclick Text13\n"
        "3 set ChGlob=0");
    ASSERT_EQ(r.error, "");
    ASSERT_EQ(r.actions.size(), 6u);
    const std::pair<int, const char*> order[] = {{2, "TXmo"},      {4, "OpExIm(0)"}, {6, "ChGlob"},
                                                 {1, "Command11"}, {3, "Hcelest"},   {5, "Text13"}};
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(r.actions[i].line, order[i].first) << i;
        EXPECT_EQ(r.actions[i].control, order[i].second) << i;
    }
    EXPECT_EQ(r.actions[0].text, "  a b = c");
    EXPECT_EQ(r.actions[4].scrollValue, 21);
    EXPECT_EQ(r.actions[4].verb, batch::ScriptVerb::Scroll);
}

TEST(ScriptRun, ActionsHappenAfterTheirIterationAndItsTimers) {
    ScriptedWorld s(1);
    s.set(s.world->form.TXbanana, "3");
    s.set(s.world->form.TXgap, "10");
    const std::string script =
        "0 scroll Hcelest=21\n"
        "0 click Command10\n"
        "2 set TXmo=77\n"
        "6 click Command6\n";
    s.run(1, script, 6, 5);
    auto& w = *s.world;
    EXPECT_EQ(w.run.Iteration, 7);  // 1 at the build, then 6
    EXPECT_EQ(w.nova.NovaSeparation, 77);
    // Ticks at 10, 20, 30 ms (iterations 2, 4, 6): three novas, the end at 40 ms not yet.
    EXPECT_EQ(w.NewObjectCount, 3);
    EXPECT_TRUE(w.form.TimAfrica.enabled());
}

TEST(ScriptRun, AScriptedMultipleNovaOfSevenEndsOnTheDominantPlanet) {
    ScriptedWorld s(1);
    const std::string script =
        "# Mars, seven novas 100 ms apart\n"
        "0 scroll Hcelest=21\n"
        "0 set TXgap=100\n"
        "0 set TXmo=3000\n"
        "0 click OpExIm(1)\n"
        "0 click Command10\n";
    s.run(1, script, 40, 25);
    auto& w = *s.world;
    EXPECT_EQ(w.NewObjectCount, 7);
    EXPECT_FALSE(w.form.TimAfrica.enabled());
    const int dominant = w.nova.DominantPlanet;
    ASSERT_GE(dominant, 3);
    EXPECT_EQ(w.NewObjects[1].rfind(w.table.BodyName[dominant] + "  ", 0), 0u);
    EXPECT_EQ(w.run.Focus, dominant);
    EXPECT_EQ(
        w.form.Labill.caption().rfind("Dominant planet " + std::to_string(dominant) + "\r", 0), 0u);
    EXPECT_EQ(w.form.LabWorld.caption(), w.table.BodyName[dominant]);
    // The first offspring carries the most of the parent's mass.
    for (int k = 2; k <= 7; ++k) {
        const std::string entry = w.NewObjects[std::size_t(k)];
        const int row = std::stoi(entry.substr(entry.rfind(' ') + 1));
        EXPECT_LT(w.table.Mass[row], w.table.Mass[dominant]) << entry;
    }
}

TEST(ScriptRun, ANovaRunGivesOneTableWithOneOrTwoThreads) {
    const std::string script =
        "0 scroll Hcelest=21\n"
        "0 click OpExIm(2)\n"
        "0 click Command11\n"
        "4 click OpExIm(0)\n"
        "4 click Command11\n"
        "9 scroll Hcelest=5\n"
        "9 click Command11\n";
    auto table = [&](int threads) {
        ScriptedWorld s(threads);
        s.set(s.world->form.TXplanets, "3000");  // enough bodies for the second thread to share
        s.run(1, script, 15, 3);
        EXPECT_EQ(s.world->NewObjectCount, 3);
        EXPECT_GT(s.world->run.LiveCount, 2000);
        return s.table();
    };
    const std::string one = table(1);
    EXPECT_EQ(one, table(2));
    EXPECT_EQ(one, table(2));
}

TEST(ScriptBatch, SameArgumentsAndScriptGiveTheSameTable) {
    apptest::TempFolder a, b;
    auto run = [](const apptest::TempFolder& dir) {
        writeFile(dir.path() / "nova.script",
                  "0 scroll Hcelest=21\n0 click Command11\n5 click OpExIm(0)\n5 click Command11\n");
        const std::string args =
            "--batch --scenario 1 --iterations 30 --ms-per-iteration 5 --dir '" + dir.str() +
            "' --script '" + dir.str() + "/nova.script' --dump-table '" + dir.str() + "/t.csv'";
        EXPECT_EQ(runProgram(args, dir), 0) << readFile(dir.path() / "err.txt");
        return readFile(dir.path() / "t.csv");
    };
    const std::string first = run(a);
    EXPECT_EQ(first, run(b));
    EXPECT_NE(readFile(a.path() / "events.txt").find("Explode Mars"), std::string::npos);
}

TEST(ScriptBatch, ABadScriptStopsTheRunBeforeItStarts) {
    apptest::TempFolder dir;
    writeFile(dir.path() / "bad.script", "0 click Command11\n40 click Command11\n");
    const std::string common = "--batch --scenario 1 --iterations 30 --dir '" + dir.str() + "'";
    const std::string cases[] = {
        common + " --script '" + dir.str() + "/bad.script'",
        common + " --script '" + dir.str() + "/missing.script'",
    };
    const std::string errors[] = {
        dir.str() + "/bad.script:2: AT 40 is above --iterations 30\n",
        dir.str() + "/missing.script:0: cannot read the file\n",
    };
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(runProgram(cases[i], dir), 2) << cases[i];
        EXPECT_EQ(readFile(dir.path() / "err.txt"), errors[i]);
        EXPECT_FALSE(std::filesystem::exists(dir.path() / "tallyho.txt"));
    }
}

}  // namespace
