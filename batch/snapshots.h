// The table snapshots of a batch run: the body table as a numbered CSV file
// every few iterations, in a folder of one run's snapshots.
#pragma once

#include <string>

#include "common/file_write.h"
#include "common/reason.h"
#include "form/world.h"

namespace batch {

/// Makes `folder` when it is missing and removes an earlier run's snapshots
/// from it (table-NNNNNN.csv, six digits or more); the reason when it cannot.
common::Reason prepareSnapshotsFolder(const std::string& folder);

class SnapshotWriter {
  public:
    /// Writes into `folder` every `every` iterations (from 1); writes nothing
    /// when `folder` is empty.
    SnapshotWriter(const form::World& world, std::string folder, long long every);

    /// After each iteration, with the count done: after iteration nK the
    /// table goes to snapshot n. No snapshot is written after the first that
    /// fails, which failure() keeps.
    void afterIteration(long long done);

    /// The snapshot that could not be written, or ok when every one was.
    const common::FileResult& failure() const { return failure_; }

    /// "table-000001.csv" for snapshot 1: six digits, more when needed.
    static std::string snapshotName(long long number);

  private:
    const form::World& world_;
    std::string folder_;
    long long every_;
    common::FileResult failure_;
};

}  // namespace batch
