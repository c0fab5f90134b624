// The frames of a batch run: the whole window as a numbered PNG file every
// few iterations, for turning a run into a video.
#pragma once

#include <string>

#include "common/file_write.h"
#include "form/world.h"

namespace batch {

class FrameWriter {
  public:
    /// Writes into `folder` every `every` iterations (from 1); writes nothing
    /// when `folder` is empty.
    FrameWriter(form::World& world, std::string folder, long long every);

    /// After each iteration, with the count of iterations done: after
    /// iteration nK the window goes to frame n (K is `every`). The
    /// first frame that cannot be written is returned (and kept in failure());
    /// no frame is written after it. Otherwise the result is ok.
    common::FileWriteResult afterIteration(long long done);

    /// The frame that could not be written, or ok when every frame was.
    const common::FileWriteResult& failure() const { return failure_; }

    /// "frame-000001.png" for frame 1: six digits, more when the number needs them.
    static std::string frameName(long long number);

  private:
    form::World& world_;
    std::string folder_;
    long long every_;
    common::FileWriteResult failure_;
};

}  // namespace batch
