// Collecting the lines of the series and writing them at the end.
#include "batch/series_file.h"

#include <utility>

#include "batch/batch_dump.h"

namespace batch {

SeriesFile::SeriesFile(std::string path, long long every)
    : path_(std::move(path)), sampler_(every) {
    if (!path_.empty()) text_ = sim::seriesHeader() + '\n';
}

void SeriesFile::poll(const form::World& world, double nowMs) {
    if (path_.empty()) return;
    if (const auto s = sampler_.poll(world, nowMs)) {
        text_ += sim::seriesLine(*s);
        text_ += '\n';
    }
}

common::FileWriteResult SeriesFile::write() const {
    if (path_.empty()) return {};
    return writeBatchOutput(path_, text_);
}

}  // namespace batch
