// A video file written picture by picture through FFmpeg's libraries: H.264
// in an MP4 file or VP9 in a WebM file, chosen by the file's suffix, and kept
// to the program's file rule (written beside, moved into place at the end).
#pragma once

#include <QImage>
#include <memory>
#include <string>

#include "common/file_write.h"

namespace batch {

/// The video format of a file called `path`, from its suffix in any case:
/// "mp4" or "webm" where this FFmpeg has its encoder; empty otherwise.
std::string videoFormat(const std::string& path);

/// The suffixes videoFormat takes, for messages: "mp4, webm".
std::string videoSuffixes();

class VideoWriter {
  public:
    /// Starts the video `path` of `width` x `height` pictures (both even),
    /// `framesPerSecond` of them a second. See opened().
    VideoWriter(const std::string& path, int width, int height, int framesPerSecond);
    VideoWriter(const VideoWriter&) = delete;
    VideoWriter& operator=(const VideoWriter&) = delete;
    /// Without finish() the file is left as it was and nothing new stays.
    ~VideoWriter();

    /// Ok, or why the file cannot be written.
    const common::FileWriteResult& opened() const { return failure_; }

    /// Encodes the next picture (any format; it is converted to the
    /// writer's size). False once a picture could not be written: see
    /// failure(); later pictures are dropped.
    bool add(const QImage& picture);

    /// Ends the video and moves the file into place; the first failure of
    /// the whole video when there was one (and then nothing new stays).
    common::FileWriteResult finish();

    long long framesWritten() const { return frames_; }
    const common::FileWriteResult& failure() const { return failure_; }

  private:
    struct Codec;
    bool fail(const std::string& reason);
    bool drain();

    std::string path_;
    std::unique_ptr<common::StagedFile> file_;
    std::unique_ptr<Codec> codec_;
    common::FileWriteResult failure_;
    long long frames_ = 0;
    bool finished_ = false;
};

}  // namespace batch
