// The program's command line: with no arguments the window; with --batch one
// scenario run without a window system. Every option is one row of a table
// (command_line.cpp), parsed by Qt's QCommandLineParser in GNU style.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace app {

struct BatchOptions {
    int scenario = -1;
    /// (box name, text) in the order given.
    std::vector<std::pair<std::string, std::string>> settings;
    long long iterations = 0;
    long long msPerIteration = 0;
    std::string folder = ".";
    std::string dumpTable;
    std::string dumpControls;
    std::string screenshot;
    std::string script;  ///< --script FILE: timed actions, empty for none
    bool reportRate = false;
    bool reportMemory = false;  ///< resident size at 10 % of the run and at its end
    bool quiet = false;
    bool listControls = false;
    /// A saved run written after the last iteration, and one continued in
    /// place of the scenario's press.
    std::string saveState;
    std::string loadState;
};

struct CommandLine {
    enum class Mode { Window, Batch, Help, Version, Error };
    Mode mode = Mode::Window;
    BatchOptions batch;
    /// --rate-check SECONDS of the window; 0 when not asked for.
    int rateCheckSeconds = 0;
    /// The help or version text (Help, Version), or one line (Error).
    std::string text;
};

/// Reads the arguments after the program's name. Needs no QCoreApplication.
CommandLine parseCommandLine(const std::vector<std::string>& args);

/// The program's version, as --version prints it.
const char* programVersion();

}  // namespace app
