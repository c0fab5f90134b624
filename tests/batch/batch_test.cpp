// Batch mode from the outside: the built program run with options, as a
// script would, and the text forms of its table dump.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <QImageWriter>
#include <algorithm>
#include <cctype>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "batch/batch.h"
#include "batch/batch_dump.h"
#include "batch/control_dump.h"
#include "controls/clock.h"
#include "controls/desktop.h"
#include "controls/timer.h"
#include "form/world.h"
#include "program/wiring.h"
#include "scenario/window_load.h"
#include "sim/main_loop.h"
#include "tests/qt_test_support.h"
#include "tests/run_program.h"

namespace {

using testsupport::readFile;

/// Runs the program with `args` and its standard error on a new terminal;
/// returns what the terminal received (the program ends on its own).
std::string onTerminal(const std::string& args) {
    // Opens the master side of a pseudo-terminal without making it the test's controlling
    // terminal. grantpt and unlockpt must both succeed before the slave can be opened by name. On
    // any failure the marker text is returned, and the caller's expectations then fail on it.
    const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (master < 0 || ::grantpt(master) != 0 || ::unlockpt(master) != 0) return "no terminal";
    const std::string slaveName = ::ptsname(master);
    // Only the program's standard error is sent to the slave device, and its standard output is
    // discarded. The program therefore sees a terminal on standard error and nothing else.
    const std::string command = apptest::ownEnvironment() + "'" + TAVLEN_BINARY + "' " + args +
                                " >/dev/null 2>'" + slaveName + "'";
    // In the child, sh runs the built command line. _exit(127) is reached only if execl itself
    // fails, and it skips the test process's exit handlers in the copy.
    const pid_t child = ::fork();
    if (child == 0) {
        ::execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    // Reads until the program ends: the terminal stays open on our side, so
    // poll with a limit instead of waiting for the end of the file.
    std::string seen;
    // The child's wait status is collected here but never examined; only the bytes seen matter.
    int status = 0;
    // The loop is bounded at 600 rounds. A quiet round waits at most 100 ms, so a program that
    // never ends costs about a minute rather than hanging the test.
    for (int rounds = 0; rounds < 600; ++rounds) {
        pollfd p{master, POLLIN, 0};
        // Data is drained before the exit check. waitpid is tried only after a poll found nothing
        // for 100 ms, so bytes written just before the program exits are still read.
        if (::poll(&p, 1, 100) > 0) {
            char buf[4096];
            const ssize_t n = ::read(master, buf, sizeof buf);
            if (n > 0) seen.append(buf, static_cast<std::size_t>(n));
            continue;
        }
        // With WNOHANG, waitpid returns the child's pid only once it has ended. Until then the
        // loop keeps polling.
        if (::waitpid(child, &status, WNOHANG) == child) break;
    }
    ::close(master);
    // The text is raw terminal bytes, carriage returns and escape sequences included, so callers
    // can check exactly what was drawn.
    return seen;
}

using apptest::runProgram;

// Scenario 1 runs for 50 iterations, and one run checks three outputs together: the table dump,
// the event log with its parameter file, and the screenshot.
TEST(BatchRun, DumpsTheTableAndWritesTheEventLog) {
    apptest::TempFolder dir;
    const std::string args = "--batch --scenario 1 --iterations 50 --ms-per-iteration 1 --dir '" +
                             dir.str() + "' --dump-table '" + dir.str() + "/t.csv' --screenshot '" +
                             dir.str() + "/w.png'";
    // On a nonzero status the assertion message prints the program's standard error, which
    // runProgram leaves in err.txt in the folder.
    ASSERT_EQ(runProgram(args, dir), 0) << readFile(dir.path() / "err.txt");

    std::istringstream table(readFile(dir.path() / "t.csv"));
    std::string line;
    // The first line must be the dump header exactly; data rows follow it.
    std::getline(table, line);
    EXPECT_EQ(line, batch::kDumpHeader);
    int rows = 0;
    std::string sun;
    while (std::getline(table, line)) {
        // Rows are counted from 0 after the header, so the line kept here is the row with index 2.
        if (rows == 2) sun = line;
        ++rows;
    }
    EXPECT_EQ(rows, 43);  // rows 0..TopIndex of the default 42 bodies
    // rfind(prefix, 0) == 0 means the line starts with the prefix. The same check is used
    // throughout this file.
    EXPECT_EQ(sun.rfind("2,Sol,0,2,", 0), 0u) << sun;

    const std::string log = readFile(dir.path() / "events.txt");
    // The log must begin with the title line. Its embedded carriage return separates the scenario
    // name from the algorithm line.
    EXPECT_EQ(log.rfind("Tavlen: Mars and Ceres\rAlgorithm [ 1 ] Asteroid Ceres", 0), 0u) << log;
    EXPECT_NE(log.find("celestial entities=42"), std::string::npos);
    // The parameter file is written into the --dir folder even though no option asked for it.
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "tallyho.txt"));

    const std::string png = readFile(dir.path() / "w.png");
    ASSERT_GT(png.size(), 8u);
    // The first byte of the signature is skipped, and only the three letters after it are
    // compared.
    EXPECT_EQ(png.substr(1, 3), "PNG");
}

// The two runs use separate folders so that neither finds a tallyho.txt left by the other. A later
// test shows that such a file changes the table.
TEST(BatchRun, SameArgumentsGiveTheSameTable) {
    apptest::TempFolder a, b;
    auto run = [](const apptest::TempFolder& dir) {
        const std::string args =
            "--batch --scenario 7 --set TXplanets=120 --set ChGlob=0 "
            "--iterations 300 --dir '" +
            dir.str() + "' --dump-table '" + dir.str() + "/t.csv'";
        // EXPECT inside the lambda lets both runs report their failures. Each returns whatever
        // table file it left behind.
        EXPECT_EQ(runProgram(args, dir), 0) << readFile(dir.path() / "err.txt");
        return readFile(dir.path() / "t.csv");
    };
    const std::string first = run(a);
    EXPECT_EQ(first, run(b));
    // TXplanets=120 should give well over 120 lines. This guards against two identical but nearly
    // empty dumps passing.
    EXPECT_GT(std::count(first.begin(), first.end(), '\n'), 120);
}

