// Taking the film's pictures on the run's thread and writing them on a
// second one, a few pictures apart at most.
#include "batch/film.h"

#include <QBuffer>
#include <QImageWriter>
#include <cstdio>
#include <filesystem>

#include "batch/numbered_folder.h"
#include "form/form.h"

namespace batch {

namespace {

namespace fs = std::filesystem;

/// Pictures drawn but not yet written; the run waits for the writer beyond
/// this (each is 5.8 MB).
constexpr std::size_t kMaxQueued = 4;

/// The window's size in pixels: 15 twips to the pixel.
constexpr int kWidthPx = form::kWindowWidthTwips / 15;
constexpr int kHeightPx = form::kWindowHeightTwips / 15;

}  // namespace

std::string frameName(long long number) {
    char name[40];
    std::snprintf(name, sizeof name, "frame-%06lld.png", number);
    return name;
}

common::Reason prepareFramesFolder(const std::string& folder) {
    return prepareNumberedFolder("--frames", folder, "frame-", ".png");
}

// The schedule is per second when framesPerSecond is positive, otherwise every `every` iterations.
// A video plays at the --frames rate, or at kVideoRateForIterations when frames are taken by
// iterations. This constructor does not prepare the folder; prepareFramesFolder does that.
Film::Film(form::World& world, const FilmOptions& options)
    : world_(world),
      options_(options),
      schedule_(options.framesPerSecond > 0 ? FrameSchedule::perSecond(options.framesPerSecond)
                                            : FrameSchedule::everyIterations(options.every)) {
    if (options_.folder.empty() && options_.video.empty()) return;
    if (!options_.video.empty()) {
        const int rate = options_.framesPerSecond > 0 ? static_cast<int>(options_.framesPerSecond)
                                                      : kVideoRateForIterations;
        video_ = std::make_unique<VideoWriter>(options_.video, kWidthPx, kHeightPx, rate);
        // A video that cannot be opened leaves filming_ false and starts no writer thread;
        // opened() then gives the reason.
        if (!video_->opened()) return;
    }
    filming_ = true;
    // The writer thread starts last, after every member it reads has been set.
    worker_ = std::thread([this] { work(); });
}

Film::~Film() {
    // The worker reads the front job through a reference without the lock, so only that job may
    // stay; the others are dropped unwritten. That is why finish() must come first for a whole
    // film.
    if (!worker_.joinable()) return;
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        // The writer stops after the frame in hand.
        if (!queue_.empty()) queue_.erase(queue_.begin() + 1, queue_.end());
    }
    changed_.notify_all();
    worker_.join();
}

long long Film::framesWritten() {
    std::lock_guard lock(mutex_);
    return written_;
}

const common::FileResult& Film::opened() const {
    // Without a video there is nothing to open, so a default result stands for ok.
    static const common::FileResult ok;
    return video_ ? video_->opened() : ok;
}

void Film::afterIteration(long long done, long long ms) {
    if (!worker_.joinable()) return;
    // One picture can stand for several frames. If due() gives 3 with taken_ at 7, the job covers
    // frames 8, 9 and 10.
    const long long count = schedule_.due(done, ms);
    if (count == 0) return;
    {
        std::unique_lock lock(mutex_);
        if (failed_) return;
        // The run blocks while kMaxQueued pictures wait, so no more than that many are held at
        // once. A failure also wakes it, so it is not left waiting on a writer that has stopped.
        changed_.wait(lock, [this] { return queue_.size() < kMaxQueued || failed_; });
        if (failed_) return;
    }
    // The camera is made on the first due frame, on the run's thread, and is reused from then on.
    if (!camera_) camera_ = std::make_unique<WindowCamera>(world_);
    Job job{{}, taken_ + 1, count};
    {
        std::lock_guard lock(mutex_);
        // The memory of a written picture is reused when there is one, rather than allocating a
        // new one.
        if (!spare_.empty()) {
            job.picture = std::move(spare_.back());
            spare_.pop_back();
        }
    }
    // The picture is drawn without the lock, so the writer can go on with earlier jobs meanwhile.
    camera_->picture(job.picture);
    taken_ += count;
    {
        std::lock_guard lock(mutex_);
        // If the writer failed while the picture was drawn, the picture is dropped, since no frame
        // may follow a failed one.
        if (failed_) return;
        queue_.push_back(std::move(job));
    }
    changed_.notify_all();
}

bool Film::write(const Job& job) {
    // A video gets the same picture `count` times, so its clock keeps pace with the run's
    // schedule.
    if (video_) {
        for (long long i = 0; i < job.count; ++i)
            if (!video_->add(job.picture)) {
                failure_ = video_->failure();
                return false;
            }
        return true;
    }
    // The PNG is compressed once per job; the same bytes then go to each of its `count` files.
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    writer.setCompression(kFramePngCompression);
    const bool made = writer.write(job.picture);
    for (long long i = 0; i < job.count; ++i) {
        // A job with first 4 and count 2 writes frame-000004.png and frame-000005.png.
        const std::string path = (fs::path(options_.folder) / frameName(job.first + i)).string();
        common::FileResult r =
            made
                ? common::writeWholeFile(
                      path, std::string_view(png.constData(), static_cast<std::size_t>(png.size())))
                : common::FileResult{false,
                                     "cannot write " + path + ": the picture could not be made",
                                     "the picture could not be made"};
        if (!r) {
            failure_ = std::move(r);
            return false;
        }
    }
    return true;
}

void Film::work() {
    for (;;) {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return !queue_.empty() || stopping_; });
        if (queue_.empty()) return;
        // The reference stays valid while unlocked: push_back on a deque keeps references to
        // existing elements, and only this thread pops, or the destructor, which spares the front.
        const Job& job = queue_.front();
        lock.unlock();
        const bool ok = write(job);
        lock.lock();
        // After a failure the queue is cleared and failed_ set, so afterIteration stops queueing
        // and finish's wait ends.
        if (!ok) {
            // No frame is written after a failed one; the run takes no more.
            failed_ = true;
            queue_.clear();
            lock.unlock();
            changed_.notify_all();
            return;
        }
        written_ += job.count;
        // The written picture's memory goes to spare_ for afterIteration to reuse.
        spare_.push_back(std::move(queue_.front().picture));
        queue_.pop_front();
        lock.unlock();
        changed_.notify_all();
    }
}

common::FileResult Film::finish(
    const std::function<void(long long written, long long taken)>& waiting) {
    // A second call returns the first call's result without waiting again.
    if (finished_) return failure_;
    finished_ = true;
    if (worker_.joinable()) {
        std::unique_lock lock(mutex_);
        stopping_ = true;
        changed_.notify_all();
        while (!queue_.empty()) {
            // Polling every 100 ms lets `waiting` report progress even while a long frame is being
            // written.
            changed_.wait_for(lock, std::chrono::milliseconds(100));
            if (waiting) {
                const long long written = written_;
                // The lock is released around the callback so the writer is not held back by it.
                lock.unlock();
                waiting(written, taken_);
                lock.lock();
            }
        }
        lock.unlock();
        worker_.join();
    }
    if (video_) {
        const common::FileResult r = video_->finish();
        // The first failure is kept: a frame that failed outranks a failure to end the video.
        if (failure_ && !r) failure_ = r;
    }
    return failure_;
}

}  // namespace batch
