// The option table and its parsing. A new option is one more row of
// kOptions: its name, the name of its value (none for a flag), its help
// line, whether it is for batch mode, and the function that stores it.
#include "app/command_line.h"

#include <QCommandLineParser>
#include <QStringList>
#include <filesystem>
#include <fstream>
#include <optional>

#include "app/files_folder.h"
#include "app/usage.h"
#include "batch/batch_saved_run.h"
#include "batch/output_files.h"
#include "batch/video_writer.h"
#include "batch/window_picture.h"
#include "common/numbers.h"
#include "common/reason.h"
#include "physics/gravity_kernels.h"
#include "program/recording.h"
#include "savedrun/saved_run.h"

namespace app {

namespace {

// Values lets an option repeat, with each value stored in turn; OneValue refuses a repeat; a
// Nothing flag's store is called once with an empty text.
enum class Takes { Nothing, OneValue, Values };
// Batch rows are refused without --batch, Window rows are refused with it, and Both rows are taken
// either way.
enum class For { Window, Batch, Both };

/// Stores one value of an option; returns an error line, or nothing.
using Store = common::Reason (*)(CommandLine&, const std::string& value);

// One row per option. parseCommandLine registers every row with QCommandLineParser and later calls
// store for each value, and optionHelp builds the help list from the same rows, so a row is all
// that a new option needs.
struct OptionRow {
    const char* name;
    // A row without a value name is registered without one, which makes Qt treat the option as a
    // flag.
    const char* valueName;  ///< null for a flag
    const char* help;
    Takes takes;
    For where;
    Store store;
};

/// The value as a whole number in min..max, or a message naming the range.
template <typename T>
common::Reason storeWhole(const char* option, const std::string& value, long long min,
                          long long max, T& into) {
    // A value outside min..max is refused, with the range named: storeWhole("threads", "3", 1, 2,
    // …) returns "--threads takes a whole number from 1 to 2, not 3".
    const auto n = common::integerClamped(value);
    if (!n || *n < min || *n > max)
        return std::string("--") + option + " takes a whole number from " + std::to_string(min) +
               " to " + std::to_string(max) + ", not " + value;
    into = static_cast<T>(*n);
    return std::nullopt;
}

// This cap is shared by --iterations, --every and --series-every.
constexpr long long kMaxIterations = 1'000'000'000'000LL;
constexpr long long kMaxMsPerIteration = 86'400'000LL;

// Named rather than written in the table: one more lambda there and clang-format
// no longer lays the table out readably.
template <std::string batch::BatchOptions::*text>
common::Reason storeText(CommandLine& c, const std::string& value) {
    // The member pointer is a template argument, so each text field gets its own plain function
    // that fits Store.
    c.batch.*text = value;
    return std::nullopt;
}

// Same pattern as storeText, for options that only switch a field on.
template <bool batch::BatchOptions::*flag>
common::Reason storeFlag(CommandLine& c, const std::string&) {
    c.batch.*flag = true;
    return std::nullopt;
}

// K starts at 1 here, while --iterations may be 0.
common::Reason storeSeriesEvery(CommandLine& c, const std::string& value) {
    return storeWhole("series-every", value, 1, kMaxIterations, c.batch.seriesEvery);
}

common::Reason storeEvery(CommandLine& c, const std::string& value) {
    return storeWhole("every", value, 1, kMaxIterations, c.batch.framesEvery);
}

// Only 1 or 2 threads are accepted.
common::Reason storeThreads(CommandLine& c, const std::string& value) {
    return storeWhole("threads", value, 1, 2, c.batch.threads);
}

common::Reason storeFresh(CommandLine& c, const std::string&) {
    c.batch.fresh = true;
    return std::nullopt;
}

constexpr long long kMaxFramesPerSecond = 1000;

// The upper bound, kMaxFramesPerSecond, matches the 1 to 1000 range that the --fps help names.
common::Reason storeFps(CommandLine& c, const std::string& value) {
    return storeWhole("fps", value, 1, kMaxFramesPerSecond, c.batch.framesPerSecond);
}

// The rows' order is the order in which they are added to the parser, and so the order of the
// help, and also the order in which their values are stored.
const OptionRow kOptions[] = {
    {"batch", nullptr,
     "Run one scenario without a window (needs --scenario, --load-state or --replay).",
     Takes::Nothing, For::Batch,
     [](CommandLine& c, const std::string&) -> common::Reason {
         // Only marks the mode; the checks below read isSet("batch") directly.
         c.mode = CommandLine::Mode::Batch;
         return std::nullopt;
     }},
    {"scenario", "K",
     "Press scenario button K after the window has loaded (in the window too): 1 to 7 are the "
     "window's scenarios; 0 and 8 to 11, the hidden buttons, build from the start panel as it "
     "stands, in the plane as 2 and 3 do, with no presets and no description.",
     Takes::OneValue, For::Both,
     [](CommandLine& c, const std::string& v) {
         // The checks after parsing treat a negative scenario as one not given.
         return storeWhole("scenario", v, 0, 11, c.batch.scenario);
     }},
    {"set", "NAME=TEXT",
     "Before the press, type TEXT into the box NAME and leave it (a check box takes 0 or 1). "
     "May be given several times; they apply in order. A box that then shows another text "
     "(clamped, or moved by a later --set) is named on standard error.",
     Takes::Values, For::Batch,
     [](CommandLine& c, const std::string& v) -> common::Reason {
         // An empty name ("=x") is refused; an empty text after '=' is kept.
         const std::size_t eq = v.find('=');
         if (eq == std::string::npos || eq == 0) return "--set takes NAME=TEXT, not " + v;
         c.batch.settings.emplace_back(v.substr(0, eq), v.substr(eq + 1));
         return std::nullopt;
     }},
    {"iterations", "N", "Run N iterations of the main loop after the press (default 0).",
     Takes::OneValue, For::Batch,
     [](CommandLine& c, const std::string& v) {
         return storeWhole("iterations", v, 0, kMaxIterations, c.batch.iterations);
     }},
    {"ms-per-iteration", "MS",
     "Virtual milliseconds after each iteration, in which the window's timers fire (default 0).",
     Takes::OneValue, For::Batch,
     [](CommandLine& c, const std::string& v) {
         return storeWhole("ms-per-iteration", v, 0, kMaxMsPerIteration, c.batch.msPerIteration);
     }},
    {"dir", "DIR",
     "Folder of events.txt and tallyho.txt (default: the window's folder for them; see FILES in "
     "the manual).",
     Takes::OneValue, For::Batch,
     [](CommandLine& c, const std::string& v) -> common::Reason {
         // An empty --dir is stored here but refused after store returns, by the empty-value
         // check.
         c.batch.folder = v;
         c.batch.folderNamed = true;
         return std::nullopt;
     }},
    {"fresh", nullptr,
     "Start as in an empty folder: tallyho.txt is neither read nor written, events.txt is "
     "written only into a --dir. Without it a folder's tallyho.txt changes the run (an empty "
     "folder's defaults draw from the random generator; reading the file draws nothing).",
     Takes::Nothing, For::Batch, storeFresh},
    {"strict", nullptr,
     "End with status 2 before the run when a box shows another text than its --set gave.",
     Takes::Nothing, For::Batch, storeFlag<&batch::BatchOptions::strict>},
    {"dump-table", "FILE",
     "At the end, write the body table as CSV to FILE (- for standard output).", Takes::OneValue,
     For::Batch,
     [](CommandLine& c, const std::string& v) -> common::Reason {
         c.batch.dumpTable = v;
         return std::nullopt;
     }},
    {"dump-controls", "FILE",
     "At the end, write every control of the window as CSV to FILE (- for standard output).",
     Takes::OneValue, For::Batch,
     [](CommandLine& c, const std::string& v) -> common::Reason {
         c.batch.dumpControls = v;
         return std::nullopt;
     }},
    {"screenshot", "FILE",
     "At the end, save the whole window as a picture to FILE, in the format its suffix names "
     "(.png, .jpg, .bmp, .webp where Qt writes it; PNG without a suffix).",
     Takes::OneValue, For::Batch,
     [](CommandLine& c, const std::string& v) -> common::Reason {
         c.batch.screenshot = v;
         return std::nullopt;
     }},
    {"frames", "DIR",
     "While the run goes on, save the whole window as PNG pictures DIR/frame-000001.png, "
     "DIR/frame-000002.png, ..., by --fps or --every (DIR is made when missing; the frames of "
     "an earlier run in it are removed first).",
     Takes::OneValue, For::Batch, storeText<&batch::BatchOptions::frames>},
    {"video", "FILE",
     "While the run goes on, film the whole window into the video FILE: .mp4 (H.264) or .webm "
     "(VP9); N frames a second of --fps, or one after every K iterations of --every played at "
     "30 a second.",
     Takes::OneValue, For::Batch, storeText<&batch::BatchOptions::video>},
    {"fps", "N",
     "With --frames or --video: N frames (1 to 1000) a second of the run's virtual time, that of "
     "--ms-per-iteration, or of a replay's recorded session.",
     Takes::OneValue, For::Batch, storeFps},
    {"every", "K",
     "With --frames, --video or --snapshots: a frame or snapshot after every K iterations "
     "(default 1); with --fps, the snapshots' alone.",
     Takes::OneValue, For::Batch, storeEvery},
    {"series", "FILE.csv",
     "Write the run's series as CSV to FILE (- for standard output): at the start and after "
     "every K iterations of --series-every, the counts of bodies, mergers, escapes, novas and "
     "launches, the energy of the attracting bodies and its change, and the selected world's "
     "distance, speed and orbit around the Sun.",
     Takes::OneValue, For::Batch, storeText<&batch::BatchOptions::series>},
    {"series-every", "K", "With --series: a sample after every K iterations (default 100).",
     Takes::OneValue, For::Batch, storeSeriesEvery},
    {"snapshots", "DIR",
     "While the run goes on, write the body table as --dump-table does to DIR/table-000001.csv, "
     "DIR/table-000002.csv, ... after every K iterations of --every (DIR is made when missing; "
     "the snapshots of an earlier run in it are removed first).",
     Takes::OneValue, For::Batch, storeText<&batch::BatchOptions::snapshots>},
    {"events", "FILE",
     "At the end, write the run's events as CSV to FILE (- for standard output): iteration, "
     "virtual ms, kind, rows and names, mass and position of the first row.",
     Takes::OneValue, For::Batch, storeText<&batch::BatchOptions::events>},
    {"summary", nullptr,
     "At the end, print one line of counts on standard output: live bodies, mergers, escapes, "
     "novas, launches.",
     Takes::Nothing, For::Batch, storeFlag<&batch::BatchOptions::summary>},
    {"threads", "N",
     "Share the gravity and collision passes among N threads, 1 or 2 (default 2); the results "
     "are the same bits either way.",
     Takes::OneValue, For::Batch, storeThreads},
    {"replay", "FILE",
     "Replay the recording in FILE (Ctrl+Shift+S in the window saves one) and check that it "
     "goes exactly as recorded: in the window for the user to watch, or with --batch in place "
     "of --scenario, --iterations N then running on after it.",
     Takes::OneValue, For::Both, storeText<&batch::BatchOptions::replay>},
    {"script", "FILE",
     "Timed actions on the window's controls while the run goes on, one a line: "
     "AT VERB CONTROL[=TEXT] (see SCRIPT FORMAT in the manual); - reads them from standard "
     "input.",
     Takes::OneValue, For::Batch,
     [](CommandLine& c, const std::string& v) -> common::Reason {
         // "-" is stored as it is; this row does not turn it into standard input.
         c.batch.script = v;
         return std::nullopt;
     }},
    {"save-state", "FILE", "After the last iteration, keep the whole run in FILE (a saved run).",
     Takes::OneValue, For::Batch,
     [](CommandLine& c, const std::string& v) -> common::Reason {
         c.batch.saveState = v;
         return std::nullopt;
     }},
    {"load-state", "FILE", "Continue the saved run in FILE, in place of --scenario.",
     Takes::OneValue, For::Batch,
     [](CommandLine& c, const std::string& v) -> common::Reason {
         c.batch.loadState = v;
         return std::nullopt;
     }},
    {"report-rate", nullptr, "Print the iterations per second on standard error.", Takes::Nothing,
     For::Batch,
     [](CommandLine& c, const std::string&) -> common::Reason {
         c.batch.reportRate = true;
         return std::nullopt;
     }},
    {"report-memory", nullptr,
     "Print the resident memory at 10 % of the iterations and at the end on standard error.",
     Takes::Nothing, For::Batch,
     [](CommandLine& c, const std::string&) -> common::Reason {
         c.batch.reportMemory = true;
         return std::nullopt;
     }},
    {"quiet", nullptr, "Show no progress line on a terminal.", Takes::Nothing, For::Batch,
     [](CommandLine& c, const std::string&) -> common::Reason {
         c.batch.quiet = true;
         return std::nullopt;
     }},
    {"list-controls", nullptr,
     "Print every control of the window, one a line: name, kind, the script verbs it takes "
     "(set is also --set's; - for none), caption or tool tip.",
     Takes::Nothing, For::Batch,
     [](CommandLine& c, const std::string&) -> common::Reason {
         c.batch.listControls = true;
         return std::nullopt;
     }},
    {"rate-check", "SECONDS",
     "Window: start scenario 1 (or K of --scenario), print the iterations per second after "
     "SECONDS (1 to 3600), end.",
     Takes::OneValue, For::Window,
     [](CommandLine& c, const std::string& v) {
         // Window only: a batch run with --rate-check is refused.
         return storeWhole("rate-check", v, 1, 3600, c.rateCheckSeconds);
     }},
};

// Leaves showInWindow as it was, so the message goes to standard error alone.
CommandLine failed(std::string line) {
    CommandLine c;
    c.mode = CommandLine::Mode::Error;
    c.text = std::move(line);
    return c;
}

/// A refusal of a file the window was given: a file manager that started
/// the program shows no standard error, so the window says it too.
CommandLine failedInWindow(std::string line) {
    CommandLine c = failed(std::move(line));
    c.showInWindow = true;
    return c;
}

enum class FileKind { SavedRun, Recording, Unreadable, Other };

/// What a file given to the window holds, by its first line: a renamed file
/// opens as what it is.
FileKind fileKind(const std::string& path) {
    // A folder counts as unreadable before any attempt is made to open it.
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) return FileKind::Unreadable;
    std::ifstream in(path, std::ios::binary);
    std::string first;
    // An empty file has no first line and is reported as unreadable too.
    if (!in || !std::getline(in, first)) return FileKind::Unreadable;
    // A trailing carriage return is dropped, so a file with Windows line ends still matches its
    // magic line.
    if (!first.empty() && first.back() == '\r') first.pop_back();
    if (first == savedrun::kSavedRunMagic) return FileKind::SavedRun;
    if (first == program::kRecordingMagic) return FileKind::Recording;
    return FileKind::Other;
}

std::string seeHelp(std::string line) {
    return line + "; see tavlen --help";
}

/// Why batch mode cannot write the files of `option` into `folder`.
common::Reason checkFolder(const std::string& option, const std::string& folder) {
    // The missing case is tested before ec, so a missing folder gets this message and not the
    // system's text; then come other errors, a path that is not a folder, and lastly the write
    // test.
    const std::string named = option + " " + folder + ": ";
    std::error_code ec;
    const auto status = std::filesystem::status(folder, ec);
    if (status.type() == std::filesystem::file_type::not_found)
        return named + "the folder does not exist";
    if (ec) return named + ec.message();
    if (!std::filesystem::is_directory(status)) return named + "not a folder";
    if (!folderWritable(folder)) return named + "cannot write files in the folder";
    return std::nullopt;
}

/// Why batch mode cannot film the run as --frames, --video, --fps and --every ask.
common::Reason checkFilm(const batch::BatchOptions& o, bool everyGiven) {
    // Checks run in this order, and the first that fails is the one reported.
    const bool filming = !o.frames.empty() || !o.video.empty();
    // --every alone, with nothing to time, is refused.
    if (everyGiven && !filming && o.snapshots.empty())
        return seeHelp("--every needs --frames, --video or --snapshots");
    if (o.framesPerSecond > 0 && !filming) return seeHelp("--fps needs --frames or --video");
    if (!o.frames.empty() && !o.video.empty())
        return seeHelp("--frames and --video both film the run; give one of them");
    // With --snapshots, --every is theirs and --fps the film's.
    if (everyGiven && o.framesPerSecond > 0 && o.snapshots.empty())
        return seeHelp("--fps and --every both say when frames are taken; give one of them");
    // Frames by --fps follow virtual time, which stands still at 0 ms per iteration unless a
    // replay brings its recorded times.
    if (o.framesPerSecond > 0 && o.replay.empty() && o.msPerIteration == 0)
        return seeHelp(
            "--fps takes frames by the run's virtual time, and with --ms-per-iteration 0 none "
            "passes; give --ms-per-iteration MS, or --every K");
    if (!o.frames.empty()) {
        std::error_code ec;
        // A folder not there yet is made at the start of the run.
        if (std::filesystem::exists(o.frames, ec))
            if (auto why = checkFolder("--frames", o.frames)) return why;
    }
    if (!o.video.empty()) {
        // The format is chosen by the file's suffix alone.
        if (batch::videoFormat(o.video).empty())
            return "--video " + o.video + ": no video format has that suffix; the suffixes are " +
                   batch::videoSuffixes();
        std::error_code ec;
        if (std::filesystem::is_directory(o.video, ec)) return "--video " + o.video + ": a folder";
        // A bare name such as "out.mp4" has no parent, so the working folder "." is checked
        // instead.
        const std::filesystem::path parent = std::filesystem::path(o.video).parent_path();
        if (auto why = checkFolder("--video " + o.video + ": the folder",
                                   parent.empty() ? "." : parent.string()))
            return why;
    }
    return std::nullopt;
}

}  // namespace

