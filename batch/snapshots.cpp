// Numbering the snapshots and writing each one as --dump-table writes the table.
#include "batch/snapshots.h"

#include <cstdio>
#include <filesystem>
#include <utility>

#include "batch/batch_dump.h"
#include "batch/numbered_folder.h"

namespace batch {

common::Reason prepareSnapshotsFolder(const std::string& folder) {
    return prepareNumberedFolder("--snapshots", folder, "table-", ".csv");
}

SnapshotWriter::SnapshotWriter(const form::World& world, std::string folder, long long every)
    : world_(world), folder_(std::move(folder)), every_(every < 1 ? 1 : every) {}

std::string SnapshotWriter::snapshotName(long long number) {
    char name[40];
    std::snprintf(name, sizeof name, "table-%06lld.csv", number);
    return name;
}

void SnapshotWriter::afterIteration(long long done) {
    // As with frames, with every_ 10, iteration 30 writes table-000003.csv; after a failure
    // nothing more is written.
    if (folder_.empty() || !failure_ || done < 1 || done % every_ != 0) return;
    const std::string path =
        (std::filesystem::path(folder_) / snapshotName(done / every_)).string();
    common::FileResult r =
        common::writeWholeFile(path, tableCsv(world_.table, world_.run.TopIndex));
    if (!r) failure_ = std::move(r);
}

}  // namespace batch
