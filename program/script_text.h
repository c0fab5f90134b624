// Texts on one line of a script or recording: a typed text, a status line or
// a whole parameter file kept exactly, whatever bytes it holds.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "controls/clock.h"

namespace program {

/// `raw` on one line: a backslash as "\\", line ends and tabs as "\n", "\r",
/// "\t", other control bytes as "\xHH", and blanks at the end as "\s", so that
/// nothing is lost to an editor that trims lines.
std::string escapedText(std::string_view raw);

/// The text that escapedText() wrote; nothing for a backslash that starts no
/// escape.
std::optional<std::string> unescapedText(std::string_view line);

/// The time of day as a read line keeps it: "YYYY-MM-DD hh:mm:ss".
std::string clockLineText(const controls::DateTime& t);
/// The time of a clockLineText(); nothing for any other text.
std::optional<controls::DateTime> readClockText(std::string_view text);

/// Seconds from 1 January of year 0 (proleptic Gregorian) to `t`, and back.
long long secondsOf(const controls::DateTime& t);
controls::DateTime timeOfSeconds(long long seconds);

}  // namespace program
