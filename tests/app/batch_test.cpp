// Batch mode from the outside: the built program run with options, as a
// script would, and the text forms of its table dump.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>

#include "app/batch.h"
#include "app/batch_dump.h"
#include "app/wiring.h"
#include "controls/clock.h"
#include "controls/desktop.h"
#include "controls/timer.h"
#include "form/world.h"
#include "qt_test_support.h"
#include "scenario/window_load.h"
#include "sim/main_loop.h"

namespace {

using testsupport::readFile;

/// Runs the program with `args`; returns its exit status.
int runProgram(const std::string& args, const apptest::TempFolder& folder) {
    const std::string command = std::string("QT_QPA_PLATFORM=offscreen '") + TAVLEN_BINARY + "' " +
                                args + " >'" + folder.str() + "/out.txt' 2>'" + folder.str() +
                                "/err.txt'";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(BatchRun, DumpsTheTableAndWritesTheEventLog) {
    apptest::TempFolder dir;
    const std::string args = "--batch --scenario 1 --iterations 50 --ms-per-iteration 1 --dir '" +
                             dir.str() + "' --dump-table '" + dir.str() + "/t.csv' --screenshot '" +
                             dir.str() + "/w.png'";
    ASSERT_EQ(runProgram(args, dir), 0) << readFile(dir.path() / "err.txt");

    std::istringstream table(readFile(dir.path() / "t.csv"));
    std::string line;
    std::getline(table, line);
    EXPECT_EQ(line, app::kDumpHeader);
    int rows = 0;
    std::string sun;
    while (std::getline(table, line)) {
        if (rows == 2) sun = line;
        ++rows;
    }
    EXPECT_EQ(rows, 43);  // rows 0..TopIndex of the default 42 bodies
    EXPECT_EQ(sun.rfind("2,Sol,0,2,", 0), 0u) << sun;

    const std::string log = readFile(dir.path() / "events.txt");
    EXPECT_EQ(log.rfind("Tavlen: Mars and Ceres\rAlgorithm [ 1 ] Asteroid Ceres", 0), 0u) << log;
    EXPECT_NE(log.find("celestial entities=42"), std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "tallyho.txt"));

    const std::string png = readFile(dir.path() / "w.png");
    ASSERT_GT(png.size(), 8u);
    EXPECT_EQ(png.substr(1, 3), "PNG");
}

TEST(BatchRun, SameArgumentsGiveTheSameTable) {
    apptest::TempFolder a, b;
    auto run = [](const apptest::TempFolder& dir) {
        const std::string args =
            "--batch --scenario 7 --set TXplanets=120 --set ChGlob=0 "
            "--iterations 300 --dir '" +
            dir.str() + "' --dump-table '" + dir.str() + "/t.csv'";
        EXPECT_EQ(runProgram(args, dir), 0) << readFile(dir.path() / "err.txt");
        return readFile(dir.path() / "t.csv");
    };
    const std::string first = run(a);
    EXPECT_EQ(first, run(b));
    EXPECT_GT(std::count(first.begin(), first.end(), '\n'), 120);
}

TEST(BatchRun, RunsExactlyTheIterationsAsked) {
    for (const int n : {0, 1, 7}) {
        SCOPED_TRACE(n);
        apptest::TempFolder dir;
        const std::string args = "--batch --scenario 1 --iterations " + std::to_string(n) +
                                 " --dir '" + dir.str() + "' --dump-table '" + dir.str() +
                                 "/t.csv'";
        ASSERT_EQ(runProgram(args, dir), 0) << readFile(dir.path() / "err.txt");

        // The same run in the wired program: built, then n iterations.
        apptest::TempFolder own;
        controls::FakeClock clock;
        controls::FakeDesktop desktop;
        controls::VirtualScheduler scheduler;
        auto world = std::make_unique<form::World>(own.str(), clock, desktop);
        app::wireAll(*world);
        sim::MainLoop loop(*world, 2);
        scenario::windowLoad(*world);
        for (controls::Timer* t : world->form.timers())
            scheduler.attach(*t);
        world->form.Cdp[1].press();
        for (int k = 0; k < n; ++k) {
            loop.iterate();
            scheduler.advance(0);
        }
        EXPECT_EQ(readFile(dir.path() / "t.csv"), app::tableCsv(world->table, world->run.TopIndex));
    }
}

TEST(BatchRun, TimeBetweenIterationsDrawsTheFocusViewTheSameWayEachRun) {
    apptest::TempFolder a, b, still;
    auto shot = [](const apptest::TempFolder& dir, int ms) {
        const std::string args = "--batch --scenario 1 --iterations 120 --ms-per-iteration " +
                                 std::to_string(ms) + " --dir '" + dir.str() + "' --screenshot '" +
                                 dir.str() + "/w.png'";
        EXPECT_EQ(runProgram(args, dir), 0) << readFile(dir.path() / "err.txt");
        return readFile(dir.path() / "w.png");
    };
    const std::string first = shot(a, 10);
    ASSERT_GT(first.size(), 8u);
    EXPECT_EQ(first, shot(b, 10));
    EXPECT_NE(first, shot(still, 0));  // no virtual time: no timer, no focus view
}

TEST(BatchRun, BadArgumentsEndWithStatusTwoAndOneLine) {
    apptest::TempFolder dir;
    const std::string d = " --dir '" + dir.str() + "'";
    const std::string cases[] = {
        "--batch" + d,
        "--batch --scenario 12" + d,
        "--batch --scenario one" + d,
        "--batch --scenario 1 --iterations -5" + d,
        "--batch --scenario 1 --colour red" + d,
        "--batch --scenario 1 --set NoSuchBox=3" + d,
        "--batch --scenario 1 --set ChGlob=yes" + d,
        "--batch --scenario 1 --set TXdead" + d,
        "--batch --scenario 1 --dir '" + dir.str() + "/missing'",
        "--colour red",
    };
    for (const std::string& args : cases) {
        EXPECT_EQ(runProgram(args, dir), 2) << args;
        const std::string err = readFile(dir.path() / "err.txt");
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << args << ": " << err;
    }
}

TEST(BatchRun, ScenarioFiveLaunchesItsCraftAndCompletesTheSequence) {
    // As preset the thrust points inward and the craft fall onto Lutetia; the
    // log shows every launch and the end of the sequence.
    apptest::TempFolder preset;
    ASSERT_EQ(runProgram("--batch --scenario 5 --iterations 560 --ms-per-iteration 20 --dir '" +
                             preset.str() + "'",
                         preset),
              0)
        << readFile(preset.path() / "err.txt");
    const std::string log = readFile(preset.path() / "events.txt");
    std::size_t launches = 0;
    for (std::size_t at = log.find("New a- "); at != std::string::npos;
         at = log.find("New a- ", at + 1))
        ++launches;
    EXPECT_EQ(launches, 55u);
    EXPECT_NE(log.find("New a- 1-Thunder 28, launched from Lutetia -> 5000 x10^18kg\r\n"),
              std::string::npos)
        << log;
    EXPECT_NE(log.find("\r\nLaunch sequence 55 complete: 550\r\n"), std::string::npos);

    // Turned outward, the craft fly: after 200 iterations rows 28..42 hold them.
    apptest::TempFolder outward;
    ASSERT_EQ(runProgram("--batch --scenario 5 --set ChTH=0 --iterations 200 "
                         "--ms-per-iteration 20 --dir '" +
                             outward.str() + "' --dump-table '" + outward.str() + "/t.csv'",
                         outward),
              0)
        << readFile(outward.path() / "err.txt");
    std::istringstream table(readFile(outward.path() / "t.csv"));
    std::string line;
    int craft = 0;
    while (std::getline(table, line)) {
        if (line.find(",a- ") == std::string::npos) continue;
        ++craft;
        const std::string row = std::to_string(27 + craft);
        EXPECT_EQ(line.rfind(row + ",a- " + std::to_string(craft) + "-Thunder,0,11,11,1,", 0), 0u)
            << line;
    }
    EXPECT_EQ(craft, 15);
}

TEST(BatchRun, EveryTextBoxCanBeSetLockedOnesToo) {
    apptest::TempFolder dir;
    const std::string d = " --dir '" + dir.str() + "'";
    EXPECT_EQ(runProgram("--batch --scenario 1 --set Text3=5 --set TXdead=150" + d, dir), 0);
}

TEST(BatchDump, NumbersInTheShortestTextThatReadsBack) {
    const std::pair<double, const char*> cases[] = {
        {0.0, "0"},      {-0.0, "0"},      {42.0, "42"},
        {-3.0, "-3"},    {0.1, "0.1"},     {1e20, "1e+20"},
        {1e-8, "1e-08"}, {127.5, "127.5"}, {double(0.8f), "0.800000011920929"},
    };
    for (const auto& [x, text] : cases)
        EXPECT_EQ(app::csvNumber(x), text) << x;
}

TEST(BatchDump, NamesQuotedOnlyWhenNeeded) {
    const std::pair<const char*, const char*> cases[] = {
        {"Ceres", "Ceres"},
        {"Thunder 1", "Thunder 1"},
        {"a,b", "\"a,b\""},
        {"say \"hi\"", "\"say \"\"hi\"\"\""},
        {"two\rlines", "\"two\rlines\""},
        {"", ""},
    };
    for (const auto& [name, field] : cases)
        EXPECT_EQ(app::csvField(name), field) << name;
}

TEST(BatchDump, RowsStopAtTheTopRowAndStayInTheTable) {
    auto table = std::make_unique<physics::BodyTable>();
    table->BodyName[9999] = "Last";
    const std::string all = app::tableCsv(*table, 32767);
    EXPECT_EQ(std::count(all.begin(), all.end(), '\n'), 10001);
    EXPECT_NE(all.find("\n9999,Last,"), std::string::npos);
    const std::string none = app::tableCsv(*table, -1);
    EXPECT_EQ(none, std::string(app::kDumpHeader) + "\n");
}

}  // namespace
