// The recording file: "TAVLEN RECORDING", "format 2", "checksum <hex>", then
// "iterations N", "start <bytes>" followed by the starting state (a saved run
// of that many bytes), "journal" and the journal's script lines, the last of
// them "N end state=<hash>". The checksum covers everything after its line.
// Format 2 adds edit and ticks lines, the session's time on the ticks, and the
// files folder the help names as a read; format 1 files are still read and
// played by their own rules.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "controls/clock.h"
#include "form/form.h"
#include "program/script.h"

namespace program {

inline constexpr std::string_view kRecordingMagic = "TAVLEN RECORDING";
inline constexpr int kRecordingFormat = 2;
/// The oldest format this version reads.
inline constexpr int kOldestRecordingFormat = 1;
inline constexpr std::string_view kRecordingExtension = ".tavlen-recording";
/// A larger file is refused unread.
inline constexpr std::size_t kMaxRecordingBytes = std::size_t{1} << 30;

/// The file's bytes for a starting state (a saved run's bytes) and a journal
/// of script lines that ends with its end line after `iterations`.
std::string recordingFileText(std::string_view start, std::string_view journal,
                              long long iterations);

struct Recording {
    std::string start;  ///< the saved run the journal starts from
    int startLine = 0;  ///< the file's line that gives it
    std::vector<ScriptAction> journal;
    long long iterations = 0;
    int format = kRecordingFormat;
};

/// Reads a recording's bytes; the controls and timers the journal names are
/// looked up in `form`. The reason as "FILE:LINE: reason" when it is refused
/// (LINE 0 for the file as a whole).
std::optional<std::string> readRecording(std::string_view bytes, const std::string& fileName,
                                         form::Form& form, Recording& out);

/// The same for a file of at most kMaxRecordingBytes.
std::optional<std::string> readRecordingFile(const std::string& path, form::Form& form,
                                             Recording& out);

}  // namespace program
