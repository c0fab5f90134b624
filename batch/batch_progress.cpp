// Drawing and erasing the progress line.
#include "batch/batch_progress.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>

namespace batch {

namespace {

// Redraws closer together than this are skipped, so however fast the iterations go, at most ten
// lines a second reach the terminal.
constexpr auto kRedrawEvery = std::chrono::milliseconds(100);
constexpr int kBarWidth = 24;

// Rounds up to whole seconds, so 0.2 s left reads 0:01 rather than 0:00; from an hour on an hours
// field leads, e.g. 3725 s gives 1:02:05 and 125 s gives 2:05.
std::string clockText(double seconds) {
    const long long s = static_cast<long long>(std::ceil(seconds));
    char buf[32];
    if (s >= 3600)
        std::snprintf(buf, sizeof buf, "%lld:%02lld:%02lld", s / 3600, s / 60 % 60, s % 60);
    else
        std::snprintf(buf, sizeof buf, "%lld:%02lld", s / 60, s % 60);
    return buf;
}

}  // namespace

bool BatchProgress::onTerminal() {
    return ::isatty(STDERR_FILENO) == 1;
}

BatchProgress::BatchProgress(long long total, bool shown, std::FILE* out)
    : total_(total), shown_(shown && total > 0), out_(out) {
    if (!shown_) return;
    winsize size{};
    // The width comes from the terminal's columns when the query succeeds, and otherwise stays 80.
    if (::ioctl(::fileno(out_), TIOCGWINSZ, &size) == 0 && size.ws_col > 0) width_ = size.ws_col;
    maybeDraw(0);
}

std::string BatchProgress::line(long long done, long long total, double seconds, int width,
                                const FilmProgress& film) {
    // Clamping keeps the bar within its cells; e.g. 300 of 1200 gives 0.25, so 6 '#' and 18 '.'.
    const double part = total > 0 ? std::clamp(double(done) / double(total), 0.0, 1.0) : 1.0;
    const int filled = static_cast<int>(part * kBarWidth);
    std::string s = "[";
    s.append(static_cast<std::size_t>(filled), '#');
    s.append(static_cast<std::size_t>(kBarWidth - filled), '.');
    s.append("] ").append(std::to_string(done)).append("/").append(std::to_string(total));
    s.append(" iterations");
    if (film.shown)
        s.append(", ")
            .append(std::to_string(film.written))
            .append("/")
            .append(std::to_string(film.taken))
            .append(" frames written");
    // The run waits for the frames it is ahead of, so its rate counts their
    // cost; the frames left at the end go at their own rate.
    const bool writingOnly = film.shown && done >= total && film.written < film.taken;
    // Iterations per second over the whole run; e.g. 600 done in 30 s is 20/s, so 600 left reads
    // "0:30 left".
    if (seconds > 0 && done > 0 && !writingOnly) {
        const double rate = done / seconds;
        char buf[64];
        std::snprintf(buf, sizeof buf, "  %.0f/s  %s left", rate,
                      clockText((total - done) / rate).c_str());
        s += buf;
    } else if (writingOnly && film.written > 0) {
        const double rate = film.written / seconds;
        s.append("  ").append(clockText((film.taken - film.written) / rate)).append(" left");
    }
    // The line stops one column short of the width, so the text never fills the terminal's last
    // column.
    if (width > 1 && static_cast<int>(s.size()) >= width) s.resize(width - 1);
    return s;
}

void BatchProgress::maybeDraw(long long done) {
    const Clock::time_point now = Clock::now();
    // The first call always draws, since drawn_ starts false.
    if (drawn_ && now - lastDraw_ < kRedrawEvery) return;
    lastDraw_ = now;
    drawn_ = true;
    const std::chrono::duration<double> took = now - start_;
    // "\r" returns to the line's start and "\033[K" erases what a longer earlier line left to the
    // right.
    std::fprintf(out_, "\r%s\033[K", line(done, total_, took.count(), width_, film_).c_str());
    std::fflush(out_);
}

void BatchProgress::finish() {
    if (!shown_) return;
    // Cleared first, so the destructor's call after an explicit finish, and any later update, does
    // nothing.
    shown_ = false;
    if (drawn_) {
        std::fputs("\r\033[K", out_);
        std::fflush(out_);
    }
}

}  // namespace batch
