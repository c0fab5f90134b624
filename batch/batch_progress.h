// The progress line of a batch run on a terminal: a bar, the iterations done,
// the frames of a film written, the iterations per second and the time left,
// redrawn at most ten times a second on standard error and erased at the end.
#pragma once

#include <chrono>
#include <cstdio>
#include <string>

namespace batch {

/// The frames of a film on the progress line: `written` of `taken` so far.
struct FilmProgress {
    bool shown = false;
    long long written = 0;
    long long taken = 0;
};

class BatchProgress {
  public:
    using Clock = std::chrono::steady_clock;

    /// Shows nothing unless `shown` (standard error is a terminal and the
    /// user did not ask for quiet).
    BatchProgress(long long total, bool shown, std::FILE* out = stderr);
    BatchProgress(const BatchProgress&) = delete;
    BatchProgress& operator=(const BatchProgress&) = delete;
    ~BatchProgress() { finish(); }

    /// After each iteration; cheap when no redraw is due.
    void update(long long done) {
        if (shown_) maybeDraw(done);
    }
    /// A film's frames: `written` of the `taken` so far, shown from now on.
    void film(long long written, long long taken) { film_ = FilmProgress{true, written, taken}; }
    /// Erases the line (once).
    void finish();

    /// The line for `done` of `total` after `seconds`, `width` columns at
    /// most. Once every iteration is done, the time left is the frames'.
    static std::string line(long long done, long long total, double seconds, int width,
                            const FilmProgress& film = {});

    /// True when standard error is a terminal.
    static bool onTerminal();

  private:
    void maybeDraw(long long done);
    long long total_;
    bool shown_;
    std::FILE* out_;
    int width_ = 80;
    Clock::time_point start_ = Clock::now();
    Clock::time_point lastDraw_{};
    bool drawn_ = false;
    FilmProgress film_;
};

}  // namespace batch
