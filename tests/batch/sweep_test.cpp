// Batch mode as a parameter sweep uses it: runs that do not depend on the
// folder, settings that are never changed silently, refusals before the run,
// and the results as data (events, snapshots, a summary).
#include <gtest/gtest.h>

#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "batch/batch_dump.h"
#include "batch/event_table.h"
#include "tests/qt_test_support.h"
#include "tests/run_program.h"

namespace {

using apptest::runProgram;
using apptest::TempFolder;
using testsupport::readFile;
namespace fs = std::filesystem;

std::string quoted(const fs::path& p) {
    return "'" + p.string() + "'";
}

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        out.push_back(line);
    return out;
}

TEST(BatchSweep, RefusalsComeBeforeTheRunWithStatusTwoAndOneLine) {
    TempFolder dir;
    const fs::path d = dir.path();
    std::ofstream(d / "plain") << "a file, not a folder\n";
    const std::string at = " --dir " + quoted(d);
    struct Case {
        std::string args;
        std::string says;
        bool loads = false;  ///< refused after the window load, which writes tallyho.txt
    };
    const Case cases[] = {
        {"--batch --scenario 1 --dump-table ''" + at, "--dump-table takes FILE, not an empty text"},
        {"--batch --scenario 1 --dir ''", "--dir takes DIR, not an empty text"},
        {"--batch --scenario 1 --script ''" + at, "--script takes FILE, not an empty text"},
        {"--batch --scenario 1 --iterations 5 --dump-table /nonexistent-folder/t.csv" + at,
         "--dump-table /nonexistent-folder/t.csv: its folder /nonexistent-folder does not exist"},
        {"--batch --scenario 1 --dump-table " + quoted(d) + at, "it is a folder"},
        {"--batch --scenario 1 --events " + quoted(d / "plain" / "e.csv") + at, "is no folder"},
        {"--batch --scenario 1 --save-state " + quoted(d / "none" / "r.tavlen") + at,
         "does not exist"},
        {"--batch --scenario 1 --snapshots " + quoted(d / "plain") + at, "plain: not a folder"},
        {"--batch --list-controls --scenario 7", "it takes no --scenario"},
        {"--batch --list-controls --dir " + quoted(d), "it takes no --dir"},
        {"--batch --scenario 1 --strict" + at, "--strict checks the boxes of --set"},
        {"--batch --scenario 1 --ms-per-iteration 5" + at, "which is not given"},
        {"--batch --scenario 1 --every 5" + at, "--every needs --frames, --video or --snapshots"},
        {"--batch --scenario 1 --threads 3" + at, "--threads takes a whole number from 1 to 2"},
        {"--batch --scenario 1 --summary --dump-table -" + at, "are the same file"},
        {"--batch --fresh --replay " + quoted(d / "plain") + at, "a replay reads the one"},
        {"TAVLEN_KERNEL=bogus --batch --scenario 1" + at,
         "TAVLEN_KERNEL=bogus names no gravity kernel; the kernels are portable, "},
        {"--batch --scenario 7 --strict --set TXplanets=5000" + at,
         "--set TXplanets=5000: TXplanets shows 3333; --strict runs only", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        // An environment assignment goes before the program's name.
        std::string args = c.args;
        std::string env;
        if (args.rfind("TAVLEN_KERNEL=", 0) == 0) {
            env = args.substr(0, args.find(' ') + 1);
            args = args.substr(env.size());
        }
        const std::string command = env + "QT_QPA_PLATFORM=offscreen '" + TAVLEN_BINARY + "' " +
                                    args + " >" + quoted(d / "out.txt") + " 2>" +
                                    quoted(d / "err.txt");
        const int status = std::system(command.c_str());
        EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 2);
        const std::string err = readFile(d / "err.txt");
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
        EXPECT_NE(err.find(c.says), std::string::npos) << err;
        EXPECT_NE(fs::exists(d / "tallyho.txt"), !c.loads) << "nothing may run before a refusal";
        EXPECT_FALSE(fs::exists(d / "events.txt"));
        fs::remove(d / "tallyho.txt");
    }
}