TEST(BatchRun, RunsExactlyTheIterationsAsked) {
    // Zero iterations is included, so a run that only loads the scenario must also match the
    // in-process table.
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
        program::wireAll(*world);
        // The loop is built before the scenario loads, and the timers are attached after it. The
        // batch run's table must match this construction order.
        sim::MainLoop loop(*world, 2);
        scenario::windowLoad(*world);
        for (controls::Timer* t : world->form.timers())
            scheduler.attach(*t);
        // The button indexed 1 is pressed; in this comparison it takes the place of the --scenario
        // 1 option.
        world->form.Cdp[1].press();
        for (int k = 0; k < n; ++k) {
            loop.iterate();
            // Virtual time advances by zero after each iteration, as the command line above gives
            // no --ms-per-iteration. The expected file must then match byte for byte.
            scheduler.advance(0);
        }
        // The in-process table is formatted by the same dump function, up to its own TopIndex. Any
        // divergence in stepping shows as a difference here.
        EXPECT_EQ(readFile(dir.path() / "t.csv"),
                  batch::tableCsv(world->table, world->run.TopIndex));
    }
}

// Two runs at 10 ms per iteration must give identical pictures, while a run at 0 ms must differ
// from them.
TEST(BatchRun, TimeBetweenIterationsDrawsTheFocusViewTheSameWayEachRun) {
    apptest::TempFolder a, b, still;
    auto shot = [](const apptest::TempFolder& dir, int ms) {
        const std::string args = "--batch --scenario 1 --iterations 120 --ms-per-iteration " +
                                 std::to_string(ms) + " --dir '" + dir.str() + "' --screenshot '" +
                                 dir.str() + "/w.png'";
        EXPECT_EQ(runProgram(args, dir), 0) << readFile(dir.path() / "err.txt");
        return readFile(dir.path() / "w.png");
    };
    // At 120 iterations of 10 ms, the timers see 1200 ms of virtual time.
    const std::string first = shot(a, 10);
    ASSERT_GT(first.size(), 8u);
    EXPECT_EQ(first, shot(b, 10));
    // The still run sees no virtual time, so no timer fires and no focus view is drawn.
    EXPECT_NE(first, shot(still, 0));  // no virtual time: no timer, no focus view
}

// The test shows that a first run in a fresh folder writes tallyho.txt and a second run in that
// folder reads it back. Repeating the pair in another folder gives the same two tables.
TEST(BatchRun, SameTableOnlyFromAFolderInTheSameState) {
    apptest::TempFolder a, b;
    auto run = [](const apptest::TempFolder& dir, const std::string& name) {
        const std::string args = "--batch --scenario 1 --iterations 50 --dir '" + dir.str() +
                                 "' --dump-table '" + dir.str() + "/" + name + "'";
        EXPECT_EQ(runProgram(args, dir), 0) << readFile(dir.path() / "err.txt");
        return readFile(dir.path() / name);
    };
    const std::string firstA = run(a, "1.csv");   // resets the defaults, writes tallyho.txt
    const std::string secondA = run(a, "2.csv");  // reads it
    EXPECT_EQ(firstA, run(b, "1.csv"));
    EXPECT_EQ(secondA, run(b, "2.csv"));
    // The second table differs from the first, which is what proves the saved parameter file took
    // effect.
    EXPECT_NE(firstA, secondA);
}

// Every bad command line must end with status 2 and exactly one newline on standard error. The
// status is distinct from the 1 used for failed writes.
TEST(BatchRun, BadArgumentsEndWithStatusTwoAndOneLine) {
    apptest::TempFolder dir;
    const std::string d = " --dir '" + dir.str() + "'";
    // The cases, in order: no scenario, scenario 12, a non-numeric scenario, negative iterations,
    // an unknown option, an unknown box, a non-numeric checkbox value, --set without '=', a
    // missing --dir folder, an option without --batch, a repeated --scenario and a repeated
    // --iterations.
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
        "--batch --scenario 1 --scenario 2" + d,
        "--batch --scenario 1 --iterations 5 --iterations 6" + d,
    };
    for (const std::string& args : cases) {
        EXPECT_EQ(runProgram(args, dir), 2) << args;
        const std::string err = readFile(dir.path() / "err.txt");
        // Counting newlines, not comparing text, leaves each message's wording free while still
        // requiring exactly one line.
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << args << ": " << err;
    }
}

// One test covers two runs of scenario 5: with the preset inward thrust, and with ChTH=0.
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
    // Each search starts one character past the previous hit, so every occurrence is counted once.
    for (std::size_t at = log.find("New a- "); at != std::string::npos;
         at = log.find("New a- ", at + 1))
        ++launches;
    // All 55 launches must be logged within 560 iterations of 20 ms.
    EXPECT_EQ(launches, 55u);
    EXPECT_NE(log.find("New a- 1-Thunder 28, launched from Lutetia -> 5000 x10^18kg\r\n"),
              std::string::npos)
        << log;
    // The CRLF on both sides requires the completion message to be a line of its own.
    EXPECT_NE(log.find("\r\nLaunch sequence 55 complete: 550\r\n"), std::string::npos);

    // Turned outward, the craft fly: after 200 iterations rows 28..42 hold them.
    apptest::TempFolder outward;
    // Each run gets its own folder, so the first run's tallyho.txt cannot feed this one.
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
        // Only rows whose name field starts with "a- " are craft. All other rows are skipped.
        if (line.find(",a- ") == std::string::npos) continue;
        ++craft;
        // The n-th craft row found must be table row 27 + n. Craft 1 is row 28, and craft 15 is
        // row 42, the last.
        const std::string row = std::to_string(27 + craft);
        EXPECT_EQ(line.rfind(row + ",a- " + std::to_string(craft) + "-Thunder,0,11,11,1,", 0), 0u)
            << line;
    }
    // All 15 craft rows must be present; a missing row would otherwise pass the loop silently.
    EXPECT_EQ(craft, 15);
}

