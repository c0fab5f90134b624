// Saved runs: the whole state of a run in one file, so that a run loaded
// from it goes on exactly as the saved one would have. The file starts with
// a magic line, its format version and a checksum of the rest.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "common/file_read.h"
#include "common/reason.h"
#include "controls/clock.h"
#include "form/world.h"

namespace savedrun {

inline constexpr std::string_view kSavedRunMagic = "TAVLEN SAVED RUN";
/// Format 2 keeps the focus view's zoom values with the focus view, format 3
/// a line's ends; every older format still loads (see the renames in
/// saved_run_fields.cpp and FieldIo::has).
inline constexpr int kSavedRunFormat = 3;
inline constexpr std::string_view kSavedRunExtension = ".tavlen";
/// No saved run comes near this; a larger file is refused unread.
inline constexpr std::size_t kMaxSavedRunBytes = std::size_t{256} << 20;
inline constexpr common::FileKind kSavedRunFile{"a saved run", kMaxSavedRunBytes};

/// The time of day at the save, and how far into that second the program's
/// clock was (batch mode's virtual clock goes on from exactly there).
struct SavedClock {
    controls::DateTime time;
    int ms = 0;
};

/// The file's bytes for the run of `world`; `clockMs` as in SavedClock.
std::string writeSavedRun(form::World& world, int clockMs = 0);

/// Continues the run saved in `bytes`: every field is checked before any is
/// stored, so on a fault the world is left as it was and the reason comes
/// back (a phrase such as "it is not a saved run of Tavlen"). The views start
/// empty. Never crashes, whatever the bytes.
common::Reason readSavedRun(form::World& world, std::string_view bytes);

/// The clock of a saved run into `clock`, or the reason the file is refused.
common::Reason readSavedRunClock(std::string_view bytes, SavedClock& clock);

/// The field lines of a saved run's bytes into `body`, unchecked, and the
/// run's format; 0 when the bytes do not start as a saved run.
int savedRunBody(std::string_view bytes, std::string_view& body);

/// Reads a whole file of at most kMaxSavedRunBytes into `bytes`; the reason
/// when it cannot.
common::Reason readRunFile(const std::string& path, std::string& bytes);

/// Saves the run to `path`; the reason when it could not.
common::Reason saveRunFile(form::World& world, const std::string& path, int clockMs = 0);
/// Loads the run in `path`; the reason when it is refused (the run goes on).
common::Reason loadRunFile(form::World& world, const std::string& path);

}  // namespace savedrun
