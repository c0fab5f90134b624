// Batch mode from the outside: the built program run with options, as a
// script would, and the text forms of its table dump.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "app/batch.h"
#include "app/batch_dump.h"
#include "qt_test_support.h"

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

TEST(BatchRun, FullDeviceEndsWithStatusOneAndStaysADevice) {
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    apptest::TempFolder dir;
    const std::string d = " --dir '" + dir.str() + "'";
    for (const std::string output : {"--dump-table", "--screenshot"}) {
        EXPECT_EQ(runProgram("--batch --scenario 1 " + output + " /dev/full" + d, dir), 1)
            << output;
        const std::string err = readFile(dir.path() / "err.txt");
        EXPECT_EQ(err,
                  "tavlen: cannot write /dev/full: " + std::string(std::strerror(ENOSPC)) + "\n")
            << output;
        EXPECT_TRUE(std::filesystem::is_character_file("/dev/full"));
    }
}

TEST(BatchRun, OutputsGoToStandardOutputAndThroughLinks) {
    apptest::TempFolder dir;
    const std::string d = " --dir '" + dir.str() + "'";
    const std::string header = std::string(app::kDumpHeader) + "\n0,";
    for (const std::string path : {"-", "/dev/stdout"}) {
        ASSERT_EQ(runProgram("--batch --scenario 1 --dump-table " + path + d, dir), 0) << path;
        EXPECT_EQ(readFile(dir.path() / "out.txt").rfind(header, 0), 0u) << path;
    }
    ASSERT_EQ(runProgram("--batch --scenario 1 --screenshot -" + d, dir), 0);
    EXPECT_EQ(readFile(dir.path() / "out.txt").substr(1, 3), "PNG");

    std::filesystem::create_directory(dir.path() / "real");
    std::ofstream(dir.path() / "real" / "t.csv") << "stale";
    std::filesystem::create_symlink("real/t.csv", dir.path() / "link.csv");
    ASSERT_EQ(runProgram("--batch --scenario 1 --dump-table '" + dir.str() + "/link.csv'" + d, dir),
              0);
    EXPECT_TRUE(std::filesystem::is_symlink(dir.path() / "link.csv"));
    EXPECT_EQ(readFile(dir.path() / "real" / "t.csv").rfind(header, 0), 0u);
}

TEST(BatchRun, OutputsThatCannotBeWrittenLeaveNoTemporaryFile) {
    apptest::TempFolder dir;
    const std::string d = " --dir '" + dir.str() + "'";
    std::filesystem::create_directory(dir.path() / "taken");
    for (const std::string output : {"--dump-table", "--screenshot"}) {
        for (const std::string name : {"taken", "missing/w.png"}) {
            const std::string path = dir.str() + "/" + name;
            EXPECT_EQ(runProgram("--batch --scenario 1 " + output + " '" + path + "'" + d, dir), 1)
                << output << " " << name;
            const std::string err = readFile(dir.path() / "err.txt");
            EXPECT_EQ(err.rfind("tavlen: cannot write " + path + ": ", 0), 0u) << err;
        }
    }
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir.path()))
        names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"err.txt", "events.txt", "out.txt", "taken",
                                               "tallyho.txt"}));
    EXPECT_TRUE(std::filesystem::is_empty(dir.path() / "taken"));
}

TEST(BatchRun, UnreadableParameterFileIsKeptAndReportedOnStandardError) {
    apptest::TempFolder dir;
    std::ofstream(dir.path() / "tallyho.txt") << "1,2,3\r\n";
    ASSERT_EQ(runProgram("--batch --scenario 1 --dir '" + dir.str() + "'", dir), 0);
    EXPECT_EQ(readFile(dir.path() / "err.txt"),
              "tavlen: tallyho.txt could not be read; defaults used (old file kept as "
              "tallyho.txt.bad)\n");
    EXPECT_EQ(readFile(dir.path() / "tallyho.txt.bad"), "1,2,3\r\n");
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
