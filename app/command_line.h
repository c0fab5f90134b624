// The program's command line: with no arguments the window (or the window
// with a saved run, a recording or a scenario); with --batch one scenario run
// without a window system. Every option is one row of a table
// (command_line.cpp), parsed by Qt's QCommandLineParser in GNU style.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "batch/batch_options.h"
#include "common/reason.h"

namespace app {

struct CommandLine {
    enum class Mode { Window, Batch, Help, Version, Error };
    Mode mode = Mode::Window;
    /// batch.folder is empty when --dir is not given: the files then go
    /// where the window keeps them (dataFolder()).
    batch::BatchOptions batch;
    /// --rate-check SECONDS of the window; 0 when not asked for.
    int rateCheckSeconds = 0;
    /// The window: a saved run given by name, continued once the window has
    /// loaded (a recording given by name goes into batch.replay, and
    /// --scenario K into batch.scenario); empty for none.
    std::string openRun;
    /// An Error about the file the window was given, which the window shows
    /// as well as standard error.
    bool showInWindow = false;
    /// The help or version text (Help, Version), or one line (Error).
    std::string text;
};

/// Reads the arguments after the program's name. Needs no QCoreApplication.
CommandLine parseCommandLine(const std::vector<std::string>& args);

/// Why the TAVLEN_KERNEL variable's value (null when unset) cannot be
/// taken: it names no gravity kernel.
common::Reason kernelVariableProblem(const char* value);

/// The program's version, as --version prints it.
const char* programVersion();

}  // namespace app
