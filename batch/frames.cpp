// Numbering the frames and writing each one as --screenshot writes its picture.
#include "batch/frames.h"

#include <cstdio>
#include <filesystem>
#include <utility>

#include "batch/window_picture.h"

namespace batch {

FrameWriter::FrameWriter(form::World& world, std::string folder, long long every)
    : world_(world), folder_(std::move(folder)), every_(every < 1 ? 1 : every) {}

std::string FrameWriter::frameName(long long number) {
    char name[40];
    std::snprintf(name, sizeof name, "frame-%06lld.png", number);
    return name;
}

common::FileWriteResult FrameWriter::afterIteration(long long done) {
    // Frames go out only on multiples of every_. With every_ 5, iteration 10 writes frame 2 and
    // iteration 7 writes nothing. A kept failure stops all later frames.
    if (folder_.empty() || !failure_ || done < 1 || done % every_ != 0) return {};
    const std::string path = (std::filesystem::path(folder_) / frameName(done / every_)).string();
    common::FileWriteResult r = writeWindowPicture(world_, path);
    if (!r) failure_ = r;
    return r;
}

}  // namespace batch
