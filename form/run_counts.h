// What the current run has done so far, counted where it happens. Only the
// run's series reads these: the run itself never does, and neither saved
// runs nor the checks of a recording keep them, so a run continued from a
// saved one counts from 0.
#pragma once

namespace form {

struct RunCounts {
    long long mergers = 0;
    long long escapes = 0;  ///< one per bound crossed, as the event log has them
    long long novas = 0;
    long long launches = 0;
};

}  // namespace form
