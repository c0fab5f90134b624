// Batch mode: one scenario run without a window system, driven by virtual
// time, with a dump of the body table and a picture of the window at the end.
#pragma once

#include <optional>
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
    std::string screenshot;
    bool reportRate = false;
    /// A saved run written after the last iteration, and one continued in
    /// place of the scenario's press.
    std::string saveState;
    std::string loadState;
};

struct BatchParse {
    std::optional<BatchOptions> options;
    std::string error;  ///< one line, when options is empty
};

/// True when the command line asks for batch mode.
bool wantsBatch(int argc, char** argv);

/// Reads the arguments after the program's name (they include "--batch").
BatchParse parseBatchArguments(const std::vector<std::string>& args);

/// Runs the batch; a QApplication must exist. Returns the exit status:
/// 0 done, 1 an output file could not be written, 2 a bad --set.
int runBatch(const BatchOptions& options);

/// The whole batch program: parses, runs, reports errors on stderr.
int batchMain(int argc, char** argv);

}  // namespace app
