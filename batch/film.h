// The film of a batch run: the whole window at the moments its schedule
// names, as numbered PNG files in a folder or as one video file. The run's
// thread only draws each picture; a second thread compresses and writes it
// while the run goes on.
#pragma once

#include <QImage>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "batch/frame_schedule.h"
#include "batch/video_writer.h"
#include "batch/window_picture.h"
#include "common/file_write.h"
#include "common/reason.h"
#include "form/world.h"

namespace batch {

/// "frame-000001.png" for frame 1: six digits, more when the number needs them.
std::string frameName(long long number);

/// Makes `folder` (and its parents) when it is not there and removes the
/// frames of an earlier run from it (files named frame-NNNNNN.png, six
/// digits or more), so that the folder holds this run's frames alone; the
/// reason when it cannot.
common::Reason prepareFramesFolder(const std::string& folder);

/// The video's rate when its frames are taken by iterations (--every).
inline constexpr int kVideoRateForIterations = 30;

/// Qt's PNG compression for the frames (0 to 100), 20 being zlib's level 1:
/// the window's large flat areas shrink almost as well at 1 as at the
/// default 6, in a fraction of the time.
inline constexpr int kFramePngCompression = 20;

struct FilmOptions {
    std::string folder;  ///< --frames DIR, or empty
    std::string video;   ///< --video FILE, or empty
    long long every = 1;
    long long framesPerSecond = 0;  ///< 0: by iterations (`every`)
};

class Film {
  public:
    /// Films nothing when neither a folder nor a video is given. A video is
    /// opened at once: see opened().
    Film(form::World& world, const FilmOptions& options);
    Film(const Film&) = delete;
    Film& operator=(const Film&) = delete;
    /// Without finish() the frames already written stay, and a video is not
    /// put in place.
    ~Film();

    /// Ok, or why the video cannot be written.
    const common::FileResult& opened() const;

    /// After each iteration: `done` iterations and `ms` of the run's own time
    /// since the film began. Draws the window once for the frames due.
    void afterIteration(long long done, long long ms);

    /// Waits for the frames still being written, telling `waiting` now and
    /// then how many are written of how many taken, and ends the video. The
    /// first frame (or the video) that could not be written, or ok. No frame
    /// is written after a failed one.
    common::FileResult finish(
        const std::function<void(long long written, long long taken)>& waiting = {});

    long long framesTaken() const { return taken_; }
    long long framesWritten();
    /// True when the run has asked for a film.
    bool filming() const { return filming_; }

  private:
    struct Job {
        QImage picture;
        long long first;  ///< the number of its first frame
        long long count;  ///< frames it stands for
    };
    void work();
    /// Writes one job; false on the first failure (then kept in failure_).
    bool write(const Job& job);

    form::World& world_;
    FilmOptions options_;
    FrameSchedule schedule_;
    std::unique_ptr<WindowCamera> camera_;
    std::unique_ptr<VideoWriter> video_;
    long long taken_ = 0;

    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Job> queue_;
    /// Pictures written, their memory ready for the next ones: a new
    /// picture's 5.8 MB would otherwise come fresh from the system each time.
    std::vector<QImage> spare_;
    long long written_ = 0;
    bool stopping_ = false;
    bool failed_ = false;
    common::FileResult failure_;
    std::thread worker_;
    bool finished_ = false;
    bool filming_ = false;
};

}  // namespace batch