// Writing to /dev/full fails with ENOSPC. Such a run must end with status 1, not the 2 of argument
// errors, and with one exact message.
TEST(BatchRun, FullDeviceEndsWithStatusOneAndStaysADevice) {
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    apptest::TempFolder dir;
    const std::string d = " --dir '" + dir.str() + "'";
    // The table dump and the screenshot take separate write paths, so both are checked.
    for (const std::string output : {"--dump-table", "--screenshot"}) {
        EXPECT_EQ(runProgram("--batch --scenario 1 " + output + " /dev/full" + d, dir), 1)
            << output;
        const std::string err = readFile(dir.path() / "err.txt");
        EXPECT_EQ(err,
                  "tavlen: cannot write /dev/full: " + std::string(std::strerror(ENOSPC)) + "\n")
            << output;
        // The device must still be a character device after the failed write, not replaced by a
        // regular file.
        EXPECT_TRUE(std::filesystem::is_character_file("/dev/full"));
    }
}

// Two spellings reach standard output: "-" and /dev/stdout. The test also checks that a symbolic
// link is written through, not replaced.
TEST(BatchRun, OutputsGoToStandardOutputAndThroughLinks) {
    apptest::TempFolder dir;
    const std::string d = " --dir '" + dir.str() + "'";
    // The header followed by "\n0," means the dump starts at row 0 right after the header line.
    const std::string header = std::string(batch::kDumpHeader) + "\n0,";
    for (const std::string path : {"-", "/dev/stdout"}) {
        ASSERT_EQ(runProgram("--batch --scenario 1 --dump-table " + path + d, dir), 0) << path;
        EXPECT_EQ(readFile(dir.path() / "out.txt").rfind(header, 0), 0u) << path;
    }
    ASSERT_EQ(runProgram("--batch --scenario 1 --screenshot -" + d, dir), 0);
    EXPECT_EQ(readFile(dir.path() / "out.txt").substr(1, 3), "PNG");

    std::filesystem::create_directory(dir.path() / "real");
    // The stale content makes it visible whether the target behind the link was actually
    // rewritten.
    std::ofstream(dir.path() / "real" / "t.csv") << "stale";
    // The relative link target resolves against the link's own folder, so it points at real/t.csv.
    std::filesystem::create_symlink("real/t.csv", dir.path() / "link.csv");
    ASSERT_EQ(runProgram("--batch --scenario 1 --dump-table '" + dir.str() + "/link.csv'" + d, dir),
              0);
    // The link itself must survive, and the file it names must receive the new dump.
    EXPECT_TRUE(std::filesystem::is_symlink(dir.path() / "link.csv"));
    EXPECT_EQ(readFile(dir.path() / "real" / "t.csv").rfind(header, 0), 0u);
}

/// Runs the program in `folder` as its current folder, its standard output
/// and error to out.txt and err.txt there; returns its exit status.
int runIn(const apptest::TempFolder& folder, const std::string& args) {
    // The shell first changes into the folder, so relative outputs such as "written", ".", "-" and
    // "./-" resolve there.
    const std::string command = "cd '" + folder.str() + "' && " + apptest::ownEnvironment() + "'" +
                                TAVLEN_BINARY + "' " + args + " >out.txt 2>err.txt";
    const int status = std::system(command.c_str());
    // A program killed by a signal reports -1, which matches no status the tests expect.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Each of the three outputs is written once to a file and once to "-". The two results must be
// byte-identical, and no file named "-" may appear.
TEST(BatchRun, EachOutputsDashIsStandardOutputWithTheFilesBytes) {
    // --dir . is the folder runIn changed into, so each run keeps its files to itself.
    const std::string run = "--batch --scenario 3 --iterations 30 --ms-per-iteration 7 --dir . ";
    for (const std::string output : {"--dump-table", "--dump-controls", "--screenshot"}) {
        SCOPED_TRACE(output);
        apptest::TempFolder toFile, toStream;
        ASSERT_EQ(runIn(toFile, run + output + " written"), 0)
            << readFile(toFile.path() / "err.txt");
        ASSERT_EQ(runIn(toStream, run + output + " -"), 0) << readFile(toStream.path() / "err.txt");
        const std::string written = readFile(toFile.path() / "written");
        // More than 1000 bytes ensures an empty or truncated output cannot pass the comparison.
        EXPECT_GT(written.size(), 1000u);
        EXPECT_TRUE(readFile(toStream.path() / "out.txt") == written)
            << "standard output holds the file and nothing else";
        // With the output sent to a file, standard output must stay empty.
        EXPECT_EQ(readFile(toFile.path() / "out.txt"), "");
        EXPECT_FALSE(std::filesystem::exists(toStream.path() / "-"));
    }
    // A saved run always goes to a file: its "-" is one in the current folder,
    // which --load-state takes back.
    apptest::TempFolder saved;
    // --save-state "-" names a file, while --dump-table "-" in the same run still goes to standard
    // output.
    ASSERT_EQ(runIn(saved, run + "--save-state - --dump-table -"), 0)
        << readFile(saved.path() / "err.txt");
    EXPECT_EQ(readFile(saved.path() / "out.txt").rfind(std::string(batch::kDumpHeader), 0), 0u);
    ASSERT_TRUE(std::filesystem::is_regular_file(saved.path() / "-"));
    // The state saved as "-" is loaded back through ./-.
    EXPECT_EQ(runIn(saved, "--batch --load-state ./- --dir ."), 0)
        << readFile(saved.path() / "err.txt");
    // ./- and - name the same file, so the two outputs clash and the run is refused with status 2.
    EXPECT_EQ(runIn(saved, run + "--save-state - --dump-controls ./-"), 2);
    EXPECT_EQ(readFile(saved.path() / "err.txt"),
              "tavlen: --dump-controls ./- and --save-state - are the same file; give each "
              "output a file of its own\n");
}

// Two kinds of unwritable path are tried: "taken", an existing directory, and missing/w.png, whose
// folder does not exist. Each must be refused with status 2 before the run.
TEST(BatchRun, OutputsThatCannotBeWrittenAreRefusedBeforeTheRun) {
    apptest::TempFolder dir;
    const std::string d = " --dir '" + dir.str() + "'";
    std::filesystem::create_directory(dir.path() / "taken");
    for (const std::string output : {"--dump-table", "--screenshot"}) {
        for (const std::string name : {"taken", "missing/w.png"}) {
            const std::string path = dir.str() + "/" + name;
            EXPECT_EQ(runProgram("--batch --scenario 1 " + output + " '" + path + "'" + d, dir), 2)
                << output << " " << name;
            const std::string err = readFile(dir.path() / "err.txt");
            // Only the start of the message is fixed: the option, the path as given, then the
            // reason.
            EXPECT_EQ(err.rfind("tavlen: " + output + " " + path + ": ", 0), 0u) << err;
        }
    }
    // Listing the folder proves that no tallyho.txt, events.txt or output file was created.
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir.path()))
        names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    // Refused before the window loads: not even the parameter file is written.
    EXPECT_EQ(names, (std::vector<std::string>{"err.txt", "out.txt", "taken"}));
    EXPECT_TRUE(std::filesystem::is_empty(dir.path() / "taken"));
}