TEST(BatchSweep, EverySetThatIsNotTakenAsGivenIsNamed) {
    TempFolder dir;
    const std::string at = " --iterations 1 --dir " + quoted(dir.path());
    struct Case {
        std::string sets;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"--set TXplanets=5000", {"tavlen: --set TXplanets=5000: TXplanets shows 3333"}},
        {"--set TXplanets=abc", {"tavlen: --set TXplanets=abc: TXplanets shows 42"}},
        {"--set TXplanets=", {"tavlen: --set TXplanets=: TXplanets shows 42"}},
        {"--set TXplanets=200 --set TXdead=9000", {"tavlen: --set TXdead=9000: TXdead shows 100"}},
        {"--set TXplanets=100 --set TXdead=9000",
         {"tavlen: --set TXdead=9000: TXdead shows 100",
          "tavlen: --set TXplanets=100: TXplanets shows 127 after --set TXdead=9000"}},
        {"--set TXplanets=200 --set ChGlob=0", {}},
        // Named once, not again after each later setting; a box set again is judged by
        // its last setting alone.
        {"--set TXplanets=5000 --set ChGlob=0 --set TXdead=10",
         {"tavlen: --set TXplanets=5000: TXplanets shows 3333"}},
        {"--set TXplanets=5000 --set TXplanets=200",
         {"tavlen: --set TXplanets=5000: TXplanets shows 3333"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sets);
        EXPECT_EQ(runProgram("--batch --scenario 7 " + c.sets + at, dir), 0);
        EXPECT_EQ(linesOf(readFile(dir.path() / "err.txt")), c.lines);
    }
}

/// Runs the program and expects it to end well; returns its standard output.
std::string runOk(const std::string& args, const TempFolder& dir) {
    EXPECT_EQ(runProgram(args, dir), 0) << args << "\n" << readFile(dir.path() / "err.txt");
    return readFile(dir.path() / "out.txt");
}

/// The shell's words that run a program as a user who may not write in the
/// folder `folder` (made read-only for the own user, or the user nobody for
/// the superuser, who writes anywhere); empty when this machine cannot.
std::string wordsOfAUserWhoMayNotWriteIn(const fs::path& folder, std::string& whyNot) {
    std::string words;
    if (::geteuid() != 0) {
        fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
    } else {
        if (std::system("command -v setpriv >/dev/null 2>&1") != 0) {
            whyNot = "setpriv is missing and the superuser writes in any folder";
            return {};
        }
        if (::getpwuid(65534) == nullptr) {
            whyNot = "no user 65534 (nobody) to run the program as";
            return {};
        }
        words = "setpriv --reuid=65534 --regid=65534 --clear-groups ";
    }
    // The user must reach the program and be kept out of the folder.
    const std::string probe = words + "test -x '" + std::string(TAVLEN_BINARY) + "' && " + words +
                              "test ! -w " + quoted(folder);
    if (std::system(probe.c_str()) != 0) {
        whyNot = "no user here both runs the program and is kept out of " + folder.string();
        return {};
    }
    return words;
}

TEST(BatchSweep, OnlyAFileNamedDashNeedsTheCurrentFolderToBeWritable) {
    TempFolder readOnly, files, out;
    // The user of the run writes its files folder and its home; the shell
    // (this test's user) writes what the run prints.
    fs::permissions(files.path(), fs::perms::all);
    std::string whyNot;
    const std::string user = wordsOfAUserWhoMayNotWriteIn(readOnly.path(), whyNot);
    if (user.empty()) GTEST_SKIP() << whyNot;
    const std::string run = "cd " + quoted(readOnly.path()) + " && HOME=" + quoted(files.path()) +
                            " XDG_CACHE_HOME=" + quoted(files.path() / "cache") +
                            " XDG_CONFIG_HOME=" + quoted(files.path() / "config") +
                            " QT_QPA_PLATFORM=offscreen " + user + "'" + TAVLEN_BINARY +
                            "' --batch --fresh --scenario 1 --iterations 3 --dir " +
                            quoted(files.path());
    auto status = [&](const std::string& outputs) {
        const std::string command = run + " " + outputs + " >" + quoted(out.path() / "out.txt") +
                                    " 2>" + quoted(out.path() / "err.txt");
        const int s = std::system(command.c_str());
        return WIFEXITED(s) ? WEXITSTATUS(s) : -1;
    };
    // The table on standard output is written nowhere in the current folder.
    ASSERT_EQ(status("--dump-table -"), 0) << readFile(out.path() / "err.txt");
    const std::string table = readFile(out.path() / "out.txt");
    runOk("--batch --fresh --scenario 1 --iterations 3 --dir " + quoted(files.path()) +
              " --dump-table " + quoted(out.path() / "t.csv"),
          out);
    EXPECT_GT(table.size(), 1000u);
    EXPECT_TRUE(table == readFile(out.path() / "t.csv"));
    // --save-state takes "-" as a file of that name, refused before the run.
    EXPECT_EQ(status("--save-state -"), 2);
    EXPECT_NE(readFile(out.path() / "err.txt")
                  .find("tavlen: --save-state -: its folder " +
                        fs::canonical(readOnly.path()).string() + " may not be written\n"),
              std::string::npos)
        << readFile(out.path() / "err.txt");
    EXPECT_TRUE(fs::is_empty(readOnly.path()));
    fs::permissions(readOnly.path(), fs::perms::owner_all);
}

