// Frames of a batch run: the window as numbered pictures every K iterations,
// the arguments refused before the run, and a frame that cannot be written.
#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "batch/frames.h"
#include "tests/qt_test_support.h"
#include "tests/run_program.h"

namespace {

namespace fs = std::filesystem;

// Sorting keeps the comparison with an expected list independent of the order the directory
// iterator yields entries.
std::vector<std::string> frameFolderNames(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder))
        names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(BatchFrames, EveryKIterationsOneNumberedPictureOfTheWholeWindow) {
    apptest::TempFolder dir, still;
    const fs::path frames = dir.path() / "frames";
    fs::create_directory(frames);
    // A stale text file at frame 1's name; the listing must still hold exactly three frames, and
    // frame 1 must later load as a window-sized picture, so the run overwrote it.
    std::ofstream(frames / "frame-000001.png") << "an older run's frame";
    const std::string run = " --batch --scenario 1 --ms-per-iteration 10 --quiet";
    // Ten iterations with --every 3 give frames after iterations 3, 6 and 9, numbered 1 to 3;
    // iteration 10 adds none.
    ASSERT_EQ(apptest::runProgram(run + " --iterations 10 --every 3 --dir '" + dir.str() +
                                      "' --frames '" + frames.string() + "'",
                                  dir),
              0)
        << testsupport::readFile(dir.path() / "err.txt");
    EXPECT_EQ(
        frameFolderNames(frames),
        (std::vector<std::string>{"frame-000001.png", "frame-000002.png", "frame-000003.png"}));

    // The same run stopped after iteration 9 pictures the window as frame 3 did.
    ASSERT_EQ(apptest::runProgram(run + " --iterations 9 --dir '" + still.str() +
                                      "' --screenshot '" + still.str() + "/w.png'",
                                  still),
              0);
    // A byte comparison: frame 3 and the screenshot must encode the same picture identically.
    const std::string third = testsupport::readFile(frames / "frame-000003.png");
    EXPECT_TRUE(third == testsupport::readFile(still.path() / "w.png"))
        << "frame 3 is not the window after iteration 9";
    const QImage window(QString::fromStdString((still.path() / "w.png").string()));
    EXPECT_EQ(window.size(), QSize(1600, 900));
    for (const char* name : {"frame-000001.png", "frame-000002.png"}) {
        const QImage frame(QString::fromStdString((frames / name).string()));
        EXPECT_EQ(frame.size(), window.size()) << name;
        // Frames 1 and 2 must differ from frame 3, so each frame is a separate picture rather than
        // one image written three times.
        EXPECT_TRUE(testsupport::readFile(frames / name) != third) << name << " is frame 3";
    }
    // Six digits are a minimum width: a seven-digit number is written in full.
    EXPECT_EQ(batch::FrameWriter::frameName(1234567), "frame-1234567.png");
}

TEST(BatchFrames, BadFramesArgumentsAreRefusedBeforeTheRun) {
    apptest::TempFolder dir;
    const std::string d = dir.str();
    std::ofstream(dir.path() / "file") << "x";
    const std::pair<std::string, std::string> cases[] = {
        {"--every 3", "--every needs --frames or --snapshots; see tavlen --help"},
        {"--frames '" + d + "' --every 0",
         "--every takes a whole number from 1 to 1000000000000, not 0"},
        {"--frames '" + d + "' --every 2.5",
         "--every takes a whole number from 1 to 1000000000000, not 2.5"},
        {"--frames '" + d + "/missing'", "--frames " + d + "/missing: the folder does not exist"},
        {"--frames '" + d + "/file'", "--frames " + d + "/file: not a folder"},
    };
    for (const auto& [args, line] : cases) {
        // Status 2 marks an argument refused before the run, unlike the status 1 of a run whose
        // frame write failed.
        EXPECT_EQ(apptest::runProgram(
                      "--batch --scenario 1 --iterations 2 --dir '" + d + "' " + args, dir),
                  2)
            << args;
        EXPECT_EQ(testsupport::readFile(dir.path() / "err.txt"), "tavlen: " + line + "\n");
    }
    // No events.txt after any case: the test takes this to mean each refusal came before the run
    // began.
    EXPECT_FALSE(fs::exists(dir.path() / "events.txt"));
}

TEST(BatchFrames, AFrameThatCannotBeWrittenEndsTheFramesNotTheRun) {
    apptest::TempFolder dir;
    const fs::path frames = dir.path() / "frames";
    // A folder squatting on frame 2's name makes that frame's write fail while frame 1's can still
    // succeed.
    fs::create_directories(frames / "frame-000002.png");
    const std::string path = (frames / "frame-000002.png").string();
    // Four iterations with no --every, so a frame is due after each; exit status 1 reports the
    // failed write even though the run went on.
    EXPECT_EQ(apptest::runProgram("--batch --scenario 1 --iterations 4 --dir '" + dir.str() +
                                      "' --frames '" + frames.string() + "' --dump-table '" +
                                      dir.str() + "/t.csv'",
                                  dir),
              1);
    const std::string err = testsupport::readFile(dir.path() / "err.txt");
    // rfind from position 0 checks only that err begins with the message; the system's reason
    // after the colon is left unchecked.
    EXPECT_EQ(err.rfind("tavlen: cannot write " + path + ": ", 0), 0u) << err;
    // One line in err.txt: after frame 2 fails, no later frame is tried, so iterations 3 and 4 add
    // no further errors.
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    // Frame 1 was written, frame 2 is only the blocking folder, and there are no frames 3 or 4.
    EXPECT_EQ(frameFolderNames(frames),
              (std::vector<std::string>{"frame-000001.png", "frame-000002.png"}));
    // Nothing was written into the blocking folder.
    EXPECT_TRUE(fs::is_empty(path));
    EXPECT_TRUE(fs::exists(dir.path() / "t.csv"));  // the run went on to its outputs
}

}  // namespace
