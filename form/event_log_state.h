// The event log's memory of its own faults: a log that cannot be written is
// told to the user once per run, not at every line.
#pragma once

namespace form {

struct EventLogState {
    /// The user was told that this run's log cannot be written.
    bool faultTold = false;
};

}  // namespace form
