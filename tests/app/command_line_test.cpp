// The command line: every option of the table, the values they refuse, and
// help and version in GNU style.
#include "app/command_line.h"

#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "physics/gravity_kernels.h"
#include "tests/qt_test_support.h"

namespace {

using Mode = app::CommandLine::Mode;

// Takes the vector by value so that a braced list of strings can be passed directly.
app::CommandLine parse(std::vector<std::string> args) {
    return app::parseCommandLine(args);
}

TEST(CommandLine, EveryBatchOptionIsRead) {
    apptest::TempFolder dir;
    // Both forms of an option are read: the value as the next argument, and joined with = as in
    // --set=ChGlob=0.
    const app::CommandLine c = parse({"--batch",
                                      "--scenario",
                                      "7",
                                      "--set",
                                      "TXplanets=400",
                                      "--set=ChGlob=0",
                                      "--iterations",
                                      "3000",
                                      "--ms-per-iteration",
                                      "2",
                                      "--dir",
                                      dir.str(),
                                      "--dump-table",
                                      "-",
                                      "--dump-controls",
                                      "c.csv",
                                      "--screenshot",
                                      "w.png",
                                      "--report-rate",
                                      "--fresh",
                                      "--quiet"});
    ASSERT_EQ(c.mode, Mode::Batch) << c.text;
    const batch::BatchOptions& o = c.batch;
    EXPECT_EQ(o.scenario, 7);
    ASSERT_EQ(o.settings.size(), 2u);
    // The settings keep the order they were given in, split at the first = only.
    EXPECT_EQ(o.settings[0], (std::pair<std::string, std::string>{"TXplanets", "400"}));
    EXPECT_EQ(o.settings[1], (std::pair<std::string, std::string>{"ChGlob", "0"}));
    EXPECT_EQ(o.iterations, 3000);
    EXPECT_EQ(o.msPerIteration, 2);
    EXPECT_EQ(o.folder, dir.str());
    // "-" is kept as it is written; the parser gives it no meaning of its own.
    EXPECT_EQ(o.dumpTable, "-");
    EXPECT_EQ(o.dumpControls, "c.csv");
    EXPECT_EQ(o.screenshot, "w.png");
    EXPECT_TRUE(o.reportRate);
    EXPECT_TRUE(o.quiet);
    EXPECT_TRUE(o.fresh);
    // --fresh is off unless given.
    EXPECT_FALSE(parse({"--batch", "--scenario", "1"}).batch.fresh);
    EXPECT_FALSE(o.listControls);
    // Without --dir the folder is left for the program to find (dataFolder()).
    EXPECT_EQ(parse({"--batch", "--scenario", "1"}).batch.folder, "");

    // No arguments at all open the window.
    EXPECT_EQ(parse({}).mode, Mode::Window);
    const app::CommandLine rate = parse({"--rate-check", "5"});
    EXPECT_EQ(rate.mode, Mode::Window);
    EXPECT_EQ(rate.rateCheckSeconds, 5);
    // --list-controls with --batch needs no scenario.
    EXPECT_EQ(parse({"--batch", "--list-controls"}).mode, Mode::Batch);
}

TEST(CommandLine, TheWindowOpensAFileByWhatItHoldsOrPressesAScenario) {
    apptest::TempFolder dir;
    // Renamed files open as what they are: the first line decides.
    const std::string run = (dir.path() / "kept.tavlen").string();
    const std::string renamedRun = (dir.path() / "kept.txt").string();
    const std::string recording = (dir.path() / "r.tavlen-recording").string();
    // The saved run is written with CRLF line ends and the renamed copy with LF, so both line ends
    // must be recognised.
    std::ofstream(run) << "TAVLEN SAVED RUN\r\nformat 1\r\n";
    std::ofstream(renamedRun) << "TAVLEN SAVED RUN\nformat 1\n";
    std::ofstream(recording) << "TAVLEN RECORDING\nformat 1\n";
    struct Case {
        std::vector<std::string> args;
        std::string openRun, replay;
        int scenario;
    };
    // A scenario of -1 is what the parser reports when no --scenario is given.
    const Case cases[] = {
        {{run}, run, "", -1},
        {{renamedRun}, renamedRun, "", -1},
        {{recording}, "", recording, -1},
        {{"--scenario", "3"}, "", "", 3},
        {{"--scenario", "0", "--rate-check", "2"}, "", "", 0},
        {{"--replay", recording}, "", recording, -1},
    };
    for (const Case& c : cases) {
        const app::CommandLine r = app::parseCommandLine(c.args);
        // The first argument and the parser's text are printed so a failing case can be told
        // apart.
        ASSERT_EQ(r.mode, Mode::Window) << c.args[0] << " " << r.text;
        EXPECT_EQ(r.openRun, c.openRun) << c.args[0];
        EXPECT_EQ(r.batch.replay, c.replay) << c.args[0];
        EXPECT_EQ(r.batch.scenario, c.scenario) << c.args[0];
    }
    // A file the window cannot open is said in the window too, as a file
    // manager shows no standard error; a mistyped option is not.
    EXPECT_TRUE(app::parseCommandLine({(dir.path() / "missing.tavlen").string()}).showInWindow);
    EXPECT_FALSE(app::parseCommandLine({"--colour"}).showInWindow);
}

TEST(CommandLine, BadArgumentsGiveOneLineThatSaysWhy) {
    apptest::TempFolder dir;
    const std::string d = dir.str();
    struct Case {
        std::vector<std::string> args;
        std::string line;
    };
    // Each case must give exactly this text, so a change to any message shows up here.
    const Case cases[] = {
        {{"--batch", "--scenario", "1", "--scenario", "2", "--dir", d},
         "--scenario is given 2 times; it takes one value"},
        {{"--batch", "--scenario", "1", "--dir", d, "--dir", d},
         "--dir is given 2 times; it takes one value"},
        {{"--batch", "--scenario", "12", "--dir", d},
         "--scenario takes a whole number from 0 to 11, not 12"},
        {{"--batch", "--scenario", "1", "--iterations", "-5", "--dir", d},
         "--iterations takes a whole number from 0 to 1000000000000, not -5"},
        {{"--batch", "--scenario", "1", "--ms-per-iteration", "1.5", "--dir", d},
         "--ms-per-iteration takes a whole number from 0 to 86400000, not 1.5"},
        {{"--rate-check", "0"}, "--rate-check takes a whole number from 1 to 3600, not 0"},
        {{"--batch", "--scenario", "1", "--colour", "red"},
         "unknown option --colour; see tavlen --help"},
        {{"-x"}, "unknown option -x; see tavlen --help"},
        {{"--batch", "--scenario"}, "missing value after '--scenario'; see tavlen --help"},
        {{"--scenario", "1", "--set", "TXspac=3"}, "--set needs --batch; see tavlen --help"},
        {{"--batch", "--dir", d},
         "--batch needs --scenario K, --load-state FILE or --replay FILE; see tavlen --help"},
        {{"--batch", "--scenario", "1", "--rate-check", "5"},
         "--rate-check is for the window, not for --batch; see tavlen --help"},
        {{"window"}, "window: cannot read the file"},
        {{d + "/file"},
         d + "/file: neither a saved run (.tavlen) nor a recording "
             "(.tavlen-recording)"},
        {{d}, d + ": cannot read the file"},
        {{d + "/run.tavlen", d + "/run.tavlen"},
         "unexpected argument " + d + "/run.tavlen; the window opens one file; see tavlen --help"},
        {{"--batch", "--scenario", "1", d + "/run.tavlen"},
         "unexpected argument " + d +
             "/run.tavlen; --batch takes --load-state FILE or --replay FILE; see tavlen --help"},
        {{"--scenario", "2", d + "/run.tavlen"},
         "the window opens " + d +
             "/run.tavlen or --scenario or --replay, one of them; see "
             "tavlen --help"},
        {{"--scenario", "2", "--replay", d + "/run.tavlen"},
         "the window replays --replay FILE or presses --scenario K, one of them; see tavlen "
         "--help"},
        {{"--batch", "--scenario", "1", "--set", "=3", "--dir", d},
         "--set takes NAME=TEXT, not =3"},
        {{"--batch", "--scenario", "1", "--dir", d + "/missing"},
         "--dir " + d + "/missing: the folder does not exist"},
        {{"--batch", "--scenario", "1", "--dir", d + "/file"},
         "--dir " + d + "/file: not a folder"},
    };
    // The files are written before parsing, which is when they are read: "file" holds neither
    // header, run.tavlen holds a saved run's first line, d itself is a folder, and "window" is a
    // relative path that does not exist.
    std::ofstream(dir.path() / "file") << "x";
    std::ofstream(dir.path() / "run.tavlen") << "TAVLEN SAVED RUN\n";
    // Every case must give the Error mode and its line word for word.
    for (const Case& c : cases) {
        const app::CommandLine r = app::parseCommandLine(c.args);
        EXPECT_EQ(r.mode, Mode::Error) << c.line;
        EXPECT_EQ(r.text, c.line);
    }
}

TEST(CommandLine, EveryNumberTakesBothEndsOfItsRangeAndRefusesOneBeyond) {
    apptest::TempFolder dir;
    const std::string d = dir.str();
    struct Bound {
        std::string option;
        long long min, max;
        std::vector<std::string> with;  ///< what the option needs beside it
        std::function<long long(const app::CommandLine&)> read;
    };
    // The base arguments of a batch run, for the options that need nothing more beside them.
    const std::vector<std::string> batch = {"--batch", "--scenario", "1", "--dir", d};
    const std::vector<Bound> bounds = {
        {"--scenario",
         0,
         11,
         {"--batch", "--dir", d},
         [](const app::CommandLine& c) { return c.batch.scenario; }},
        {"--iterations", 0, 1'000'000'000'000LL, batch,
         [](const app::CommandLine& c) { return c.batch.iterations; }},
        {"--ms-per-iteration", 0, 86'400'000,
         [&] {
             auto a = batch;
             a.insert(a.end(), {"--iterations", "1"});
             return a;
         }(),
         [](const app::CommandLine& c) { return c.batch.msPerIteration; }},
        {"--every", 1, 1'000'000'000'000LL,
         [&] {
             auto a = batch;
             a.insert(a.end(), {"--frames", d});
             return a;
         }(),
         [](const app::CommandLine& c) { return c.batch.framesEvery; }},
        {"--fps", 1, 1000,
         [&] {
             auto a = batch;
             a.insert(a.end(), {"--frames", d, "--iterations", "10", "--ms-per-iteration", "40"});
             return a;
         }(),
         [](const app::CommandLine& c) { return c.batch.framesPerSecond; }},
        {"--series-every", 1, 1'000'000'000'000LL,
         [&] {
             auto a = batch;
             a.insert(a.end(), {"--series", d + "/s.csv"});
             return a;
         }(),
         [](const app::CommandLine& c) { return c.batch.seriesEvery; }},
        {"--threads", 1, 2, batch, [](const app::CommandLine& c) { return c.batch.threads; }},
        {"--rate-check", 1, 3600, {}, [](const app::CommandLine& c) { return c.rateCheckSeconds; }},
    };
    for (const Bound& b : bounds) {
        SCOPED_TRACE(b.option);
        // Both ends of the range and the values just inside them must be read back unchanged.
        for (const long long good : {b.min, b.min + 1, b.max - 1, b.max}) {
            auto args = b.with;
            args.insert(args.end(), {b.option, std::to_string(good)});
            const app::CommandLine c = parse(args);
            ASSERT_NE(c.mode, Mode::Error) << good << ": " << c.text;
            EXPECT_EQ(b.read(c), good);
        }
        const std::string range =
            " takes a whole number from " + std::to_string(b.min) + " to " + std::to_string(b.max);
        // One beyond each end, a decimal, a plus sign, leading or trailing spaces, hex, empty text
        // and a 20-digit number too large for long long are all refused.
        for (const std::string& bad :
             {std::to_string(b.min - 1), std::to_string(b.max + 1), std::string("1.0"),
              std::string("+1"), std::string(" 1"), std::string("1 "), std::string("0x1"),
              std::string(""), std::string("99999999999999999999")}) {
            auto args = b.with;
            args.insert(args.end(), {b.option, bad});
            const app::CommandLine c = parse(args);
            EXPECT_EQ(c.mode, Mode::Error) << bad;
            // The message repeats the refused text as given, so for --scenario the text ends "not
            // -1", and for --every "not 0".
            EXPECT_EQ(c.text, b.option + range + ", not " + bad);
        }
    }
}

TEST(CommandLine, AKernelVariableNamingNoKernelIsRefusedWithTheList) {
    // An unset variable (nullptr) is no problem.
    EXPECT_FALSE(app::kernelVariableProblem(nullptr));
    std::string names;
    for (const physics::Kernel k : physics::kAllKernels) {
        EXPECT_FALSE(app::kernelVariableProblem(std::string(physics::kernelName(k)).c_str()));
        // The names are joined with a comma and space in the order of kAllKernels, which is the
        // order the message must list them in.
        names += (names.empty() ? "" : ", ") + std::string(physics::kernelName(k));
    }
    // Empty text is refused like an unknown name, with the same list.
    for (const char* bad : {"bogus", ""})
        EXPECT_EQ(app::kernelVariableProblem(bad),
                  std::string("TAVLEN_KERNEL=") + bad +
                      " names no gravity kernel; the kernels are " + names);
}

/// Whether `text` holds `option` as a whole word ("--report-rate" is not "--report").
bool namesOption(const std::string& text, const std::string& option) {
    // Each occurrence is checked in turn, so a later whole-word match still counts after an
    // earlier partial one.
    for (std::size_t at = text.find(option); at != std::string::npos;
         at = text.find(option, at + 1)) {
        // The end of the text counts as a space. Example: searching "--report" in "--report-rate"
        // finds a following '-', which is no match.
        const char next = at + option.size() < text.size() ? text[at + option.size()] : ' ';
        if (next != '-' && !std::isalnum(static_cast<unsigned char>(next))) return true;
    }
    return false;
}

TEST(CommandLine, UsageLinesNameEveryOptionOfTheList) {
    const std::string help = parse({"--help"}).text;
    // The usage lines are the text before "\nOptions:\n"; the option list is everything from there
    // on.
    const std::size_t list = help.find("\nOptions:\n");
    ASSERT_NE(list, std::string::npos) << help;
    const std::string usage = help.substr(0, list);
    std::istringstream options(help.substr(list));
    int named = 0;
    for (std::string line; std::getline(options, line);) {
        const std::size_t at = line.find("--");
        // Only lines starting with two spaces and a dash that hold "--" are option lines.
        if (line.rfind("  -", 0) != 0 || at == std::string::npos) continue;
        // The option name runs to the first space or '<'; when there is neither, find_first_of
        // gives npos and substr takes the rest of the line.
        const std::string option = line.substr(at, line.find_first_of(" <", at) - at);
        EXPECT_TRUE(namesOption(usage, option)) << option;
        // A comma in the name would mean an option line whose long name is not the last thing
        // before its value.
        EXPECT_EQ(option.find(','), std::string::npos) << line;
        ++named;
    }
    // More than 15 options must be found, so a change in the list's layout that skips them fails
    // here.
    EXPECT_GT(named, 15);
}

TEST(CommandLine, HelpNamesEveryOptionAndVersionNamesTheProgram) {
    for (const char* asked : {"--help", "-h"}) {
        const app::CommandLine help = parse({asked});
        ASSERT_EQ(help.mode, Mode::Help) << asked;
        // rfind at position 0 checks that the help starts with the usage line.
        EXPECT_EQ(help.text.rfind("Usage: tavlen", 0), 0u) << help.text;
        for (const char* option :
             {"--batch", "--scenario <K>", "--set <NAME=TEXT>", "--iterations <N>",
              "--ms-per-iteration <MS>", "--dir <DIR>", "--dump-table <FILE>",
              "--dump-controls <FILE>", "--screenshot <FILE>", "--report-rate", "--quiet",
              "--list-controls", "--rate-check <SECONDS>", "--version", "Exit status"})
            EXPECT_NE(help.text.find(option), std::string::npos) << option;
    }
    const app::CommandLine version = parse({"--version"});
    ASSERT_EQ(version.mode, Mode::Version);
    // The version text is the program name, the version and a line end.
    EXPECT_EQ(version.text, std::string("tavlen ") + app::programVersion() + "\n");
}

}  // namespace