// A null value means the variable is unset, which is not an error; an unknown name yields a line
// listing every kernel, separated by commas.
common::Reason kernelVariableProblem(const char* value) {
    if (value == nullptr) return std::nullopt;
    if (physics::kernelNamed(value)) return std::nullopt;
    std::string names;
    for (const physics::Kernel k : physics::kAllKernels) {
        if (!names.empty()) names += ", ";
        names += physics::kernelName(k);
    }
    return std::string("TAVLEN_KERNEL=") + value + " names no gravity kernel; the kernels are " +
           names;
}

// Flags get an empty value name; Both rows are marked as being for the batch and for the window.
std::vector<OptionHelp> optionHelp() {
    std::vector<OptionHelp> all;
    for (const OptionRow& row : kOptions)
        all.push_back({row.name, row.valueName ? row.valueName : "", row.help,
                       row.where != For::Window, row.where != For::Batch});
    return all;
}

const char* programVersion() {
#ifdef TAVLEN_VERSION
    return TAVLEN_VERSION;
#else
    // Builds without TAVLEN_VERSION report version "0".
    return "0";
#endif
}

CommandLine parseCommandLine(const std::vector<std::string>& args) {
    QCommandLineParser parser;
    parser.setApplicationDescription(QString::fromStdString(helpDescription()));
    const QCommandLineOption help(QStringList{"h", "help"}, "Show this help and end.");
    const QCommandLineOption version(QStringList{"version"}, "Show the version and end.");
    parser.addOption(help);
    parser.addOption(version);
    for (const OptionRow& row : kOptions) {
        QCommandLineOption option(QString::fromLatin1(row.name), QString::fromUtf8(row.help));
        if (row.valueName) option.setValueName(QString::fromLatin1(row.valueName));
        parser.addOption(option);
    }

    // QCommandLineParser::parse treats the first element as the program's name, so "tavlen" is put
    // in front of the arguments.
    QStringList list{"tavlen"};
    for (const std::string& a : args)
        list << QString::fromStdString(a);
    if (!parser.parse(list)) {
        // A single-letter name is shown with one dash and any other with two: -x gives "unknown
        // option -x; see tavlen --help".
        const QStringList unknown = parser.unknownOptionNames();
        if (!unknown.isEmpty()) {
            const QString name = unknown.first();
            return failed(seeHelp("unknown option " + std::string(name.size() == 1 ? "-" : "--") +
                                  name.toStdString()));
        }
        QString why = parser.errorText();
        // Qt's error text loses its final period and its capital first letter, to match this
        // program's own one-line messages.
        if (why.endsWith('.')) why.chop(1);
        if (!why.isEmpty()) why[0] = why[0].toLower();
        return failed(seeHelp(why.toStdString()));
    }
    // Help, and then version, are answered before any option is stored or checked, so with --help
    // even an invalid value goes unreported.
    if (parser.isSet(help)) {
        CommandLine c;
        c.mode = CommandLine::Mode::Help;
        c.text = parser.helpText().replace("<executable_name>", "tavlen").toStdString();
        return c;
    }
    if (parser.isSet(version)) {
        CommandLine c;
        c.mode = CommandLine::Mode::Version;
        c.text = std::string("tavlen ") + programVersion() + "\n";
        return c;
    }
    const QStringList files = parser.positionalArguments();
    // More than one file is refused; the second file is named in the message.
    if (files.size() > 1)
        return failed(seeHelp("unexpected argument " + files[1].toStdString() +
                              "; the window opens one file"));

    CommandLine c;
    const bool batch = parser.isSet("batch");
    if (!files.isEmpty()) {
        const std::string file = files.first().toStdString();
        // A batch run takes its file only through --load-state or --replay.
        if (batch)
            return failed(seeHelp("unexpected argument " + file +
                                  "; --batch takes --load-state FILE or --replay FILE"));
        if (parser.isSet("scenario") || parser.isSet("replay"))
            return failed(
                seeHelp("the window opens " + file + " or --scenario or --replay, one of them"));
        // The file's kind comes from its first line, not its suffix. A recording sets replay while
        // the mode stays the window's.
        switch (fileKind(file)) {
            case FileKind::SavedRun:
                c.openRun = file;
                break;
            case FileKind::Recording:
                c.batch.replay = file;
                break;
            case FileKind::Unreadable:
                return failedInWindow(file + ": cannot read the file");
            case FileKind::Other:
                return failedInWindow(
                    file + ": neither a saved run (" + std::string(savedrun::kSavedRunExtension) +
                    ") nor a recording (" + std::string(program::kRecordingExtension) + ")");
        }
    }
    // In table order, each option that is set is checked against the mode and its count of values,
    // then stored value by value.
    for (const OptionRow& row : kOptions) {
        const QString name = QString::fromLatin1(row.name);
        if (!parser.isSet(name)) continue;
        const std::string dashed = std::string("--") + row.name;
        if (row.where == For::Batch && !batch) return failed(seeHelp(dashed + " needs --batch"));
        if (row.where == For::Window && batch)
            return failed(seeHelp(dashed + " is for the window, not for --batch"));
        QStringList values = parser.values(name);
        // The list is replaced by one empty value, so a flag's store runs exactly once.
        if (row.takes == Takes::Nothing) values = QStringList{QString()};
        if (row.takes == Takes::OneValue && values.size() > 1)
            return failed(dashed + " is given " + std::to_string(values.size()) +
                          " times; it takes one value");
        for (const QString& v : values) {
            // A number's own message names its range; an empty file or
            // folder name names nothing and never means a default.
            if (auto error = row.store(c, v.toStdString())) return failed(*error);
            // Reached only when store accepted the value; for example --dump-table "" gives
            // "--dump-table takes FILE, not an empty text; see tavlen --help".
            if (row.takes != Takes::Nothing && v.isEmpty())
                return failed(seeHelp(dashed + " takes " + row.valueName + ", not an empty text"));
        }
    }
    if (!batch) {
        // For the window this is the last check; everything below applies to batch runs alone.
        if (parser.isSet("scenario") && parser.isSet("replay"))
            return failed(
                seeHelp("the window replays --replay FILE or presses --scenario K, "
                        "one of them"));
        return c;
    }
    // An empty folder from here on means the window's folder, whatever default the options
    // carried.
    if (!parser.isSet("dir")) c.batch.folder.clear();
    // --list-controls accepts no other option than --batch and returns before the checks that
    // require a scenario.
    if (c.batch.listControls) {
        for (const OptionRow& row : kOptions) {
            const std::string name = row.name;
            if (name != "batch" && name != "list-controls" &&
                parser.isSet(QString::fromLatin1(row.name)))
                return failed(
                    seeHelp("--list-controls lists the window's controls and runs "
                            "nothing; it takes no --" +
                            name));
        }
        return c;
    }
    if (auto why = batch::checkSavedRunOptions(c.batch.scenario >= 0, c.batch.loadState))
        return failed(seeHelp(*why));
    // A replay refuses any option that would change what it replays.
    if (!c.batch.replay.empty() && (c.batch.scenario >= 0 || !c.batch.loadState.empty() ||
                                    !c.batch.settings.empty() || !c.batch.script.empty()))
        return failed(seeHelp(
            "--replay replays what the window did; it takes no --scenario, --load-state, --set "
            "or --script"));
    // A batch run needs exactly one way to start; the pairs of them were refused above.
    if (c.batch.scenario < 0 && c.batch.loadState.empty() && c.batch.replay.empty())
        return failed(seeHelp("--batch needs --scenario K, --load-state FILE or --replay FILE"));
    // Without --dir the run keeps its files where the window does.
    if (!c.batch.folder.empty())
        if (auto why = checkFolder("--dir", c.batch.folder)) return failed(*why);
    if (auto why = checkFilm(c.batch, parser.isSet("every"))) return failed(*why);
    // --series-every without --series is refused.
    if (parser.isSet("series-every") && c.batch.series.empty())
        return failed(seeHelp("--series-every needs --series"));
    // --strict needs at least one --set to check.
    if (c.batch.strict && c.batch.settings.empty())
        return failed(seeHelp("--strict checks the boxes of --set; there is none"));
    // An explicit --iterations 0 is a length like any other (a sweep over lengths).
    if (parser.isSet("ms-per-iteration") && !parser.isSet("iterations"))
        return failed(
            seeHelp("--ms-per-iteration follows each iteration of --iterations N, "
                    "which is not given"));
    // --fresh cannot be combined with --replay.
    if (c.batch.fresh && !c.batch.replay.empty())
        return failed(
            seeHelp("--fresh starts without the folder's tallyho.txt; a replay reads "
                    "the one its recording kept"));
    // A snapshots folder not there yet is made at the start of the run.
    if (std::error_code ec;
        !c.batch.snapshots.empty() && std::filesystem::exists(c.batch.snapshots, ec))
        if (auto why = checkFolder("--snapshots", c.batch.snapshots)) return failed(*why);
    // An unknown picture suffix is refused before the run, not when the screenshot is saved at its
    // end.
    if (!c.batch.screenshot.empty() && batch::pictureFormat(c.batch.screenshot).empty())
        return failed("--screenshot " + c.batch.screenshot +
                      ": no picture format has that suffix; the suffixes are " +
                      batch::pictureSuffixes());
    // Without --dir the run keeps its files in the window's folder, which is
    // found here but made only when the run starts.
    const std::string runFolder = c.batch.folder.empty() ? dataFolderPath() : c.batch.folder;
    // These last two checks run once every option is known, using the folder the run will really
    // use.
    if (auto why = batch::checkOutputsDiffer(c.batch, runFolder)) return failed(*why);
    if (auto why = batch::checkOutputFolders(c.batch)) return failed(*why);
    return c;
}

}  // namespace app
