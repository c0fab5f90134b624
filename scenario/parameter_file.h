// The parameter file tallyho.txt: one line of 37 comma-separated numbers that
// keeps the start panel, launch pad, firing schedules and views between starts.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "form/world.h"

namespace scenario {

inline constexpr int kParameterCount = 37;
/// A longer file cannot be a parameter record; it is not read at all.
inline constexpr std::size_t kMaxParameterFileBytes = 64 * 1024;

/// folder / "tallyho.txt".
std::string parameterFilePath(const form::World& world);

/// folder / "tallyho.txt.bad": where an unreadable file is kept.
std::string badParameterFilePath(const form::World& world);

/// The status line after a file that could not be read was kept aside.
inline constexpr std::string_view kUnreadableParameterFileMessage =
    "tallyho.txt could not be read; defaults used (old file kept as tallyho.txt.bad)";
/// The same when the file could not be moved aside: it is left untouched.
inline constexpr std::string_view kUnmovableParameterFileMessage =
    "tallyho.txt could not be read; defaults used (the file is left as it was)";

/// "Save": takes the boxes (updating the run-state values the record holds)
/// and replaces the file atomically. False when a box could not be taken or
/// the folder could not be written; the old file is then kept and the status
/// line says why.
bool Outfile(form::World& world);

/// "Load": reads the file and applies it to the controls in the record's
/// order. On any failure the defaults of "set" are applied and a new file is
/// written from them; false then. A file that was there but could not be
/// read is first renamed to tallyho.txt.bad (replacing an older one) and the
/// status line says so; one that cannot be moved aside is not overwritten.
/// Every such fault is also told to the desktop.
bool Remfile(form::World& world);

}  // namespace scenario