TEST(BatchSweep, FreshRunsGiveTheSameBytesInAUsedFolderAndAnEmptyOne) {
    TempFolder used, empty, out;
    // The used folder holds another run's parameter file and log.
    runOk("--batch --scenario 3 --set TXplanets=70 --iterations 5 --dir " + quoted(used.path()),
          used);
    const std::string parameters = readFile(used.path() / "tallyho.txt");
    ASSERT_FALSE(parameters.empty());
    auto sweep = [&](const TempFolder& folder, const std::string& name) {
        runOk("--batch --fresh --scenario 7 --set TXplanets=120 --iterations 200 --dir " +
                  quoted(folder.path()) + " --dump-table " + quoted(out.path() / name),
              folder);
        return readFile(out.path() / name);
    };
    const std::string inUsed = sweep(used, "used.csv");
    EXPECT_GT(inUsed.size(), 5000u);
    EXPECT_TRUE(inUsed == sweep(empty, "empty.csv"));
    EXPECT_TRUE(inUsed == sweep(used, "again.csv"));
    // Neither read nor written: the used folder keeps its file, the empty one gets none.
    EXPECT_EQ(readFile(used.path() / "tallyho.txt"), parameters);
    EXPECT_FALSE(fs::exists(empty.path() / "tallyho.txt"));
    // The log goes into the folder --dir names, rewritten for this run.
    EXPECT_NE(readFile(empty.path() / "events.txt").find("Algorithm [ 7 ]"), std::string::npos);
}

TEST(BatchSweep, OneThreadGivesTheSameBitsAsTwo) {
    TempFolder dir;
    auto table = [&](int threads) {
        const std::string name = "t" + std::to_string(threads) + ".csv";
        runOk("--batch --fresh --scenario 7 --set TXplanets=300 --iterations 150 --threads " +
                  std::to_string(threads) + " --dir " + quoted(dir.path()) + " --dump-table " +
                  quoted(dir.path() / name),
              dir);
        return readFile(dir.path() / name);
    };
    const std::string one = table(1);
    EXPECT_GT(one.size(), 10000u);
    EXPECT_TRUE(one == table(2));
}

/// The event log's lines after its three header lines, without their stamps.
std::vector<std::string> logEvents(const std::string& log) {
    std::vector<std::string> out;
    std::string text = log;
    std::size_t pos = 0;
    int line = 0;
    while (pos < text.size()) {
        std::size_t end = text.find("\r\n", pos);
        if (end == std::string::npos) end = text.size();
        const std::string l = text.substr(pos, end - pos);
        pos = end + 2;
        if (++line <= 3) continue;
        out.push_back(l);
    }
    return out;
}

