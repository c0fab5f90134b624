// Batch mode's saved runs: --load-state continues a saved run in place of a
// scenario's press, --save-state keeps the run after the last iteration.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "common/reason.h"
#include "form/world.h"
#include "savedrun/saved_run.h"

namespace batch {

/// The reason the options cannot go together (a scenario and a loaded run).
common::Reason checkSavedRunOptions(bool scenarioGiven, const std::string& loadPath);

struct SavedRunForBatch {
    std::string bytes;
    savedrun::SavedClock clock;
};

/// Reads the file of --load-state (nothing to do for an empty path): its
/// bytes and the clock the batch's virtual clock goes on from; the reason
/// when it is refused.
common::Reason readSavedRunForBatch(const std::string& path, SavedRunForBatch& out);

/// Continues the run read by readSavedRunForBatch (nothing for an empty path).
common::Reason continueSavedRun(form::World& world, const std::string& path,
                                const SavedRunForBatch& saved);

/// Writes the run to the file of --save-state (nothing for an empty path);
/// `virtualMs` is the batch's virtual time.
common::Reason saveRunForBatch(form::World& world, const std::string& path, std::int64_t virtualMs);

}  // namespace batch
