// The event log's state: whether this run writes events.txt, its memory of
// its own faults (a log that cannot be written is told to the user once per
// run, not at every line), and who else hears of each event as data.
#pragma once

#include <functional>
#include <string>

namespace form {

/// What happened, as the event log's lines tell it.
enum class RunEventKind { Merger, Escape, Nova, Launch, SequenceDone };

/// One event with its rows: a merger's survivor and victim, the body that
/// escaped, a nova's parent and new world, a launch's craft and the world it
/// left; a finished firing sequence names its pad (A or B) and no row.
struct RunEvent {
    RunEventKind kind = RunEventKind::Merger;
    int row = -1;
    int otherRow = -1;
    std::string name;
    std::string otherName;
};

struct EventLogState {
    /// Whether events.txt is written at all (a fresh batch run without a
    /// folder of its own keeps none).
    bool written = true;
    /// The user was told that this run's log cannot be written.
    bool faultTold = false;
    /// Hears every event after its log line; may be empty.
    std::function<void(const RunEvent&)> listener;
};

}  // namespace form
