// A recording replayed on a machine with other fonts: the picture's text is
// drawn with what that machine has, while the pens' places, which saved runs
// keep and the end hash covers, move by the program's own line heights.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "batch/batch_dump.h"
#include "controls/canvas.h"
#include "controls/line_height.h"
#include "tests/batch/recorded_program.h"
#include "tests/qt_test_support.h"
#include "tests/run_program.h"
#include "tests/test_folder.h"

namespace {

namespace fs = std::filesystem;
using testsupport::readFile;

/// A fontconfig set-up of a machine without a single font: Qt's text then has
/// other heights than the window's DejaVu faces give.
std::string noFontsPrefix(const apptest::TempFolder& folder) {
    const fs::path conf = folder.path() / "fonts.conf";
    fs::create_directories(folder.path() / "fonts");
    std::ofstream(conf) << "<?xml version=\"1.0\"?>\n<fontconfig>\n  <dir>"
                        << (folder.path() / "fonts").string() << "</dir>\n  <cachedir>"
                        << (folder.path() / "font-cache").string()
                        << "</cachedir>\n</fontconfig>\n";
    return "FONTCONFIG_FILE='" + conf.string() + "' ";
}

TEST(ReplayFonts, ARecordingEndingOnPrintedLabelsMatchesWhateverFontsTheMachineHas) {
    apptest::TempFolder made;
    testsupport::RecordedProgram recorded(made.str());
    // Every print of the main view goes by this painter, so that the test
    // knows the pen at the end was left by a label's line.
    controls::RecordingPainter prints;
    recorded.world->form.surface.setPainter(&prints);
    recorded.click(recorded.world->form.Cdp[1]);
    // The auto clear (every 5 s) has the next iteration name every body;
    // the recording ends right after that iteration.
    for (int i = 0; i < 400 && recorded.world->run.LabelPass != 7; ++i)
        recorded.run(1, 40);
    ASSERT_EQ(recorded.world->run.LabelPass, 7);
    prints.prints.clear();
    recorded.run(1, 0);
    const controls::Canvas& surface = recorded.world->form.surface;
    ASSERT_FALSE(prints.prints.empty());
    const auto& last = prints.prints.back();
    ASSERT_EQ(surface.currentY, last.y + controls::lineHeightTwips(last.font))
        << "the main view's pen must be where the last label's line left it";
    const std::string path = (made.path() / "labels.tavlen-recording").string();
    std::ofstream(path, std::ios::binary) << recorded.recorder->recordingText();

    struct Machine {
        const char* what;
        std::string prefix;
    };
    apptest::TempFolder fonts;
    const Machine machines[] = {{"this machine's fonts", ""},
                                {"no fonts at all", noFontsPrefix(fonts)}};
    std::string pictures[2];
    for (int m = 0; m < 2; ++m) {
        SCOPED_TRACE(machines[m].what);
        apptest::TempFolder out;
        ASSERT_EQ(apptest::runProgram("--batch --replay '" + path + "' --dir '" + out.str() +
                                          "' --dump-table '" + out.str() +
                                          "/table.csv' --screenshot '" + out.str() + "/end.png'",
                                      out, machines[m].prefix),
                  0)
            << readFile(out.path() / "err.txt");
        EXPECT_EQ(apptest::programLines(readFile(out.path() / "err.txt")),
                  "tavlen: replay matches the recording\n");
        EXPECT_EQ(readFile(out.path() / "table.csv"),
                  batch::tableCsv(recorded.world->table, recorded.world->run.TopIndex));
        pictures[m] = readFile(out.path() / "end.png");
        EXPECT_FALSE(pictures[m].empty());
    }
    // The text itself was drawn with each machine's own fonts.
    EXPECT_NE(pictures[0], pictures[1]);
}

}  // namespace
