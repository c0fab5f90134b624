// What each shortcut does. The view turns keys into these names only when no
// text box has the keyboard focus.
#include "program/shortcuts.h"

#include <cstdio>
#include <filesystem>

#include "common/file_write.h"
#include "interventions/help.h"
#include "program/recording.h"
#include "savedrun/saved_run.h"
#include "sim/pause.h"

namespace program {

namespace {

// Every outcome a shortcut reports goes into the caption of Labill, which replaces whatever the
// status line showed before.
void status(form::World& world, std::string text) {
    world.form.Labill.setCaption(std::move(text));
}

// Empty bytes mean that no recording has begun. This includes the case of no recorder at all,
// because saveRecording() then passes an empty text.
void writeRecording(form::World& world, const std::string& bytes, long long iterations) {
    if (bytes.empty()) {
        status(world, "No run to record yet: a recording starts with a scenario or a saved run");
        return;
    }
    // The name carries the clock's time to the second; datedPath() adds "-2", "-3" and so on when
    // a recording of that second already exists.
    const std::string path =
        datedPath(world.folder, "recording", world.clock.now(), kRecordingExtension);
    if (const common::FileResult r = common::writeWholeFile(path, bytes); !r)
        status(world, "Cannot save the recording: " + r.error);
    else
        status(world, "Recording saved: " + shownFileName(path) + " (" +
                          std::to_string(iterations) + " iterations, " +
                          std::to_string(bytes.size()) + " bytes)");
}

// Adds the saved-run extension only when the chosen name has none: "run" gets it, while "run.txt"
// is kept as it is.
std::string withExtension(std::string path) {
    if (std::filesystem::path(path).extension().empty()) path += savedrun::kSavedRunExtension;
    return path;
}

}  // namespace

// Shows only the last part of the path; when that is empty, as for a path ending in a separator,
// the whole path is shown instead.
std::string shownFileName(const std::string& path) {
    const std::filesystem::path p(path);
    const std::string name = p.filename().string();
    return name.empty() ? path : name;
}

std::span<const form::ShortcutKey> shortcuts() {
    return form::kShortcutKeys;
}

// Returns false for a name it does not know, so the caller can treat the key some other way. N and
// Right both take one step, and only Ctrl+Shift+S uses the recorder.
bool pressShortcut(form::World& world, std::string_view name, Recorder* recorder) {
    if (name == "Space") {
        sim::togglePause(world);
    } else if (name == "N" || name == "Right") {
        sim::stepOnce(world);
    } else if (name == "F1") {
        toggleHelpWindow(world);
    } else if (name == "Escape") {
        escape(world);
    } else if (name == "F12") {
        takeScreenshot(world);
    } else if (name == "G") {
        world.desktop.toggleGraphsWindow();
    } else if (name == "Ctrl+S") {
        saveRunAs(world);
    } else if (name == "Ctrl+O") {
        openSavedRun(world);
    } else if (name == "Ctrl+Shift+S") {
        saveRecording(world, recorder);
    } else if (name == "Ctrl+F") {
        world.desktop.showFindField();
    } else if (name == "Ctrl+Q") {
        world.form.Command1.press();
    } else {
        return false;
    }
    return true;
}

void toggleHelpWindow(form::World& world) {
    if (world.desktop.helpWindowShown())
        world.desktop.closeHelpWindow();
    else
        world.desktop.showHelpWindow(interventions::helpWindowText(world.folder));
}

// Escape closes the help window first; only when that window is not shown does it press Command15,
// and then only while FrameB is visible.
void escape(form::World& world) {
    if (world.desktop.helpWindowShown())
        world.desktop.closeHelpWindow();
    else if (world.form.FrameB.visible())
        world.form.Command15.press();
}

std::string datedPath(const std::string& folder, std::string_view prefix,
                      const controls::DateTime& t, std::string_view extension) {
    char stamp[32];
    // Each field is reduced by modulo to its printed width, so the stamp is always 16 characters
    // and fits in the buffer.
    std::snprintf(stamp, sizeof stamp, "-%04d%02d%02d-%02d%02d%02d", t.year % 10000, t.month % 100,
                  t.day % 100, t.hour % 100, t.minute % 100, t.second % 100);
    const std::string stem = std::string(prefix) + stamp;
    const std::filesystem::path dir(folder);
    std::filesystem::path p = dir / (stem + std::string(extension));
    std::error_code ec;
    // Tries the suffixes -2 to -999 and then keeps the last name even if it is taken; an error
    // from exists() stops the search at the current name.
    for (int n = 2; std::filesystem::exists(p, ec) && n < 1000; ++n)
        p = dir / (stem + "-" + std::to_string(n) + std::string(extension));
    return p.string();
}

std::string screenshotPath(const std::string& folder, const controls::DateTime& t) {
    return datedPath(folder, "tavlen", t, ".png");
}

void takeScreenshot(form::World& world) {
    // A screenshotPath set on the World takes the place of the dated name in the folder.
    const std::string path = world.screenshotPath ? world.screenshotPath()
                                                  : screenshotPath(world.folder, world.clock.now());
    if (world.desktop.saveWindowPicture(path))
        status(world, "Screenshot saved: " + shownFileName(path));
    else
        status(world, "Cannot save the screenshot " + shownFileName(path));
}

void saveRunAs(form::World& world) {
    const std::string chosen =
        world.desktop.chooseFileToSave(world.folder, std::string(savedrun::kSavedRunExtension));
    // An empty choice means no file was picked: nothing is saved and the status line is left as it
    // was.
    if (chosen.empty()) return;
    const std::string path = withExtension(chosen);
    if (auto why = savedrun::saveRunFile(world, path))
        status(world, "Cannot save the run to " + shownFileName(path) + ": " + *why);
    else
        status(world, "Run saved: " + shownFileName(path));
}

void saveRecording(form::World& world, Recorder* recorder) {
    // The text and the count are taken before the key is handed to the recorder, so the saved
    // recording does not hold its own Ctrl+Shift+S; the status line the write leaves comes between
    // input() and inputDone().
    const std::string bytes = recorder ? recorder->recordingText() : std::string();
    const long long iterations = recorder ? recorder->iterations() : 0;
    ScriptAction key;
    key.verb = ScriptVerb::Key;
    key.control = "Ctrl+Shift+S";
    if (recorder) recorder->input(key);
    writeRecording(world, bytes, iterations);
    if (recorder) recorder->inputDone();
}

void openSavedRun(form::World& world) {
    const std::string path =
        world.desktop.chooseFileToOpen(world.folder, std::string(savedrun::kSavedRunExtension));
    if (path.empty()) return;
    // A chosen file whose name ends in the recording extension, compared case by case, is replayed
    // rather than loaded as a saved run.
    if (path.size() >= kRecordingExtension.size() &&
        path.compare(path.size() - kRecordingExtension.size(), kRecordingExtension.size(),
                     kRecordingExtension) == 0) {
        if (auto why = world.desktop.playRecording(path))
            status(world, "Cannot replay " + path + ": " + *why);
        return;
    }
    if (auto why = savedrun::loadRunFile(world, path))
        status(world, "Cannot open " + shownFileName(path) + ": " + *why);
    else
        status(world, "Run loaded: " + shownFileName(path));
}

}  // namespace program
