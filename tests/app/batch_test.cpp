// Batch mode from the outside: the built program run with options, as a
// script would, and the text forms of its table dump.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <cstdlib>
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
    // The offscreen Qt platform lets the program run without a display; standard output and error
    // go to out.txt and err.txt in the folder, replaced at each run.
    const std::string command = std::string("QT_QPA_PLATFORM=offscreen '") + TAVLEN_BINARY + "' " +
                                args + " >'" + folder.str() + "/out.txt' 2>'" + folder.str() +
                                "/err.txt'";
    const int status = std::system(command.c_str());
    // A run ended by a signal gives -1, which no test expects.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(BatchRun, DumpsTheTableAndWritesTheEventLog) {
    apptest::TempFolder dir;
    const std::string args = "--batch --scenario 1 --iterations 50 --ms-per-iteration 1 --dir '" +
                             dir.str() + "' --dump-table '" + dir.str() + "/t.csv' --screenshot '" +
                             dir.str() + "/w.png'";
    // On failure the program's standard error is shown.
    ASSERT_EQ(runProgram(args, dir), 0) << readFile(dir.path() / "err.txt");

    std::istringstream table(readFile(dir.path() / "t.csv"));
    std::string line;
    // The first line is the header; the rows follow.
    std::getline(table, line);
    EXPECT_EQ(line, app::kDumpHeader);
    int rows = 0;
    std::string sun;
    while (std::getline(table, line)) {
        // Counting from 0, the line kept is the third data row, which is row 2.
        if (rows == 2) sun = line;
        ++rows;
    }
    EXPECT_EQ(rows, 43);  // rows 0..TopIndex of the default 42 bodies
    // rfind with position 0 only finds a match at the start, so this is a prefix test.
    EXPECT_EQ(sun.rfind("2,Sol,0,2,", 0), 0u) << sun;

    const std::string log = readFile(dir.path() / "events.txt");
    // The event log separates its lines with a carriage return.
    EXPECT_EQ(log.rfind("Tavlen: Mars and Ceres\rAlgorithm [ 1 ] Asteroid Ceres", 0), 0u) << log;
    EXPECT_NE(log.find("celestial entities=42"), std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "tallyho.txt"));

    const std::string png = readFile(dir.path() / "w.png");
    ASSERT_GT(png.size(), 8u);
    // A PNG file begins with one byte and then the letters PNG.
    EXPECT_EQ(png.substr(1, 3), "PNG");
}

TEST(BatchRun, SameArgumentsGiveTheSameTable) {
    // Two folders, so that neither run finds the other's tallyho.txt and takes its seed from it.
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
    // The two runs, started the same way, must write the same table byte for byte.
    EXPECT_EQ(first, run(b));
    // More than 120 line ends: the header and at least 120 rows.
    EXPECT_GT(std::count(first.begin(), first.end(), '\n'), 120);
}

TEST(BatchRun, BadArgumentsEndWithStatusTwoAndOneLine) {
    apptest::TempFolder dir;
    const std::string d = " --dir '" + dir.str() + "'";
    // Each case must end with status 2 and exactly one line on standard error: no scenario, a
    // scenario out of range or not a number, a negative count, an unknown option, an unknown or
    // badly typed box, a --set without a value, a missing folder, and an option without --batch.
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
        // err.txt is replaced at each run, so the count is for this case alone.
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << args << ": " << err;
    }
}

TEST(BatchRun, EveryTextBoxCanBeSetLockedOnesToo) {
    apptest::TempFolder dir;
    const std::string d = " --dir '" + dir.str() + "'";
    // A locked box (Text3) is set as readily as an open one.
    EXPECT_EQ(runProgram("--batch --scenario 1 --set Text3=5 --set TXdead=150" + d, dir), 0);
}

TEST(BatchDump, NumbersInTheShortestTextThatReadsBack) {
    // Minus zero prints as 0; the float 0.8 widened to double keeps its float error, so the text
    // shows it.
    const std::pair<double, const char*> cases[] = {
        {0.0, "0"},      {-0.0, "0"},      {42.0, "42"},
        {-3.0, "-3"},    {0.1, "0.1"},     {1e20, "1e+20"},
        {1e-8, "1e-08"}, {127.5, "127.5"}, {double(0.8f), "0.800000011920929"},
    };
    for (const auto& [x, text] : cases)
        EXPECT_EQ(app::csvNumber(x), text) << x;
}

TEST(BatchDump, NamesQuotedOnlyWhenNeeded) {
    // Only a comma, a quote or a carriage return brings quotes; a quote inside is doubled, and an
    // empty name stays empty.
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
    // A top row of 32767 stops at the table's end: 10001 line ends are the header and rows 0 to
    // 9999.
    const std::string all = app::tableCsv(*table, 32767);
    EXPECT_EQ(std::count(all.begin(), all.end(), '\n'), 10001);
    EXPECT_NE(all.find("\n9999,Last,"), std::string::npos);
    // A top row of -1 gives the header alone.
    const std::string none = app::tableCsv(*table, -1);
    EXPECT_EQ(none, std::string(app::kDumpHeader) + "\n");
}

}  // namespace

namespace {

// 500 iterations at once must match 200 iterations saved and then 300 more after loading, with the
// same milliseconds per iteration in every run.
TEST(BatchRun, SavedStateContinuesToTheSameTable) {
    // Each start in a folder of its own: a run that finds tallyho.txt takes its seed from it.
    apptest::TempFolder dir, wholeDir;
    const std::string d = "'" + dir.str() + "'";
    const std::string w = "'" + wholeDir.str() + "'";
    const std::string start = "--batch --scenario 6 --set TXplanets=150 --ms-per-iteration 41";
    ASSERT_EQ(
        runProgram(start + " --iterations 500 --dir " + w + " --dump-table " + w + "/whole.csv",
                   wholeDir),
        0)
        << readFile(wholeDir.path() / "err.txt");
    ASSERT_EQ(
        runProgram(start + " --iterations 200 --dir " + d + " --save-state " + d + "/run.tavlen",
                   dir),
        0)
        << readFile(dir.path() / "err.txt");
    ASSERT_EQ(runProgram("--batch --load-state " + d +
                             "/run.tavlen --iterations 300 --ms-per-iteration 41 --dir " + d +
                             " --dump-table " + d + "/continued.csv",
                         dir),
              0)
        << readFile(dir.path() / "err.txt");
    const std::string whole = readFile(wholeDir.path() / "whole.csv");
    EXPECT_GT(whole.size(), 1000u);
    EXPECT_TRUE(whole == readFile(dir.path() / "continued.csv"));
}

TEST(BatchRun, RefusedSavedStateEndsWithAMessage) {
    apptest::TempFolder dir;
    const std::string d = "'" + dir.str() + "'";
    { std::ofstream(dir.path() / "bad.tavlen") << "TAVLEN SAVED RUN\nformat 7\n"; }
    // A saved run giving format 7 is refused with a message that names a newer version.
    EXPECT_EQ(runProgram("--batch --load-state " + d + "/bad.tavlen --dir " + d, dir), 2);
    EXPECT_NE(readFile(dir.path() / "err.txt").find("newer version"), std::string::npos)
        << readFile(dir.path() / "err.txt");
    // --load-state with --scenario is refused too, as the loaded run takes the scenario's place.
    EXPECT_EQ(runProgram("--batch --scenario 1 --load-state " + d + "/bad.tavlen --dir " + d, dir),
              2);
    EXPECT_NE(readFile(dir.path() / "err.txt").find("takes the place of --scenario"),
              std::string::npos);
}

}  // namespace
