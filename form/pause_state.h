// Pausing and stepping the run: while paused no iteration runs (the timers of
// the views keep ticking) unless one step was asked for.
#pragma once

namespace form {

struct PauseState {
    bool paused = false;
    /// One iteration asked for while paused, not yet run.
    bool stepPending = false;
};

}  // namespace form
