// Files written by the packaged version 1.0 (tests/data/1.0, made by that
// program and never edited): this program still loads the saved run to the
// table and boxes it was saved with, and replays the recording to "matches",
// from a folder other than the one it was recorded in.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/qt_test_support.h"
#include "tests/run_program.h"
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

TEST(OldFiles, RecordingOfVersion1ReplaysToMatchesInAnotherFolder) {
    // Recorded in the window, through real key and mouse events, in another
    // folder on another day: the replay must not depend on either.
    apptest::TempFolder folder;
    const fs::path copy = folder.path() / "recording.tavlen-recording";
    fs::copy_file(kData / "recording.tavlen-recording", copy);
    const std::string args =
        "--batch --quiet --replay '" + copy.string() + "' --dir '" + folder.str() + "'";
    ASSERT_EQ(apptest::runProgram(args, folder), 0) << readFile(folder.path() / "err.txt");
    EXPECT_EQ(readFile(folder.path() / "err.txt"), "tavlen: replay matches the recording\n");
}

}  // namespace
