// Writing and reading recording files.
#include "program/recording.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <limits>

#include "common/checksum.h"
#include "common/lines.h"

namespace program {

namespace {

using common::takeLine;

/// "NAME NUMBER" with a whole number from 0 up.
std::optional<long long> namedNumber(std::string_view line, std::string_view name) {
    // Refuses a line that has nothing after the name and its space, a different name, or another
    // character right after the name; "formats 2" against "format" fails because the seventh byte
    // is 's', not a space.
    if (line.size() <= name.size() + 1 || line.substr(0, name.size()) != name ||
        line[name.size()] != ' ')
        return std::nullopt;
    const std::string_view digits = line.substr(name.size() + 1);
    long long v = 0;
    // The number must take every remaining byte: "2x" stops early and fails the ptr test, an
    // overflowing value fails with an error, and "-3" parses but is refused as negative.
    const auto r = std::from_chars(digits.data(), digits.data() + digits.size(), v);
    if (r.ec != std::errc() || r.ptr != digits.data() + digits.size() || v < 0) return std::nullopt;
    return v;
}

// Gives the "FILE:LINE: reason" form that readRecording's callers receive.
std::string stamp(const std::string& fileName, int line, const std::string& reason) {
    return fileName + ":" + std::to_string(line) + ": " + reason;
}

}  // namespace

// Writes the iterations first and then the starting state's byte count, so a reader cuts the state
// by length and its own lines can never be taken for the journal line. For example, 500 iterations
// and a state "abc\n" give "iterations 500\nstart 4\nabc\njournal\n" followed by the journal.
std::string recordingFileText(std::string_view start, std::string_view journal,
                              long long iterations) {
    std::string body = "iterations " + std::to_string(iterations) + "\nstart " +
                       std::to_string(start.size()) + "\n";
    body += start;
    body += "journal\n";
    body += journal;
    // The magic, format and checksum lines come before the body and are not covered by the
    // checksum; readRecording hashes exactly the bytes after the checksum line.
    std::string out(kRecordingMagic);
    out += "\nformat " + std::to_string(kRecordingFormat) + "\nchecksum " +
           common::hex64(common::checksum(body)) + "\n";
    out += body;
    return out;
}

std::optional<std::string> readRecording(std::string_view bytes, const std::string& fileName,
                                         form::Form& form, Recording& out) {
    // Each takeLine consumes one line from rest, so the checks run in file order; that is why the
    // first five stamps can give fixed line numbers.
    std::string_view rest = bytes;
    std::string_view line;
    if (!takeLine(rest, line) || line != kRecordingMagic)
        return stamp(fileName, 1, "it is not a recording of Tavlen");
    const auto format = takeLine(rest, line) ? namedNumber(line, "format") : std::nullopt;
    if (!format) return stamp(fileName, 2, "it has no format line");
    if (*format < kOldestRecordingFormat || *format > kRecordingFormat)
        return stamp(fileName, 2,
                     "it is a recording of format " + std::to_string(*format) +
                         "; this version reads formats " + std::to_string(kOldestRecordingFormat) +
                         " to " + std::to_string(kRecordingFormat));
    // The line must be "checksum " plus 16 characters, 25 bytes in all. It is compared with the
    // hash of everything still in rest, the same body recordingFileText hashed.
    if (!takeLine(rest, line) || line.substr(0, 9) != "checksum " || line.size() != 9 + 16)
        return stamp(fileName, 3, "it has no checksum");
    if (line.substr(9) != common::hex64(common::checksum(rest)))
        return stamp(fileName, 3, "it is edited or incomplete (its checksum does not match)");

    const auto iterations = takeLine(rest, line) ? namedNumber(line, "iterations") : std::nullopt;
    if (!iterations) return stamp(fileName, 4, "it has no iterations line");
    const auto startBytes = takeLine(rest, line) ? namedNumber(line, "start") : std::nullopt;
    // Checking the count against the bytes that remain keeps the substr and remove_prefix below in
    // range.
    if (!startBytes || *startBytes > static_cast<long long>(rest.size()))
        return stamp(fileName, 5, "its starting state is missing or cut short");
    out.start.assign(rest.substr(0, static_cast<std::size_t>(*startBytes)));
    out.startLine = 5;
    rest.remove_prefix(static_cast<std::size_t>(*startBytes));
    const int journalLine =
        6 + static_cast<int>(std::count(out.start.begin(), out.start.end(), '\n'));
    if (!takeLine(rest, line) || line != "journal")
        return stamp(fileName, journalLine, "the journal does not follow the starting state");

    // The lines keep their order and the end comes last, so the end line
    // alone says whether the journal fits the header (a line beyond the
    // header's count is one whose end line comes later still).
    ScriptRead read = readScript(rest, fileName, std::numeric_limits<long long>::max(), form,
                                 ScriptKind::Journal, journalLine + 1);
    // readScript was given the largest AT limit, so no line was refused for going past a count;
    // its first error is already stamped with the file and line and is passed on as is.
    if (!read.error.empty()) return read.error;
    const auto endAt =
        std::find_if(read.actions.begin(), read.actions.end(),
                     [](const ScriptAction& a) { return a.verb == ScriptVerb::End; });
    if (endAt == read.actions.end())
        return stamp(fileName, 0, "it is incomplete (the journal has no end line)");
    if (endAt + 1 != read.actions.end())
        return stamp(fileName, (endAt + 1)->line, "a line follows the end line");
    // The end line's AT must equal the header's iteration count; a journal line beyond that count
    // would have to come before the end line, and the order check already forbids that.
    if (endAt->at != *iterations)
        return stamp(fileName, endAt->line,
                     "the end comes after " + std::to_string(endAt->at) + " iterations, not " +
                         std::to_string(*iterations));
    // The journal, iterations and format are set only when every check has passed; the start is
    // set earlier, as soon as it is cut out.
    out.journal = std::move(read.actions);
    out.iterations = *iterations;
    out.format = static_cast<int>(*format);
    return std::nullopt;
}

std::optional<std::string> readRecordingFile(const std::string& path, form::Form& form,
                                             Recording& out) {
    std::error_code ec;
    // The file is checked as a regular file and by size before its bytes are allocated, so an
    // oversized file is never read.
    if (!std::filesystem::is_regular_file(path, ec))
        return path + ":0: it is not a file that can be read";
    const auto size = std::filesystem::file_size(path, ec);
    if (ec) return path + ":0: it cannot be read";
    if (size > kMaxRecordingBytes) return path + ":0: it is too large to be a recording";
    std::string bytes(static_cast<std::size_t>(size), '\0');
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return path + ":0: it cannot be read";
    // The string shrinks to what fread returned, so a file that shrank after file_size is read as
    // the shorter text.
    bytes.resize(std::fread(bytes.data(), 1, bytes.size(), f));
    // The error flag is read before fclose, because the handle cannot be used after it is closed.
    const bool failed = std::ferror(f) != 0;
    std::fclose(f);
    if (failed) return path + ":0: it cannot be read";
    return readRecording(bytes, path, form, out);
}

}  // namespace program
