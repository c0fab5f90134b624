// --series FILE.csv: the run's series (sim/run_series.h) as one CSV file,
// written with the other outputs when the run ends.
#pragma once

#include <string>

#include "common/file_write.h"
#include "form/world.h"
#include "sim/run_series.h"

namespace batch {

class SeriesFile {
  public:
    /// A sample every `every` iterations into `path`; nothing when `path` is empty.
    SeriesFile(std::string path, long long every);

    /// Between iterations, with the virtual clock in ms.
    void poll(const form::World& world, double nowMs);

    /// Writes the file ("-" is standard output); ok when there is none to write.
    common::FileWriteResult write() const;

    const std::string& text() const { return text_; }

  private:
    std::string path_;
    sim::SeriesSampler sampler_;
    std::string text_;
};

}  // namespace batch
