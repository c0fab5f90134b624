// The words the program says about its own use, each kept in one table: the
// synopsis and the exit statuses here, the options in the option table, the
// keys in form/shortcut_list.h, the script verbs in program/script_verbs.h.
// --help, the help window and the manual page are made from them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace app {

/// One option as --help shows it.
struct OptionHelp {
    std::string_view name;       ///< without the dashes
    std::string_view valueName;  ///< empty for a flag
    std::string_view help;
    bool batch = false;   ///< taken with --batch
    bool window = false;  ///< taken without it
};

/// Every option of the option table, in its order (--help and --version aside).
std::vector<OptionHelp> optionHelp();

inline constexpr std::string_view kSynopsis[] = {
    "tavlen [FILE.tavlen | FILE.tavlen-recording | --scenario K | --replay FILE] "
    "[--rate-check SECONDS]",
    "tavlen --batch (--scenario K | --load-state FILE) [--set NAME=TEXT]... [--iterations N] "
    "[--ms-per-iteration MS] [--dir DIR] [--script FILE] [--dump-table FILE] "
    "[--dump-controls FILE] [--screenshot FILE] [(--frames DIR | --video FILE) [--fps N | --every "
    "K]] [--snapshots DIR [--every K]] [--series FILE.csv [--series-every K]] [--events FILE] "
    "[--summary] [--save-state FILE] [--fresh] [--strict] [--threads N] "
    "[--report-rate] [--report-memory] [--quiet]",
    "tavlen --batch --replay FILE [--iterations N] [--ms-per-iteration MS] ...",
    "tavlen --batch --list-controls",
    "tavlen --help | --version",
};

struct ExitStatus {
    int code;
    std::string_view meaning;
};

inline constexpr ExitStatus kExitStatuses[] = {
    {0, "done"},
    {1,
     "a file could not be written (the message names it and the reason, \"File too large\" past a "
     "ulimit -f limit; no temporary file is left), a script's pause held the run before its last "
     "iteration, a replay parted from its recording, or there is no display for the window"},
    {2,
     "a bad argument, script, saved run or recording, or a files folder that another Tavlen is "
     "using, with a one-line message (in the window, a message box too); nothing has run. "
     "Also an empty value, an output whose folder does not exist or may not be written, an "
     "option that does nothing with the others given, a TAVLEN_KERNEL that names no kernel, "
     "and with --strict a --set that its box did not take as given"},
};

/// The text above the options in --help: what the program is, the synopsis
/// and the exit statuses.
std::string helpDescription();

/// Batch mode in the help window: the synopsis of --batch and every option
/// it takes with its help line, in lines joined by carriage returns.
std::string batchHelpText();

/// The manual page's include file for help2man: `page` with @SYNOPSIS@,
/// @KEYS@, @SCRIPT_VERBS@, @JOURNAL_VERBS@ and @EXIT_STATUS@ replaced by
/// those tables in roff.
std::string manualInclude(std::string page);

}  // namespace app
