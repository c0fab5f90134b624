// The saved-run file: "TAVLEN SAVED RUN", "format N", "checksum <hex>", then
// the body (the fields of the World, a line each, and "end"), which the
// checksum (64-bit FNV-1a) covers.
#include "savedrun/saved_run.h"

#include <charconv>
#include <cstdio>
#include <filesystem>

#include "common/checksum.h"
#include "common/file_write.h"
#include "common/lines.h"
#include "focus/run_clock.h"
#include "savedrun/saved_run_fields.h"
#include "savedrun/saved_run_state.h"

namespace savedrun {

namespace {

// The body's last line; the checksum covers it as well.
constexpr std::string_view kEnd = "end\n";

using common::checksum;
using common::hex64;

using common::takeLine;

// The whole text must be a decimal number: an empty text, "3x" and "+3" are refused.
bool parseWhole(std::string_view t, long long& v) {
    const auto r = std::from_chars(t.data(), t.data() + t.size(), v);
    return !t.empty() && r.ec == std::errc() && r.ptr == t.data() + t.size();
}

// One list serves writing, checking and applying, so names and order stay the same in every mode.
void clockFields(FieldIo& io, SavedClock& c) {
    io.field("year", c.time.year);
    io.field("month", c.time.month);
    io.field("day", c.time.day);
    io.field("hour", c.time.hour);
    io.field("minute", c.time.minute);
    io.field("second", c.time.second);
    io.field("ms", c.ms);
}

/// The body of a sound file and its format, or the reason it is refused.
std::optional<std::string> checkedBody(std::string_view bytes, std::string_view& body,
                                       int& formatRead) {
    // The size is checked before anything else is read.
    if (bytes.size() > kMaxSavedRunBytes) return "it is too large to be a saved run";
    std::string_view rest = bytes;
    std::string_view line;
    if (!takeLine(rest, line) || line != kSavedRunMagic) return "it is not a saved run of Tavlen";
    long long format = 0;
    // Format 0 or a negative format is refused like a missing one.
    if (!takeLine(rest, line) || line.substr(0, 7) != "format " ||
        !parseWhole(line.substr(7), format) || format < 1)
        return "it is damaged (no format version)";
    if (format > kSavedRunFormat)
        return "it was saved by a newer version of Tavlen (format " + std::to_string(format) +
               "; this version reads formats 1 to " + std::to_string(kSavedRunFormat) + ")";
    // The line must be "checksum " and exactly sixteen characters more.
    if (!takeLine(rest, line) || line.substr(0, 9) != "checksum " || line.size() != 9 + 16)
        return "it is damaged (no checksum)";
    // The checksum is taken over everything after its own line, "end" included, and compared as
    // text with hex64's spelling.
    if (line.substr(9) != hex64(checksum(rest)))
        return "it is damaged or incomplete (its checksum does not match)";
    // Only a file that passed the checksum comes here; its body is everything before the final
    // "end\n".
    if (rest.size() < kEnd.size() || rest.substr(rest.size() - kEnd.size()) != kEnd)
        return "it is incomplete";
    body = rest.substr(0, rest.size() - kEnd.size());
    formatRead = static_cast<int>(format);
    return std::nullopt;
}

/// The run clock counts from the run's start: moving the start by the time
/// that passed since the save makes it go on from the saved count.
void continueRunClock(form::World& world, const SavedClock& saved) {
    // Whole days times 86400 plus the difference in seconds of the day: saved at 23:59:50, now
    // 00:00:10 the next day gives 86400 + 10 - 86390 = 20 seconds. The saved milliseconds play no
    // part.
    const controls::DateTime now = world.clock.now();
    const long passed = (controls::dayNumber(now) - controls::dayNumber(saved.time)) * 86400L +
                        controls::secondsOfDay(now) - controls::secondsOfDay(saved.time);
    // A clock set back gives a negative count, which moves the start as well.
    if (passed != 0) focus::moveRunStart(world, passed);
}

/// The pictures are not kept: every view starts empty, its pen where it was.
void clearViews(form::World& world) {
    // The pen's position is read before clear() and written back after it, so drawing goes on from
    // where it was.
    auto clearKeepingPen = [](controls::Canvas& c) {
        const double x = c.currentX;
        const double y = c.currentY;
        c.clear();
        c.currentX = x;
        c.currentY = y;
    };
    clearKeepingPen(world.form.surface);
    for (controls::PictureBox* p : world.form.pictures())
        clearKeepingPen(p->canvas);
}

}  // namespace

// The clock group comes first, then the World's fields, then "end"; the header gives the current
// format and the checksum of that whole body.
std::string writeSavedRun(form::World& world, int clockMs) {
    FieldIo io;
    SavedClock clock{world.clock.now(), clockMs};
    io.group("clock", [&] { clockFields(io, clock); });
    worldFields(io, world);
    std::string body = io.text();
    body += kEnd;
    std::string out(kSavedRunMagic);
    out += "\nformat " + std::to_string(kSavedRunFormat) + "\nchecksum " + hex64(checksum(body)) +
           "\n";
    out += body;
    return out;
}

// A lenient reading that checks only the header's first two lines: the third line is skipped
// whatever it holds, the checksum is not compared and "end\n" is removed only when present. On a
// bad header it returns 0 and leaves `body` untouched.
int savedRunBody(std::string_view bytes, std::string_view& body) {
    std::string_view line;
    long long format = 0;
    if (!takeLine(bytes, line) || line != kSavedRunMagic || !takeLine(bytes, line) ||
        line.substr(0, 7) != "format " || !parseWhole(line.substr(7), format) || format < 1 ||
        format > kSavedRunFormat || !takeLine(bytes, line))
        return 0;
    if (bytes.size() >= kEnd.size() && bytes.substr(bytes.size() - kEnd.size()) == kEnd)
        bytes.remove_suffix(kEnd.size());
    body = bytes;
    return static_cast<int>(format);
}

// Reads the clock group alone into `clock`; the World is not given to FieldIo here.
std::optional<std::string> readSavedRunClock(std::string_view bytes, SavedClock& clock) {
    std::string_view body;
    int format = 0;
    if (auto refused = checkedBody(bytes, body, format)) return refused;
    FieldIo io(body, FieldIo::Mode::Apply, format);
    io.group("clock", [&] { clockFields(io, clock); });
    if (!io.error().empty()) return "it is damaged (" + io.error() + ")";
    return std::nullopt;
}

std::optional<std::string> readSavedRun(form::World& world, std::string_view bytes) {
    std::string_view body;
    int format = 0;
    if (auto refused = checkedBody(bytes, body, format)) return refused;
    // A check pass over the whole body, closed by finish(), runs first; the apply pass runs only
    // when the check reports no error.
    SavedClock clock;
    {
        FieldIo check(body, FieldIo::Mode::Check, format);
        check.group("clock", [&] { clockFields(check, clock); });
        worldFields(check, world);
        check.finish();
        if (!check.error().empty()) return "it is damaged (" + check.error() + ")";
    }
    FieldIo apply(body, FieldIo::Mode::Apply, format);
    apply.group("clock", [&] { clockFields(apply, clock); });
    worldFields(apply, world);
    // After the apply, the views are cleared, the run clock goes on from the saved count, the run
    // counts as started again and the counts start from empty.
    clearViews(world);
    continueRunClock(world, clock);
    ++world.runStarts;
    world.counts = {};
    return std::nullopt;
}

// Non-files and files over the limit are refused before anything is read.
std::optional<std::string> readRunFile(const std::string& path, std::string& bytes) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return "it is not a file that can be read";
    const auto size = std::filesystem::file_size(path, ec);
    if (ec) return "it cannot be read";
    if (size > kMaxSavedRunBytes) return "it is too large to be a saved run";
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return "it cannot be read";
    bytes.assign(static_cast<std::size_t>(size), '\0');
    const std::size_t got = std::fread(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
    // Keeps only the bytes fread delivered, so a file that shrank meanwhile gives a shorter text,
    // which checkedBody then refuses.
    bytes.resize(got);
    return std::nullopt;
}

// The whole text is built first and then written in one call; the writer's error text is returned
// as it is.
std::optional<std::string> saveRunFile(form::World& world, const std::string& path, int clockMs) {
    const common::FileWriteResult written =
        common::writeWholeFile(path, writeSavedRun(world, clockMs));
    if (!written) return written.error;
    return std::nullopt;
}

// Reading the file and reading the run each return their own reason for refusing.
std::optional<std::string> loadRunFile(form::World& world, const std::string& path) {
    std::string bytes;
    if (auto refused = readRunFile(path, bytes)) return refused;
    return readSavedRun(world, bytes);
}

}  // namespace savedrun
