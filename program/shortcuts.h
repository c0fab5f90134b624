// The keyboard shortcuts of the window as actions on the model, by name, so
// that the window's keys and a batch script's "key NAME" press the same thing.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "form/shortcut_list.h"
#include "form/world.h"
#include "program/recorder.h"

namespace program {

/// The names of every shortcut, in the order the help lists them.
std::span<const form::ShortcutKey> shortcuts();

/// Runs the shortcut called `name`; false for a name that is none. Ctrl+Shift+S
/// saves what `recorder` (the window's) has recorded.
bool pressShortcut(form::World& world, std::string_view name, Recorder* recorder = nullptr);

/// "PREFIX-YYYYMMDD-HHMMSS" and `extension` in `folder`, with "-2", "-3" ...
/// added when a file of that name is there already.
std::string datedPath(const std::string& folder, std::string_view prefix,
                      const controls::DateTime& when, std::string_view extension);
/// The screenshot's file in `folder`: "tavlen-YYYYMMDD-HHMMSS.png".
std::string screenshotPath(const std::string& folder, const controls::DateTime& when);

/// The file's own name without its folder: what the status line shows of a
/// file, so that the message fits the line.
std::string shownFileName(const std::string& path);

/// F1: opens the help window, or closes it when it is open.
void toggleHelpWindow(form::World& world);
/// Escape: closes the help window; without one, leaves the wide view.
void escape(form::World& world);
/// F12: a picture of the whole window into the files folder, named on the status line.
void takeScreenshot(form::World& world);
/// Ctrl+S: asks the desktop for a file and saves the run there.
void saveRunAs(form::World& world);
/// Ctrl+O: asks the desktop for a saved run and continues it, or for a
/// recording and replays it in the window.
void openSavedRun(form::World& world);
/// Ctrl+Shift+S: writes the recording (none without a recorder, or before a
/// run started) into the files folder, named on the status line. The key
/// joins the journal after the recording it saved.
void saveRecording(form::World& world, Recorder* recorder);

}  // namespace program
