// Pausing and stepping the run: while paused no iteration runs unless one
// step was asked for, and nothing the user did not ask for changes the
// picture or the clocks; the timers that only draw go on.
#pragma once

#include <cstdint>

namespace form {

struct PauseState {
    bool paused = false;
    /// One iteration asked for while paused, not yet run.
    bool stepPending = false;
    /// What was left of the auto clear's countdown when the pause began (or
    /// when the countdown restarted during it), in ms; below 0 when nothing.
    std::int64_t autoClearLeftMs = -1;
};

}  // namespace form