/// Runs the program with `args` in a child process whose files may not grow
/// beyond `limitBytes`, as a shell's `ulimit -f` does, with the signal that a
/// write past the limit raises at its default (ending the process): the
/// program must ignore it itself, so that each write fails instead. It gets
/// cache and config folders of its own under `home`. Returns the exit status
/// and the standard error, read through a pipe, which the limit does not touch.
std::pair<int, std::string> withFileSizeLimit(rlim_t limitBytes, const std::filesystem::path& home,
                                              const std::vector<std::string>& args) {
    // Everything the child needs is made before the fork, which copies one
    // thread only: the child calls nothing that allocates.
    std::vector<std::string> env = {"QT_QPA_PLATFORM=offscreen"};
    // One cache, config and data folder is made under home for each name. "cache" becomes
    // XDG_CACHE_HOME, and the other two follow the same pattern.
    for (const char* folder : {"cache", "config", "data"}) {
        std::filesystem::create_directories(home / folder);
        std::string name = folder;
        for (char& c : name)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        env.push_back("XDG_" + name + "_HOME=" + (home / folder).string());
    }
    // envp points into env's strings, so env must outlive the fork and exec below.
    std::vector<char*> envp;
    for (std::string& e : env)
        envp.push_back(e.data());
    // The rest of the environment is copied, leaving out the four variables set above, so the
    // child sees each of them once and with the test's value.
    for (char** e = environ; *e; ++e) {
        const std::string_view entry(*e);
        const std::string_view name = entry.substr(0, entry.find('='));
        if (name != "QT_QPA_PLATFORM" && name != "XDG_CACHE_HOME" && name != "XDG_CONFIG_HOME" &&
            name != "XDG_DATA_HOME")
            envp.push_back(*e);
    }
    envp.push_back(nullptr);
    // The binary path is argv[0]. The pointers point into args, which stays alive until execve.
    std::vector<char*> argv{const_cast<char*>(TAVLEN_BINARY)};
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    int ends[2];
    if (::pipe(ends) != 0) return {-1, "no pipe"};
    const pid_t child = ::fork();
    if (child == 0) {
        ::dup2(ends[1], STDERR_FILENO);
        ::close(ends[0]);
        ::close(ends[1]);
        // Standard output goes to /dev/null, so only standard error is read back.
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, STDOUT_FILENO);
        ::signal(SIGXFSZ, SIG_DFL);
        const rlimit limit{limitBytes, limitBytes};
        // If the limit cannot be set, status 126 keeps this case apart from a failed execve, which
        // gives 127.
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(126);
        ::execve(TAVLEN_BINARY, argv.data(), envp.data());
        ::_exit(127);
    }
    ::close(ends[1]);
    std::string err;
    char buf[4096];
    // Reading continues until end of file. A read interrupted by a signal is retried, and any
    // other error stops it.
    for (ssize_t n; (n = ::read(ends[0], buf, sizeof buf)) != 0;)
        if (n > 0)
            err.append(buf, static_cast<std::size_t>(n));
        else if (errno != EINTR)
            break;
    ::close(ends[0]);
    // waitpid blocks until the child ends. It runs only after the pipe is drained, so a child
    // writing a lot of standard error cannot stall on a full pipe.
    int status = 0;
    ::waitpid(child, &status, 0);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, err};
}

// The names are sorted so that tests can compare folder listings independent of directory order.
std::vector<std::string> namesIn(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(folder))
        names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// The limit is 64 bytes, and every file the run tries to write must fail. The run ends with status