TEST(BatchSweep, EventsTableHasOneLinePerLineOfTheEventLog) {
    TempFolder dir;
    const fs::path d = dir.path();
    // A nova of Mars, a launch, a finished firing sequence, and the mergers
    // and escapes of scenario 1.
    std::ofstream(d / "run.script") << "0 scroll Hcelest=21\n0 set TXmo=3000\n0 click Command11\n"
                                       "20 click Command12\n";
    const std::string summary =
        runOk("--batch --fresh --scenario 5 --iterations 560 --ms-per-iteration 20 --dir " +
                  quoted(d) + " --script " + quoted(d / "run.script") + " --events " +
                  quoted(d / "events.csv") + " --summary --dump-table " + quoted(d / "t.csv"),
              dir);
    const std::vector<std::string> csv = linesOf(readFile(d / "events.csv"));
    const std::vector<std::string> log = logEvents(readFile(d / "events.txt"));
    ASSERT_FALSE(csv.empty());
    EXPECT_EQ(csv[0], batch::kEventsHeader);
    ASSERT_EQ(csv.size(), log.size() + 1);
    std::map<std::string, int> kinds;
    long long lastIteration = 0;
    long long lastMs = 0;
    for (std::size_t k = 0; k < log.size(); ++k) {
        SCOPED_TRACE(csv[k + 1] + " | " + log[k]);
        std::vector<std::string> f;
        std::istringstream fields(csv[k + 1]);
        for (std::string s; std::getline(fields, s, ',');)
            f.push_back(s);
        ASSERT_GE(f.size(), 7u);
        const long long iteration = std::stoll(f[0]);
        EXPECT_GE(iteration, lastIteration);
        lastIteration = iteration;
        const long long ms = std::stoll(f[1]);
        EXPECT_GE(ms, lastMs);
        lastMs = ms;
        ++kinds[f[2]];
        const std::string& name = f[4];
        const std::string& other = f[6];
        // What the log's line says of the same event.
        const std::map<std::string, std::string> says = {
            {"merger", other + " impacts " + name}, {"escape", name + " has left the system"},
            {"nova", " to form " + name},           {"launch", "New " + name},
            {"sequence", "Launch sequence"},
        };
        ASSERT_EQ(says.count(f[2]), 1u);
        EXPECT_NE(log[k].find(says.at(f[2])), std::string::npos);
    }
    EXPECT_EQ(kinds["nova"], 1);
    EXPECT_GT(kinds["launch"], 0);
    EXPECT_GT(kinds["sequence"], 0);
    // The summary counts the same events and the live rows of the table.
    const std::string table = readFile(d / "t.csv");
    int live = 0;
    for (const std::string& row : linesOf(table))
        if (row.find(",0,") != std::string::npos &&
            row.substr(row.find(',', row.find(',') + 1), 3) == ",0,")
            ++live;
    EXPECT_EQ(summary, "live " + std::to_string(live) + ", mergers " +
                           std::to_string(kinds["merger"]) + ", escapes " +
                           std::to_string(kinds["escape"]) + ", novas 1, launches " +
                           std::to_string(kinds["launch"]) + "\n");
}

TEST(BatchSweep, SnapshotsAreTheTablesOfTheRunThatSavedStateContinues) {
    TempFolder whole, part;
    const std::string start =
        "--batch --fresh --scenario 6 --set TXplanets=150 "
        "--ms-per-iteration 41";
    const fs::path w = whole.path() / "snap";
    const fs::path p = part.path() / "snap";
    fs::create_directory(w);
    fs::create_directory(p);
    runOk(start + " --iterations 120 --dir " + quoted(whole.path()) + " --snapshots " + quoted(w) +
              " --every 30 --dump-table " + quoted(whole.path() / "t.csv"),
          whole);
    runOk(start + " --iterations 60 --dir " + quoted(part.path()) + " --save-state " +
              quoted(part.path() / "r.tavlen"),
          part);
    runOk("--batch --fresh --load-state " + quoted(part.path() / "r.tavlen") +
              " --iterations 60 --ms-per-iteration 41 --dir " + quoted(part.path()) +
              " --snapshots " + quoted(p) + " --every 30",
          part);
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(w))
        names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"table-000001.csv", "table-000002.csv",
                                               "table-000003.csv", "table-000004.csv"}));
    EXPECT_TRUE(readFile(w / "table-000004.csv") == readFile(whole.path() / "t.csv"));
    EXPECT_NE(readFile(w / "table-000003.csv"), readFile(w / "table-000004.csv"));
    EXPECT_TRUE(readFile(p / "table-000001.csv") == readFile(w / "table-000003.csv"));
    EXPECT_TRUE(readFile(p / "table-000002.csv") == readFile(w / "table-000004.csv"));
}

