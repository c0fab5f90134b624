// The saved-run options of batch mode, as the argument parser and the run use them.
#include "batch/batch_saved_run.h"

namespace batch {

// A scenario and a loaded run both give the run's start, so only both together are refused; one or
// neither passes.
common::Reason checkSavedRunOptions(bool scenarioGiven, const std::string& loadPath) {
    if (scenarioGiven && !loadPath.empty())
        return "--load-state takes the place of --scenario; give one of them";
    return std::nullopt;
}

common::Reason readSavedRunForBatch(const std::string& path, SavedRunForBatch& out) {
    if (path.empty()) return std::nullopt;
    common::Reason why = savedrun::readRunFile(path, out.bytes);
    // The clock is read only from bytes that were read, and either reason is prefixed with the
    // option and its path.
    if (!why) why = savedrun::readSavedRunClock(out.bytes, out.clock);
    if (why) return "--load-state " + path + ": " + *why;
    return std::nullopt;
}

common::Reason continueSavedRun(form::World& world, const std::string& path,
                                const SavedRunForBatch& saved) {
    if (path.empty()) return std::nullopt;
    // The bytes kept by readSavedRunForBatch are used; the path serves only the message.
    if (auto why = savedrun::readSavedRun(world, saved.bytes))
        return "--load-state " + path + ": " + *why;
    return std::nullopt;
}

common::Reason saveRunForBatch(form::World& world, const std::string& path,
                               std::int64_t virtualMs) {
    if (path.empty()) return std::nullopt;
    // Only the milliseconds within the current second go into the file; e.g. 12345 ms gives 345.
    if (auto why = savedrun::saveRunFile(world, path, static_cast<int>(virtualMs % 1000)))
        return "--save-state " + path + ": " + *why;
    return std::nullopt;
}

}  // namespace batch