// 1 and one line per failure, in a fixed order.
TEST(BatchRun, FileSizeLimitFailsEveryFileAndLeavesNothingBehind) {
    // Below the smallest file the program writes (the parameter file, one
    // short line), so every kind of file fails.
    constexpr rlim_t kLimit = 64;
    apptest::TempFolder dir;
    const std::filesystem::path folder = dir.path() / "folder";
    const std::filesystem::path out = dir.path() / "out";
    std::filesystem::create_directory(folder);
    std::filesystem::create_directory(out);
    // An older log is placed first to show that the run truncates it and does not append.
    std::ofstream(folder / "events.txt") << "an older run's log\r\n";
    const auto [status, err] = withFileSizeLimit(
        kLimit, dir.path() / "home",
        {"--batch", "--scenario", "1", "--iterations", "20", "--ms-per-iteration", "10", "--dir",
         folder.string(), "--save-state", (out / "r.tavlen").string(), "--dump-table",
         (out / "t.csv").string(), "--dump-controls", (out / "c.csv").string(), "--screenshot",
         (out / "s.png").string()});
    const std::string tooLarge = std::strerror(EFBIG);
    const auto cannot = [&](const std::filesystem::path& p) {
        return "cannot write " + p.string() + ": " + tooLarge + "\n";
    };
    // Failed writes give status 1 even though the simulation itself ran.
    EXPECT_EQ(status, 1);
    // The libraries under the program (fontconfig writing its cache, say) meet
    // the same limit and may say so: only the program's own lines count.
    EXPECT_EQ(apptest::programLines(err),
              "tavlen: Parameters not saved: " + cannot(folder / "tallyho.txt") +
                  "tavlen: events.txt cannot be written (" + tooLarge +
                  "); the run goes on without it\n" + "tavlen: --save-state " +
                  (out / "r.tavlen").string() + ": " + cannot(out / "r.tavlen") +
                  "tavlen: " + cannot(out / "t.csv") + "tavlen: " + cannot(out / "c.csv") +
                  "tavlen: " + cannot(out / "s.png"));
    // The log is written in place by its nature: the header truncates it.
    // The lock keeps a second program out of the folder.
    EXPECT_EQ(namesIn(folder), (std::vector<std::string>{"events.txt"}));
    // The log holds exactly kLimit bytes: truncated by the new header, then written up to the
    // limit.
    EXPECT_EQ(std::filesystem::file_size(folder / "events.txt"), kLimit);
    // The output folder stays empty, so no partly written output file is left behind.
    EXPECT_TRUE(namesIn(out).empty());
}

// Each pair of outputs that reaches the same file must be refused with status 2 and one line,
// before anything runs.
TEST(BatchRun, TwoOutputsThatAreOneFileAreRefusedBeforeTheRun) {
    apptest::TempFolder dir;
    const std::string d = dir.str();
    std::filesystem::create_directory(dir.path() / "sub");
    std::ofstream(dir.path() / "kept.png") << "kept";
    std::filesystem::create_symlink("kept.png", dir.path() / "to-kept.png");
    std::filesystem::create_symlink("sub/new.csv", dir.path() / "to-new.csv");  // dangling
    // The cases: the same path; "-" and /dev/stdout; "-" twice; a file and a link to it; a
    // dangling link and the path it will create; a path through sub/..; and clashes with the event
    // log or the parameter file of --dir.
    const std::pair<std::string, std::string> cases[] = {
        {"--dump-table " + d + "/x.csv --dump-controls " + d + "/x.csv",
         "--dump-table " + d + "/x.csv and --dump-controls " + d + "/x.csv"},
        {"--dump-table - --screenshot /dev/stdout", "--dump-table - and --screenshot /dev/stdout"},
        {"--dump-controls - --screenshot -", "--dump-controls - and --screenshot -"},
        {"--dump-table " + d + "/kept.png --screenshot " + d + "/to-kept.png",
         "--dump-table " + d + "/kept.png and --screenshot " + d + "/to-kept.png"},
        {"--save-state " + d + "/to-new.csv --dump-table " + d + "/sub/new.csv",
         "--dump-table " + d + "/sub/new.csv and --save-state " + d + "/to-new.csv"},
        {"--dump-table " + d + "/sub/../y.csv --dump-controls " + d + "/y.csv",
         "--dump-table " + d + "/sub/../y.csv and --dump-controls " + d + "/y.csv"},
        {"--dump-table " + d + "/events.txt",
         "--dump-table " + d + "/events.txt and the event log of --dir " + d + "/events.txt"},
        {"--dump-controls " + d + "/./tallyho.txt",
         "--dump-controls " + d + "/./tallyho.txt and the parameter file of --dir " + d +
             "/tallyho.txt"},
    };
    for (const auto& [outputs, both] : cases) {
        EXPECT_EQ(runProgram("--batch --scenario 1 --dir '" + d + "' " + outputs, dir), 2)
            << outputs;
        EXPECT_EQ(readFile(dir.path() / "err.txt"),
                  "tavlen: " + both + " are the same file; give each output a file of its own\n");
        // Nothing reaches standard output, not even from the option that does not clash.
        EXPECT_EQ(readFile(dir.path() / "out.txt"), "");
    }
    // Nothing ran: no run's files, and the file behind the link as it was.
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "tallyho.txt"));
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "events.txt"));
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "x.csv"));
    // The file behind the link keeps its old content, which shows the refusal came before any
    // write.
    EXPECT_EQ(readFile(dir.path() / "kept.png"), "kept");
}

// Without --dir, the files folder is XDG_DATA_HOME followed by /tavlen. Outputs are compared
// against it without the folder being created.
TEST(BatchRun, WithoutDirAnOutputIsCheckedAgainstTheWindowsFolderWithoutMakingIt) {
    apptest::TempFolder dir;
    const std::string d = dir.str();
    const std::string user = d + "/data/tavlen";
    const std::string env = "env XDG_DATA_HOME='" + d + "/data' ";
    const std::pair<std::string, std::string> cases[] = {
        {"--dump-table '" + user + "/events.txt'",
         "--dump-table " + user + "/events.txt and the event log of the files folder " + user +
             "/events.txt"},
        {"--dump-controls '" + user + "/tallyho.txt'",
         "--dump-controls " + user + "/tallyho.txt and the parameter file of the files folder " +
             user + "/tallyho.txt"},
    };
    for (const auto& [outputs, both] : cases) {
        // The environment prefix is passed to runProgram so that only these runs see the temporary
        // data home.
        EXPECT_EQ(apptest::runProgram("--batch --scenario 1 " + outputs, dir, env), 2) << outputs;
        EXPECT_EQ(readFile(dir.path() / "err.txt"),
                  "tavlen: " + both + " are the same file; give each output a file of its own\n");
        // Reading the command line made no folder.
        EXPECT_FALSE(std::filesystem::exists(d + "/data"));
    }
    // An output beside them is no clash, and the run makes the folder.
    EXPECT_EQ(apptest::runProgram(
                  "--batch --scenario 1 --quiet --dump-table '" + d + "/events.txt'", dir, env),
              0);
    EXPECT_TRUE(std::filesystem::exists(user + "/events.txt"));
}

