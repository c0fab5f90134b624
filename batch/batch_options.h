// What a batch run is asked to do: the scenario or saved run, the settings,
// the length of the run and the files it writes.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace batch {

struct BatchOptions {
    int scenario = -1;
    /// (box name, text) in the order given.
    std::vector<std::pair<std::string, std::string>> settings;
    long long iterations = 0;
    long long msPerIteration = 0;
    std::string folder = ".";
    /// Whether --dir named the folder (rather than the window's folder).
    bool folderNamed = false;
    std::string dumpTable;
    std::string dumpControls;
    std::string screenshot;
    /// --frames DIR: the window as DIR/frame-000001.png, ... after every
    /// `framesEvery` iterations, or `framesPerSecond` a second of the run's
    /// time; empty for none. --video FILE: the same frames as one video.
    std::string frames;
    std::string video;
    /// --every K of --frames, --video and --snapshots.
    long long framesEvery = 1;
    long long framesPerSecond = 0;  ///< --fps N; 0 when frames go by iterations
    /// --snapshots DIR: the table as DIR/table-000001.csv, ... every
    /// `framesEvery` iterations; empty for none.
    std::string snapshots;
    /// --series FILE.csv: a sample of the run every `seriesEvery` iterations.
    std::string series;
    long long seriesEvery = 100;
    /// --events FILE: every event of the log as a CSV line; empty for none.
    std::string events;
    /// --fresh: start as in an empty folder; tallyho.txt is neither read nor
    /// written, and events.txt is kept only in a folder --dir names.
    bool fresh = false;
    /// --strict: a --set whose box shows another text ends the program.
    bool strict = false;
    /// --summary: one line of counts on standard output at the end.
    bool summary = false;
    /// --threads N: gravity and collision passes on 1 or 2 threads.
    int threads = 2;
    std::string script;  ///< --script FILE: timed actions, empty for none
    bool reportRate = false;
    bool reportMemory = false;  ///< resident size at 10 % of the run and at its end
    bool quiet = false;
    bool listControls = false;
    /// A saved run written after the last iteration, and one continued in
    /// place of the scenario's press.
    std::string saveState;
    std::string loadState;
    /// --replay FILE: a recording of the window replayed in place of the
    /// scenario's press; --iterations then runs on after it.
    std::string replay;
};

}  // namespace batch