std::vector<std::string> namesIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder))
        names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(BatchSweep, ASnapshotsFolderIsMadeAndHoldsOneRunsSnapshotsBesideAFilmByTime) {
    TempFolder dir;
    const fs::path snap = dir.path() / "made" / "snap";
    const std::string start = "--batch --fresh --scenario 1 --dir " + quoted(dir.path());
    runOk(start + " --iterations 6 --snapshots " + quoted(snap) + " --every 2", dir);
    EXPECT_EQ(namesIn(snap), (std::vector<std::string>{"table-000001.csv", "table-000002.csv",
                                                       "table-000003.csv"}));
    std::ofstream(snap / "table-1234567.csv") << "a long run's snapshot";
    const std::vector<std::string> kept = {"notes.txt", "table-000001.csv.bak", "table-12345.csv",
                                           "table-000004.txt"};
    for (const std::string& name : kept)
        std::ofstream(snap / name) << "the user's";
    // --every is the snapshots', --fps the film's: 200 ms at 10 a second are 2 frames.
    const fs::path frames = dir.path() / "frames";
    runOk(start + " --iterations 4 --ms-per-iteration 50 --snapshots " + quoted(snap) +
              " --every 2 --frames " + quoted(frames) + " --fps 10",
          dir);
    std::vector<std::string> expected = {"table-000001.csv", "table-000002.csv"};
    expected.insert(expected.end(), kept.begin(), kept.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(namesIn(snap), expected);
    EXPECT_EQ(readFile(snap / "notes.txt"), "the user's");
    EXPECT_EQ(namesIn(frames), (std::vector<std::string>{"frame-000001.png", "frame-000002.png"}));
}

TEST(BatchSweep, ScriptedScreenshotLeavesTheDumpsTheSameInEveryRun) {
    TempFolder dir;
    const fs::path d = dir.path();
    std::ofstream(d / "shot.script") << "3 key F12\n3 key F12\n5 key F12\n";
    auto controls = [&](const std::string& name) {
        runOk("--batch --fresh --scenario 1 --iterations 6 --ms-per-iteration 7 --dir " +
                  quoted(d) + " --script " + quoted(d / "shot.script") + " --dump-controls " +
                  quoted(d / name),
              dir);
        return readFile(d / name);
    };
    const std::string first = controls("c1.csv");
    EXPECT_NE(first.find(std::string("Screenshot saved: tavlen-000000035ms.png")),
              std::string::npos);
    // Two at the same moment: the second gets a number.
    EXPECT_TRUE(fs::exists(d / "tavlen-000000021ms.png"));
    EXPECT_TRUE(fs::exists(d / "tavlen-000000021ms-2.png"));
    EXPECT_EQ(first, controls("c2.csv"));
}

/// The first shell example after the heading `heading` of the README.
std::string readmeExample(const std::string& heading) {
    const std::string readme = readFile(fs::path(TAVLEN_SOURCE_TREE) / "README.md");
    const std::size_t section = readme.find("\n" + heading + "\n");
    if (section == std::string::npos) return {};
    const std::size_t start = readme.find("```sh\n", section);
    if (start == std::string::npos) return {};
    const std::size_t body = start + 6;
    return readme.substr(body, readme.find("```", body) - body);
}

/// Every file below `folder` but the event logs, by its path inside it.
std::map<std::string, std::string> resultsIn(const fs::path& folder) {
    std::map<std::string, std::string> out;
    for (const auto& e : fs::recursive_directory_iterator(folder))
        if (e.is_regular_file() && e.path().filename() != "events.txt")
            out[fs::relative(e.path(), folder).string()] = readFile(e.path());
    return out;
}

TEST(BatchSweep, TheReadmeSweepGivesTheSameBytesRunTwiceInTheSameFolders) {
    if (std::system("command -v parallel >/dev/null 2>&1") != 0) GTEST_SKIP() << "no GNU parallel";
    const std::string example = readmeExample("### Sweeps");
    ASSERT_NE(example.find("parallel"), std::string::npos) << example;
    TempFolder dir;
    // The example calls the program by the name it is installed under.
    fs::create_directory(dir.path() / "bin");
    fs::create_symlink(TAVLEN_BINARY, dir.path() / "bin" / "tavlen");
    std::ofstream(dir.path() / "sweep.sh") << example;
    const std::string run = "cd " + quoted(dir.path()) + " && PATH=" + quoted(dir.path() / "bin") +
                            ":\"$PATH\" QT_QPA_PLATFORM=offscreen sh sweep.sh </dev/null >out.txt "
                            "2>err.txt";
    ASSERT_EQ(std::system(run.c_str()), 0) << readFile(dir.path() / "err.txt");
    const auto first = resultsIn(dir.path() / "sweep");
    ASSERT_EQ(std::system(run.c_str()), 0) << readFile(dir.path() / "err.txt");
    const auto second = resultsIn(dir.path() / "sweep");
    EXPECT_EQ(first.size(), 12u);  // a table, events and a summary for each of 4 values
    for (const auto& [name, bytes] : first) {
        SCOPED_TRACE(name);
        ASSERT_EQ(second.count(name), 1u);
        EXPECT_TRUE(bytes == second.at(name));
        EXPECT_FALSE(bytes.empty());
    }
    // Each run found its own setting: more bodies, more rows.
    EXPECT_LT(first.at("100/table.csv").size(), first.at("400/table.csv").size());
    EXPECT_EQ(first.at("400/summary.txt").rfind("live ", 0), 0u);
    EXPECT_FALSE(fs::exists(dir.path() / "sweep" / "100" / "tallyho.txt"));
}

}  // namespace