// The image format follows the output's suffix, with PNG for a name without one. Unknown suffixes
// are refused before the run.
TEST(BatchRun, ScreenshotTakesTheFormatItsSuffixNames) {
    apptest::TempFolder dir;
    const std::string d = " --dir '" + dir.str() + "'";
    // WebP is checked only when the installed image plugins can write it.
    const bool webp = QImageWriter::supportedImageFormats().contains("webp");
    // The first bytes of each format's files.
    const std::pair<std::string, std::string> written[] = {
        {"w.png", "\x89PNG"},       {"w", "\x89PNG"}, {"w.jpg", "\xFF\xD8\xFF"},
        {"w.JPEG", "\xFF\xD8\xFF"}, {"w.bmp", "BM"},  {"w.webp", "RIFF"},
    };
    for (const auto& [name, magic] : written) {
        // The WebP case is skipped when the writer cannot produce it; it then moves to the refused
        // list below.
        if (name == "w.webp" && !webp) continue;
        const std::string path = dir.str() + "/" + name;
        ASSERT_EQ(runProgram("--batch --scenario 1 --screenshot '" + path + "'" + d, dir), 0)
            << name << readFile(dir.path() / "err.txt");
        EXPECT_EQ(readFile(path).substr(0, magic.size()), magic) << name;
    }
    // w.png.old is refused because only its last suffix is considered.
    std::vector<std::string> refused = {"w.gif", "w.txt", "w.png.old"};
    if (!webp) refused.push_back("w.webp");
    for (const std::string& name : refused) {
        const std::string path = dir.str() + "/" + name;
        EXPECT_EQ(runProgram("--batch --scenario 1 --screenshot '" + path + "'" + d, dir), 2);
        const std::string err = readFile(dir.path() / "err.txt");
        // The list is checked as a prefix, so any formats named after png are not compared.
        EXPECT_EQ(err.rfind("tavlen: --screenshot " + path +
                                ": no picture format has that suffix; the suffixes are bmp, jpeg, "
                                "jpg, png",
                            0),
                  0u)
            << err;
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
        // A refused screenshot leaves no file at its path.
        EXPECT_FALSE(std::filesystem::exists(path));
    }
}

// The parameter file holds only three numbers here. The run still ends with 0, uses the defaults,
// and keeps the old file under a .bad name with its bytes unchanged.
TEST(BatchRun, UnreadableParameterFileIsKeptAndReportedOnStandardError) {
    apptest::TempFolder dir;
    std::ofstream(dir.path() / "tallyho.txt") << "1,2,3\r\n";
    ASSERT_EQ(runProgram("--batch --scenario 1 --dir '" + dir.str() + "'", dir), 0);
    EXPECT_EQ(readFile(dir.path() / "err.txt"),
              "tavlen: tallyho.txt could not be read; defaults used (old file kept as "
              "tallyho.txt.bad)\n");
    EXPECT_EQ(readFile(dir.path() / "tallyho.txt.bad"), "1,2,3\r\n");
}

// Text3 and TXdead are set in one run, and the run must succeed with status 0.
TEST(BatchRun, EveryTextBoxCanBeSetLockedOnesToo) {
    apptest::TempFolder dir;
    const std::string d = " --dir '" + dir.str() + "'";
    EXPECT_EQ(runProgram("--batch --scenario 1 --set Text3=5 --set TXdead=150" + d, dir), 0);
}

// --list-controls prints one line per control to standard output. The name is the text up to the
// first space, and no name may appear twice.
TEST(BatchRun, ListsEveryControlThatSetAndScriptsTake) {
    apptest::TempFolder dir;
    ASSERT_EQ(runProgram("--batch --list-controls", dir), 0);
    std::istringstream list(readFile(dir.path() / "out.txt"));
    std::map<std::string, std::string> byName;
    std::string line;
    while (std::getline(list, line)) {
        const std::string name = line.substr(0, line.find(' '));
        EXPECT_TRUE(byName.emplace(name, line).second) << name << " twice";
    }
    // More than 150 entries must be listed, a floor that catches a truncated list.
    EXPECT_GT(byName.size(), 150u);
    // The column header is keyed by its own first word, "NAME".
    EXPECT_EQ(byName["NAME"],
              "NAME           KIND       SCRIPT VERBS                        CAPTION OR TOOL TIP");
    EXPECT_EQ(byName["TXplanets"].rfind(
                  "TXplanets      textbox    set dblclick type leave             ", 0),
              0u)
        << byName["TXplanets"];
    // A line longer than the padded verb column shows that the tool tip is printed after it.
    EXPECT_GT(byName["TXplanets"].size(), 62u);  // its tool tip follows
    EXPECT_EQ(byName["ChGlob"],
              "ChGlob         checkbox   set click                           Impact Craters");
    EXPECT_EQ(byName["Cdp(3)"].rfind(
                  "Cdp(3)         button     click                               3", 0),
              0u);
    EXPECT_EQ(byName["Hspac"].rfind("Hspac          scrollbar  scroll", 0), 0u);
    EXPECT_EQ(byName["OptUp(4)"].rfind(
                  "OptUp(4)       option     click                               4", 0),
              0u);
    // A picture accepts five script verbs and has no caption.
    EXPECT_EQ(byName["PicMoon"], "PicMoon        picture    click dblclick point dblpoint wheel");
    EXPECT_EQ(byName["TimZkrol"].rfind("TimZkrol       timer      tick ", 0), 0u)
        << byName["TimZkrol"];
    // A frame takes no verbs, shown as "-".
    EXPECT_EQ(byName["FraMoon"].rfind("FraMoon        frame      -               ", 0), 0u);
    // Nothing was loaded or written.
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "tallyho.txt"));
}

