// The saved-run options of batch mode, as the argument parser and the run use them.
#include "app/batch_saved_run.h"

namespace app {

// Only the pair of both is refused here; the caller handles the case where neither is given.
std::optional<std::string> checkSavedRunOptions(bool scenarioGiven, const std::string& loadPath) {
    if (scenarioGiven && !loadPath.empty())
        return "--load-state takes the place of --scenario; give one of them";
    return std::nullopt;
}

// An empty path means there is nothing to load: no error is returned and out is left untouched.
// The clock is read only when the file itself was read.
std::optional<std::string> readSavedRunForBatch(const std::string& path, SavedRunForBatch& out) {
    if (path.empty()) return std::nullopt;
    std::optional<std::string> why = readRunFile(path, out.bytes);
    if (!why) why = readSavedRunClock(out.bytes, out.clock);
    if (why) return "--load-state " + path + ": " + *why;
    return std::nullopt;
}

std::optional<std::string> continueSavedRun(form::World& world, const std::string& path,
                                            const SavedRunForBatch& saved) {
    if (path.empty()) return std::nullopt;
    if (auto why = readSavedRun(world, saved.bytes)) return "--load-state " + path + ": " + *why;
    return std::nullopt;
}

std::optional<std::string> saveRunForBatch(form::World& world, const std::string& path,
                                           std::int64_t virtualMs) {
    if (path.empty()) return std::nullopt;
    // Only the milliseconds below a whole second go into the file: 12,345 virtual ms are kept as
    // 345, which runBatch later hands back to the scheduler.
    if (auto why = saveRunFile(world, path, static_cast<int>(virtualMs % 1000)))
        return "--save-state " + path + ": " + *why;
    return std::nullopt;
}

}  // namespace app
