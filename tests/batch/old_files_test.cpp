// Files written by the packaged version 1.0 (tests/data/1.0, made by that
// program and never edited): this program still loads the saved run to the
// table and boxes it was saved with, and replays the recording to "matches",
// from a folder other than the one it was recorded in. A saved run of each
// format since loads too.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "controls/clock.h"
#include "controls/desktop.h"
#include "controls/widgets.h"
#include "form/control_registry.h"
#include "form/world.h"
#include "program/state_hash.h"
#include "savedrun/saved_run.h"

#include "tests/qt_test_support.h"
#include "tests/run_program.h"
#include "tests/savedrun/saved_run_program.h"
#include "tests/test_folder.h"

namespace {

namespace fs = std::filesystem;
using testsupport::readFile;

const fs::path kData = fs::path(TAVLEN_TEST_DATA) / "1.0";

/// The text column of a control's line in a --dump-controls CSV, or
/// "(missing)" when the dump has no such control. The dumped texts here hold
/// no comma or quote, so a plain split reads them.
std::string dumpedText(const std::string& csv, const std::string& name) {
    const std::string head = "\n" + name + ",";
    const std::size_t at = csv.find(head);
    if (at == std::string::npos) return "(missing)";
    const std::size_t kind = csv.find(',', at + head.size());
    const std::size_t end = csv.find(',', kind + 1);
    return csv.substr(kind + 1, end - kind - 1);
}

TEST(OldFiles, SavedRunOfVersion1LoadsWithTheTableAndBoxesItWasSavedWith) {
    apptest::TempFolder folder;
    const std::string dir = folder.str();
    const std::string args =
        "--batch --quiet --load-state '" + (kData / "saved-run.tavlen").string() + "' --dir '" +
        dir + "' --dump-table '" + dir + "/table.csv' --dump-controls '" + dir + "/controls.csv'";
    ASSERT_EQ(apptest::runProgram(args, folder), 0) << readFile(folder.path() / "err.txt");
    // The table the run had when 1.0 saved it, every number to the last bit.
    EXPECT_EQ(readFile(folder.path() / "table.csv"), readFile(kData / "saved-run-table.csv"));
    const std::string controls = readFile(folder.path() / "controls.csv");
    // The run's script typed 7 into the nova's box; the status line and the
    // focus view's zoom box are as the run left them.
    EXPECT_EQ(dumpedText(controls, "TXbanana"), "7");
    EXPECT_EQ(dumpedText(controls, "Labill"), "Random world selected");
    EXPECT_EQ(dumpedText(controls, "txZZ"), "750");
}

TEST(OldFiles, SavedRunOfVersion1GoesOn) {
    apptest::TempFolder folder;
    const std::string dir = folder.str();
    const std::string args = "--batch --quiet --load-state '" +
                             (kData / "saved-run.tavlen").string() +
                             "' --iterations 200 --ms-per-iteration 20 --dir '" + dir +
                             "' --dump-table '" + dir + "/table.csv'";
    ASSERT_EQ(apptest::runProgram(args, folder), 0) << readFile(folder.path() / "err.txt");
    const std::string table = readFile(folder.path() / "table.csv");
    EXPECT_FALSE(table.empty());
    EXPECT_NE(table, readFile(kData / "saved-run-table.csv"));
}

TEST(OldFiles, RecordingsOfVersion1AndOfFormat2ReplayToMatchesInAnotherFolder) {
    // Recorded in the window, through real key and mouse events, in another
    // folder on another day: the replay must not depend on either.
    for (const fs::path& recording :
         {kData / "recording.tavlen-recording",
          fs::path(TAVLEN_TEST_DATA) / "recording-format-2" / "recording.tavlen-recording"}) {
        SCOPED_TRACE(recording.string());
        apptest::TempFolder folder;
        const fs::path copy = folder.path() / "recording.tavlen-recording";
        fs::copy_file(recording, copy);
        const std::string args =
            "--batch --quiet --replay '" + copy.string() + "' --dir '" + folder.str() + "'";
        ASSERT_EQ(apptest::runProgram(args, folder), 0) << readFile(folder.path() / "err.txt");
        EXPECT_EQ(readFile(folder.path() / "err.txt"), "tavlen: replay matches the recording\n");
    }
}

/// A line's ends and its place, as one text to compare.
std::string endsAndPlace(const controls::Line& l) {
    const controls::Place p = l.place();
    return std::to_string(l.x1()) + "," + std::to_string(l.y1()) + " " + std::to_string(l.x2()) +
           "," + std::to_string(l.y2()) + " at " + std::to_string(p.left) + "," +
           std::to_string(p.top) + " " + std::to_string(p.width) + "x" + std::to_string(p.height);
}

/// The window of `p` loaded on the clock that `bytes` were saved at.
void loadOnTheClockOf(savedruntest::Program& p, const std::string& bytes) {
    savedrun::SavedClock clock;
    ASSERT_EQ(savedrun::readSavedRunClock(bytes, clock), std::nullopt);
    p.load(clock.time, clock.ms);
}

// Saved runs of the formats before this one, each written by its version.
struct OlderRun {
    const char* path;  // under tests/data
    const char* box;
    const char* text;  // the box's text in the saved run
};

const OlderRun kOlderRuns[] = {
    {"1.0/saved-run.tavlen", "TXbanana", "7"},
    {"saved-run-format-2/saved-run.tavlen", "TXangle", "1000"},
};

TEST(OldFiles, SavedRunsOfEveryFormatBeforeLoadWithTheWindowsLinesAndSaveAgainAsThisFormat) {
    for (const OlderRun& c : kOlderRuns) {
        SCOPED_TRACE(c.path);
        const std::string bytes = readFile(fs::path(TAVLEN_TEST_DATA) / c.path);
        savedruntest::Program q;
        loadOnTheClockOf(q, bytes);
        form::Form& f = q.world->form;
        const std::string angle = endsAndPlace(f.LineAngle), thrust = endsAndPlace(f.LineZth);
        ASSERT_EQ(savedrun::readSavedRun(*q.world, bytes), std::nullopt);
        EXPECT_EQ(controls::as<controls::TextBox>(form::findControl(f, c.box))->text(), c.text);
        // These formats keep no line's ends, and their places came from other
        // ends: the lines keep the window's, drawn whole.
        EXPECT_EQ(endsAndPlace(f.LineAngle), angle);
        EXPECT_EQ(endsAndPlace(f.LineZth), thrust);

        // Saved again, it is a file of this format that loads to the same state.
        const std::string again = q.saved();
        EXPECT_EQ(again.substr(0, again.find("checksum")), "TAVLEN SAVED RUN\nformat 3\n");
        savedruntest::Program r;
        loadOnTheClockOf(r, again);
        ASSERT_EQ(savedrun::readSavedRun(*r.world, again), std::nullopt);
        EXPECT_EQ(program::stateHash(*r.world), program::stateHash(*q.world));
        EXPECT_EQ(endsAndPlace(r.world->form.LineAngle), angle);
    }
}

/// The names of the groups "PREFIX.NAME.FIELD" of a saved run, in its order.
std::vector<std::string> groupNames(const std::string& run, const std::string& prefix,
                                    const std::string& field) {
    std::vector<std::string> out;
    const std::string head = "\n" + prefix + ".";
    for (std::size_t at = run.find(head); at != std::string::npos; at = run.find(head, at + 1)) {
        const std::size_t start = at + head.size();
        const std::size_t blank = run.find(' ', start);
        const std::string key = run.substr(start, blank - start);
        if (key.size() > field.size() + 1 &&
            key.substr(key.size() - field.size() - 1) == "." + field)
            out.push_back(key.substr(0, key.size() - field.size() - 1));
    }
    return out;
}

/// Whether `all` holds every name of `old` in the same order (new ones may lie between).
bool inOrderWithin(const std::vector<std::string>& old, const std::vector<std::string>& all) {
    std::size_t k = 0;
    for (const std::string& name : all)
        if (k < old.size() && old[k] == name) ++k;
    return k == old.size();
}

TEST(OldFiles, EveryControlAndTimerOfVersion1IsOnTheFormsListInItsOrder) {
    // The form's list is made as its members are; a control or timer left
    // off it would have no widget, no place in saved runs and no script name.
    const std::string run = readFile(kData / "saved-run.tavlen");
    const std::vector<std::string> oldControls = groupNames(run, "control", "visible");
    const std::vector<std::string> oldTimers = groupNames(run, "timer", "interval");
    ASSERT_EQ(oldControls.size(), 185u);
    ASSERT_EQ(oldTimers.size(), 9u);

    controls::FakeClock clock;
    controls::FakeDesktop desktop;
    const auto made = std::make_unique<form::World>("/nonexistent", clock, desktop);
    form::World& world = *made;
    std::vector<std::string> controlsNow;
    for (const controls::Control* c : form::allControls(world.form))
        controlsNow.push_back(c->name());
    std::vector<std::string> timersNow;
    for (const controls::Timer* t : world.form.timers())
        timersNow.push_back(t->name());
    EXPECT_TRUE(inOrderWithin(oldControls, controlsNow));
    EXPECT_TRUE(inOrderWithin(oldTimers, timersNow));
    for (const std::string& name : oldControls)
        EXPECT_NE(form::findControl(world.form, name), nullptr) << name;
    // Every part is a control or a timer, and on the list once.
    EXPECT_EQ(world.form.parts().size(), controlsNow.size() + timersNow.size());
}

}  // namespace