// The progress line appears only when standard error is a terminal, and --quiet removes it there
// too.
TEST(BatchRun, ProgressLineOnATerminalOnly) {
    apptest::TempFolder dir;
    const std::string args = "--batch --scenario 1 --iterations 400 --dir '" + dir.str() + "'";
    // In a pipe (as runProgram runs it): nothing.
    ASSERT_EQ(runProgram(args, dir), 0);
    // runProgram captures standard error in a file, so the progress line must not appear there.
    EXPECT_EQ(readFile(dir.path() / "err.txt"), "");

    for (const bool quiet : {false, true}) {
        const std::string seen = onTerminal(args + (quiet ? " --quiet" : ""));
        if (quiet) {
            EXPECT_EQ(seen, "");
            continue;
        }
        EXPECT_EQ(seen.rfind("\r[", 0), 0u) << seen;
        EXPECT_NE(seen.find("/400 iterations"), std::string::npos) << seen;
        // The line is erased at the end, and nothing else is left on it.
        ASSERT_GE(seen.size(), 4u);
        // The run ends with a carriage return and the erase-to-end-of-line escape, leaving the
        // terminal line blank.
        EXPECT_EQ(seen.substr(seen.size() - 4), "\r\033[K") << seen;
    }
}

// The redirections are applied left to right: 2>&1 points standard error at the pipe, then
// >/dev/null moves only standard output away.
TEST(BatchRun, ProgressLineNeverGoesIntoAPipe) {
    apptest::TempFolder dir;
    const std::string command = apptest::ownEnvironment() + "'" + TAVLEN_BINARY +
                                "' --batch --scenario 1 --iterations 400 --dir '" + dir.str() +
                                "' 2>&1 >/dev/null | cat >'" + dir.str() + "/piped.txt'";
    ASSERT_EQ(std::system(command.c_str()), 0);
    EXPECT_EQ(readFile(dir.path() / "piped.txt"), "");
}

/// The lines of the controls dump by name.
std::map<std::string, std::string> controlLines(const std::string& csv) {
    std::map<std::string, std::string> out;
    std::istringstream in(csv);
    std::string line;
    while (std::getline(in, line))
        out[line.substr(0, line.find(','))] = line;
    return out;
}

// Scenario 4 runs with two settings. The controls dump must be the same in two folders, and it
// must start with the header and the PiZX line.
TEST(BatchRun, DumpsEveryControlAfterTheRun) {
    apptest::TempFolder a, b;
    auto run = [](const apptest::TempFolder& dir) {
        const std::string args =
            "--batch --scenario 4 --set TXplanets=120 --set ChGlob=0 --iterations 40 "
            "--ms-per-iteration 5 --dir '" +
            dir.str() + "' --dump-controls '" + dir.str() + "/c.csv'";
        EXPECT_EQ(runProgram(args, dir), 0) << readFile(dir.path() / "err.txt");
        return readFile(dir.path() / "c.csv");
    };
    const std::string csv = run(a);
    EXPECT_EQ(csv, run(b));  // the same run gives the same file, byte for byte
    ASSERT_EQ(csv.rfind(std::string(batch::kControlsHeader) + "\nPiZX,picture,,,,1,1,#", 0), 0u)
        << csv.substr(0, 200);

    std::map<std::string, std::string> line = controlLines(csv);
    // Each expected control is checked by the start of its line, leaving later fields such as
    // colours free.
    struct Expect {
        const char* name;
        std::string start;
    };
    const Expect expected[] = {
        {"TXplanets", "TXplanets,textbox,120,,,1,1,#"},  // a box the run typed into
        {"Labill",
         "Labill,label,\"Algorithm [ 4 ] Earth and Moon\rThat moon has to blow.\",,,1,1,#"},
        {"Label4", "Label4,label,thousands km,,,1,1,#"},  // a caption the scenario set
        {"ChGlob", "ChGlob,checkbox,Impact Craters,,0,1,1,#"},
        {"Hcelest", "Hcelest,scrollbar,,4,,1,1,#"},  // the scenario's selection
        {"Hippo", "Hippo,scrollbar,,4,,1,1,#"},
        {"Command2", "Command2,button,Go,,,0,1,#"},
        {"Tr", "Tr,timer,,15,,0,0,,,"},
        {"TimZkrol", "TimZkrol,timer,,60,,0,1,,,"},  // the focus view took up its rate
    };
    for (const Expect& e : expected)
        EXPECT_EQ(line[e.name].rfind(e.start, 0), 0u) << line[e.name];
    // Colours as #RRGGBB, and an empty tool tip ends the line.
    EXPECT_EQ(line["Labill"].substr(line["Labill"].size() - 9), ",#000000,") << line["Labill"];
    int selected = 0;
    // Exactly one of the eight option buttons OptUp(0) to OptUp(7) must show the selected pattern.
    for (int i = 0; i < 8; ++i) {
        const std::string& option = line["OptUp(" + std::to_string(i) + ")"];
        ASSERT_EQ(option.rfind("OptUp(" + std::to_string(i) + "),option," + std::to_string(i), 0),
                  0u);
        selected += option.find(",1,1,1,#") != std::string::npos;
    }
    EXPECT_EQ(selected, 1);

    // Scenario 1 runs again in folder a, this time with the controls dump sent to standard output.
    ASSERT_EQ(
        runProgram(
            "--batch --scenario 1 --dump-controls -" + std::string(" --dir '") + a.str() + "'", a),
        0);
    EXPECT_EQ(readFile(a.path() / "out.txt").rfind(std::string(batch::kControlsHeader), 0), 0u);
}

TEST(BatchRun, WindowWithoutADisplayEndsWithOneLine) {
    // No display at all, and a DISPLAY whose server is not there (a stale one).
    for (const char* display : {"-u DISPLAY", "DISPLAY=:4711"}) {
        SCOPED_TRACE(display);
        apptest::TempFolder dir;
        const std::string command = std::string("env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM ") +
                                    display + " " + apptest::userFolderWords() + "'" +
                                    TAVLEN_BINARY + "' >'" + dir.str() + "/out.txt' 2>'" +
                                    dir.str() + "/err.txt'";
        const int status = std::system(command.c_str());
        ASSERT_TRUE(WIFEXITED(status));
        // Without --batch and without a display, the run must end with status 1 and one line of
        // advice.
        EXPECT_EQ(WEXITSTATUS(status), 1);
        EXPECT_EQ(readFile(dir.path() / "err.txt"),
                  "tavlen: no display found; use --batch to run without a window\n");
    }
}

// csvNumber gives the shortest text that reads back as the same double. For example, -0.0 prints
// as "0", and the float 0.8 widened to double shows all the digits it needs.
TEST(BatchDump, NumbersInTheShortestTextThatReadsBack) {
    const std::pair<double, const char*> cases[] = {
        {0.0, "0"},      {-0.0, "0"},      {42.0, "42"},
        {-3.0, "-3"},    {0.1, "0.1"},     {1e20, "1e+20"},
        {1e-8, "1e-08"}, {127.5, "127.5"}, {double(0.8f), "0.800000011920929"},
    };
    for (const auto& [x, text] : cases)
        EXPECT_EQ(batch::csvNumber(x), text) << x;
}

// csvField quotes a field only when it holds a comma, a quote or a carriage return, and doubles
// any inner quote. The empty name stays empty.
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
        EXPECT_EQ(batch::csvField(name), field) << name;
}

// The row count is clipped to the table: a top index of 32767 gives 10001 lines, the header plus
// rows 0 to 9999. A top index of -1 gives the header alone.
TEST(BatchDump, RowsStopAtTheTopRowAndStayInTheTable) {
    auto table = std::make_unique<physics::BodyTable>();
    table->BodyName[9999] = "Last";
    const std::string all = batch::tableCsv(*table, 32767);
    EXPECT_EQ(std::count(all.begin(), all.end(), '\n'), 10001);
    EXPECT_NE(all.find("\n9999,Last,"), std::string::npos);
    const std::string none = batch::tableCsv(*table, -1);
    EXPECT_EQ(none, std::string(batch::kDumpHeader) + "\n");
}

}  // namespace

namespace {

// 200 iterations saved and then 300 more loaded must give the same table as 500 in one run. The
// ms-per-iteration value is given again on load.
TEST(BatchRun, SavedStateContinuesToTheSameTable) {
    // Each start in a folder of its own: a run that finds tallyho.txt takes its seed from it.
    apptest::TempFolder dir, wholeDir;
    const std::string d = "'" + dir.str() + "'";
    const std::string w = "'" + wholeDir.str() + "'";
    // TXplanets=150 and 41 ms per iteration make a sizeable run, and the size is checked on the
    // whole table below.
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

TEST(BatchRun, SavedStateAfterANovaAndALaunchContinuesToTheSameTable) {
    apptest::TempFolder dir, wholeDir, plainDir;
    const std::string d = "'" + dir.str() + "'";
    const std::string w = "'" + wholeDir.str() + "'";
    const std::string p = "'" + plainDir.str() + "'";
    // Each line of the script is an iteration number, a verb and a control. Every line falls
    // within the first 60 iterations, so the script's effects are in the saved state.
    const std::string script =
        "0 scroll Hcelest=21\n0 set TXmo=3000\n0 click Command11\n"
        "20 click Command12\n40 click OpExIm(2)\n40 click Command11\n";
    for (const auto* folder : {&dir, &wholeDir})
        std::ofstream(folder->path() / "run.script") << script;
    const std::string start = "--batch --scenario 1 --ms-per-iteration 20";
    ASSERT_EQ(runProgram(start + " --iterations 120 --dir " + w + " --script " + w +
                             "/run.script --dump-table " + w + "/whole.csv",
                         wholeDir),
              0)
        << readFile(wholeDir.path() / "err.txt");
    // The saving run executes the script itself; the loading run gets no script.
    ASSERT_EQ(runProgram(start + " --iterations 60 --dir " + d + " --script " + d +
                             "/run.script --save-state " + d + "/run.tavlen",
                         dir),
              0)
        << readFile(dir.path() / "err.txt");
    const std::string savedLog = readFile(dir.path() / "events.txt");
    ASSERT_EQ(runProgram("--batch --load-state " + d +
                             "/run.tavlen --iterations 60 --ms-per-iteration 20 --dir " + d +
                             " --dump-table " + d + "/continued.csv",
                         dir),
              0)
        << readFile(dir.path() / "err.txt");
    // The continued run is the same run: its events go on in the same log, under one header.
    const std::string log = readFile(dir.path() / "events.txt");
    EXPECT_NE(savedLog.find(" to form "), std::string::npos) << savedLog;  // the first nova
    // The saved log must be a prefix of the final one.
    EXPECT_EQ(log.rfind(savedLog, 0), 0u) << log;
    // Searching from offset 1 shows that the title line appears only once, at the start.
    EXPECT_EQ(log.find("Tavlen: Mars and Ceres", 1), std::string::npos);
    ASSERT_EQ(
        runProgram(start + " --iterations 120 --dir " + p + " --dump-table " + p + "/plain.csv",
                   plainDir),
        0);
    const std::string whole = readFile(wholeDir.path() / "whole.csv");
    // A run without the script must give a different table, proving the script changed something
    // the save had to carry.
    EXPECT_NE(whole, readFile(plainDir.path() / "plain.csv")) << "the script changed the run";
    EXPECT_TRUE(whole == readFile(dir.path() / "continued.csv"));
}

TEST(BatchRun, RefusedSavedStateEndsWithAMessage) {
    apptest::TempFolder dir;
    const std::string d = "'" + dir.str() + "'";
    { std::ofstream(dir.path() / "bad.tavlen") << "TAVLEN SAVED RUN\nformat 7\n"; }
    EXPECT_EQ(runProgram("--batch --load-state " + d + "/bad.tavlen --dir " + d, dir), 2);
    EXPECT_NE(readFile(dir.path() / "err.txt").find("newer version"), std::string::npos)
        << readFile(dir.path() / "err.txt");
    // --load-state and --scenario together are refused with status 2.
    EXPECT_EQ(runProgram("--batch --scenario 1 --load-state " + d + "/bad.tavlen --dir " + d, dir),
              2);
    EXPECT_NE(readFile(dir.path() / "err.txt").find("takes the place of --scenario"),
              std::string::npos);
}

}  // namespace
