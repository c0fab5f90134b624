// Films of a batch run: the window as numbered pictures or one video, taken
// every K iterations or N times a second of the run's virtual time; the
// folder holding one run's frames alone; the arguments refused before the
// run; a frame or a video that cannot be written.
#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "batch/film.h"
#include "batch/frame_schedule.h"
#include "controls/clock.h"
#include "controls/desktop.h"
#include "desktop/desktop_program.h"
#include "desktop/main_window.h"
#include "desktop/qt_text_painter.h"
#include "form/form.h"
#include "form/world.h"
#include "program/script.h"
#include "program/wiring.h"
#include "scenario/window_load.h"
#include "sim/main_loop.h"
#include "tests/batch/recorded_program.h"
#include "tests/batch/video_probe.h"
#include "tests/qt_test_support.h"
#include "tests/run_program.h"

namespace {

namespace fs = std::filesystem;
using testsupport::readFile;

std::vector<std::string> folderNames(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder))
        names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<std::string> frameNames(long long count) {
    std::vector<std::string> names;
    for (long long n = 1; n <= count; ++n)
        names.push_back(batch::frameName(n));
    return names;
}

QImage picture(const fs::path& file) {
    return QImage(QString::fromStdString(file.string())).convertToFormat(QImage::Format_RGB32);
}

/// The window of scenario 1 after `iterations` of `ms` each, as --screenshot takes it.
QImage windowAfter(long long iterations, int ms) {
    apptest::TempFolder still;
    const int status = apptest::runProgram(
        "--batch --scenario 1 --quiet --ms-per-iteration " + std::to_string(ms) + " --iterations " +
            std::to_string(iterations) + " --dir '" + still.str() + "' --screenshot '" +
            still.str() + "/w.png'",
        still);
    EXPECT_EQ(status, 0) << readFile(still.path() / "err.txt");
    return picture(still.path() / "w.png");
}

TEST(FrameSchedule, FramesComeDueByIterationsOrByTheRunsTime) {
    struct Case {
        const char* name;
        batch::FrameSchedule schedule;
        std::vector<std::pair<long long, long long>> steps;  // (done, ms)
        std::vector<long long> due;
    };
    Case cases[] = {
        {"every 3",
         batch::FrameSchedule::everyIterations(3),
         {{1, 0}, {2, 0}, {3, 0}, {6, 0}},
         {0, 0, 1, 1}},
        // 30 a second: frame n at n * 33.3 ms; 50 ms an iteration passes one or two.
        {"30 a second",
         batch::FrameSchedule::perSecond(30),
         {{1, 50}, {2, 100}, {3, 150}, {4, 200}},
         {1, 2, 1, 2}},
        {"exactly on a frame",
         batch::FrameSchedule::perSecond(10),
         {{1, 99}, {2, 100}, {3, 100}},
         {0, 1, 0}},
        {"a jump of a second", batch::FrameSchedule::perSecond(25), {{1, 1000}}, {25}},
        {"no time passing", batch::FrameSchedule::perSecond(30), {{1, 0}, {2, 0}}, {0, 0}},
        // An hour of a long run: no overflow on the way to the frame count.
        {"far into a run",
         batch::FrameSchedule::perSecond(1000),
         {{1, 4'000'000'000'000'000LL}},
         {4'000'000'000'000'000LL}},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<long long> due;
        for (const auto& [done, ms] : c.steps)
            due.push_back(c.schedule.due(done, ms));
        EXPECT_EQ(due, c.due);
    }
}

TEST(BatchFrames, EveryKIterationsOneNumberedPictureOfTheWholeWindow) {
    apptest::TempFolder dir;
    // The folder is made; nothing of the run is there before it.
    const fs::path frames = dir.path() / "new" / "frames";
    ASSERT_EQ(apptest::runProgram("--batch --scenario 1 --ms-per-iteration 10 --quiet "
                                  "--iterations 10 --every 3 --dir '" +
                                      dir.str() + "' --frames '" + frames.string() + "'",
                                  dir),
              0)
        << readFile(dir.path() / "err.txt");
    EXPECT_EQ(folderNames(frames), frameNames(3));

    // Frame 3 is the window after iteration 9, as a screenshot shows it.
    const QImage third = picture(frames / batch::frameName(3));
    EXPECT_EQ(third.size(), QSize(1600, 900));
    EXPECT_TRUE(third == windowAfter(9, 10)) << "frame 3 is not the window after iteration 9";
    for (long long n : {1, 2})
        EXPECT_FALSE(picture(frames / batch::frameName(n)) == third) << n << " is frame 3";
    EXPECT_EQ(batch::frameName(1234567), "frame-1234567.png");
}

TEST(BatchFrames, ByTheRunsTimeTheWindowStandsStillForFramesBetweenIterations) {
    apptest::TempFolder dir;
    const fs::path frames = dir.path() / "frames";
    // 4 iterations of 50 ms at 30 frames a second: frames 1, 2 3, 4, 5 6 by iteration.
    ASSERT_EQ(apptest::runProgram("--batch --scenario 1 --ms-per-iteration 50 --quiet "
                                  "--iterations 4 --fps 30 --dir '" +
                                      dir.str() + "' --frames '" + frames.string() + "'",
                                  dir),
              0)
        << readFile(dir.path() / "err.txt");
    ASSERT_EQ(folderNames(frames), frameNames(6));
    std::vector<QImage> f(7);
    for (int n = 1; n <= 6; ++n)
        f[n] = picture(frames / batch::frameName(n));
    EXPECT_TRUE(f[2] == f[3]);
    EXPECT_TRUE(f[5] == f[6]);
    EXPECT_FALSE(f[1] == f[2]);
    EXPECT_FALSE(f[3] == f[4]);
    EXPECT_FALSE(f[4] == f[5]);
    EXPECT_TRUE(f[6] == windowAfter(4, 50));
}

TEST(BatchFrames, ALoadedRunIsFilmedByTheVirtualTimeSinceItsLoad) {
    apptest::TempFolder dir;
    const std::string d = dir.str();
    // Saved 350 ms into a second of its clock, where the loaded run's clock goes on.
    ASSERT_EQ(apptest::runProgram("--batch --scenario 1 --iterations 50 --ms-per-iteration 7 "
                                  "--dir '" +
                                      d + "' --save-state '" + d + "/s.tavlen'",
                                  dir),
              0)
        << readFile(dir.path() / "err.txt");
    ASSERT_NE(readFile(dir.path() / "s.tavlen").find("\nclock.ms 350\n"), std::string::npos);
    const fs::path frames = dir.path() / "frames";
    ASSERT_EQ(apptest::runProgram("--batch --load-state '" + d +
                                      "/s.tavlen' --iterations 100 --ms-per-iteration 10 "
                                      "--fps 10 --dir '" +
                                      d + "' --frames '" + frames.string() + "'",
                                  dir),
              0)
        << readFile(dir.path() / "err.txt");
    // One second of the run's own time.
    EXPECT_EQ(folderNames(frames), frameNames(10));
}

TEST(BatchFrames, AnEarlierRunsFramesAreRemovedAndNothingElse) {
    apptest::TempFolder dir;
    const fs::path frames = dir.path() / "frames";
    fs::create_directory(frames);
    for (long long n = 1; n <= 30; ++n)
        std::ofstream(frames / batch::frameName(n)) << "an older run's frame";
    std::ofstream(frames / "frame-1234567.png") << "a long run's frame";
    const std::vector<std::string> kept = {"frame-12.png", "frame-000001.png.txt", "notes.txt"};
    for (const std::string& name : kept)
        std::ofstream(frames / name) << "the user's";
    ASSERT_EQ(apptest::runProgram("--batch --scenario 1 --quiet --iterations 4 --dir '" +
                                      dir.str() + "' --frames '" + frames.string() + "'",
                                  dir),
              0)
        << readFile(dir.path() / "err.txt");
    std::vector<std::string> expected = frameNames(4);
    expected.insert(expected.end(), kept.begin(), kept.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(folderNames(frames), expected);
    EXPECT_EQ(readFile(frames / "notes.txt"), "the user's");
    EXPECT_EQ(picture(frames / batch::frameName(4)).size(), QSize(1600, 900));
}

TEST(BatchFrames, BadFilmArgumentsAreRefusedBeforeTheRun) {
    apptest::TempFolder dir;
    const std::string d = dir.str();
    std::ofstream(dir.path() / "file") << "x";
    fs::create_directory(dir.path() / "folder.mp4");
    const std::string suffixes = "the suffixes are mp4, webm";
    const std::pair<std::string, std::string> cases[] = {
        {"--every 3", "--every needs --frames, --video or --snapshots; see tavlen --help"},
        {"--fps 30 --ms-per-iteration 10", "--fps needs --frames or --video; see tavlen --help"},
        {"--frames '" + d + "' --every 0",
         "--every takes a whole number from 1 to 1000000000000, not 0"},
        {"--frames '" + d + "' --every 2.5",
         "--every takes a whole number from 1 to 1000000000000, not 2.5"},
        {"--frames '" + d + "' --fps 0", "--fps takes a whole number from 1 to 1000, not 0"},
        {"--frames '" + d + "' --fps 1001", "--fps takes a whole number from 1 to 1000, not 1001"},
        {"--frames '" + d + "' --fps 30",
         "--fps takes frames by the run's virtual time, and with --ms-per-iteration 0 none "
         "passes; give --ms-per-iteration MS, or --every K; see tavlen --help"},
        {"--frames '" + d + "' --fps 30 --every 2 --ms-per-iteration 5",
         "--fps and --every both say when frames are taken; give one of them; see tavlen --help"},
        {"--frames '" + d + "' --video '" + d + "/v.mp4'",
         "--frames and --video both film the run; give one of them; see tavlen --help"},
        {"--frames '" + d + "/file'", "--frames " + d + "/file: not a folder"},
        {"--frames '" + d + "/file/sub' --every 1",
         "--frames " + d + "/file/sub: cannot make the folder: Not a directory"},
        {"--snapshots '" + d + "/file/sub'",
         "--snapshots " + d + "/file/sub: cannot make the folder: Not a directory"},
        {"--video '" + d + "/run.avi'",
         "--video " + d + "/run.avi: no video format has that suffix; " + suffixes},
        {"--video '" + d + "/run'",
         "--video " + d + "/run: no video format has that suffix; " + suffixes},
        {"--video -", "--video -: no video format has that suffix; " + suffixes},
        {"--video '" + d + "/folder.mp4'", "--video " + d + "/folder.mp4: a folder"},
        {"--video '" + d + "/missing/run.webm'", "--video " + d + "/missing/run.webm: the folder " +
                                                     d + "/missing: the folder does not exist"},
        {"--video '" + d + "/file/run.webm'",
         "--video " + d + "/file/run.webm: the folder " + d + "/file: not a folder"},
        {"--video '" + d + "/v.MP4' --dump-table '" + d + "/v.MP4'",
         "--dump-table " + d + "/v.MP4 and --video " + d +
             "/v.MP4 are the same file; give each "
             "output a file of its own"},
    };
    for (const auto& [args, line] : cases) {
        EXPECT_EQ(apptest::runProgram(
                      "--batch --scenario 1 --iterations 2 --dir '" + d + "' " + args, dir),
                  2)
            << args;
        EXPECT_EQ(readFile(dir.path() / "err.txt"), "tavlen: " + line + "\n");
    }
    EXPECT_FALSE(fs::exists(dir.path() / "events.txt"));
    EXPECT_TRUE(fs::is_empty(dir.path() / "folder.mp4"));
}

TEST(BatchFrames, AReplayWhoseRecordingKeepsNoTimeIsNotFilmedByTime) {
    apptest::TempFolder dir;
    const std::string recording =
        (fs::path(TAVLEN_TEST_DATA) / "1.0" / "recording.tavlen-recording").string();
    EXPECT_EQ(apptest::runProgram("--batch --replay '" + recording + "' --fps 30 --dir '" +
                                      dir.str() + "' --video '" + dir.str() + "/r.mp4'",
                                  dir),
              2);
    EXPECT_EQ(readFile(dir.path() / "err.txt"),
              "tavlen: " + recording +
                  ": a recording of format 1 keeps no time of its session; film it with "
                  "--every K\n");
    EXPECT_EQ(folderNames(dir.path()), (std::vector<std::string>{"err.txt", "out.txt"}));
}

/// The session's milliseconds at a recording's first and last tick, read from
/// its ticks lines ("AT ticks MS=T.I.M,T.I.M...", M since the tick before).
std::pair<long long, long long> tickSpan(const std::string& recording) {
    std::istringstream in(recording);
    std::optional<long long> first;
    long long last = 0;
    for (std::string line; std::getline(in, line);) {
        const std::size_t verb = line.find(" ticks ");
        if (verb == std::string::npos) continue;
        const std::size_t equals = line.find('=', verb);
        long long ms = std::stoll(line.substr(verb + 7, equals - verb - 7));
        std::istringstream entries(line.substr(equals + 1));
        for (std::string e; std::getline(entries, e, ',');)
            ms += std::stoll(e.substr(e.rfind('.') + 1));  // stoll stops before a "c"
        if (!first) first = std::stoll(line.substr(verb + 7, equals - verb - 7));
        last = ms;
    }
    return {first.value_or(0), last};
}

TEST(BatchFrames, AReplayFilmedBySecondsGivesTheFramesOfItsSessionTimeItsPauseIncluded) {
    apptest::TempFolder made;
    testsupport::RecordedProgram recorded(made.str());
    recorded.click(recorded.world->form.Cdp[1]);
    recorded.run(1500, 4);  // 6 s of the session
    const std::string running = recorded.recorder->recordingText();
    recorded.key("Space");  // paused: no iteration, the session's ticks go on
    recorded.run(500, 4);
    const std::string text = recorded.recorder->recordingText();
    const std::string path = (made.path() / "run.tavlen-recording").string();
    std::ofstream(path, std::ios::binary) << text;

    apptest::TempFolder dir;
    const fs::path frames = dir.path() / "frames";
    ASSERT_EQ(apptest::runProgram("--batch --replay '" + path + "' --fps 30 --dir '" + dir.str() +
                                      "' --frames '" + frames.string() + "' --screenshot '" +
                                      dir.str() + "/end.png'",
                                  dir),
              0)
        << readFile(dir.path() / "err.txt");
    EXPECT_EQ(apptest::programLines(readFile(dir.path() / "err.txt")),
              "tavlen: replay matches the recording\n");
    // Frame n at n / 30 s after the first tick, to the last: the 2 s paused too.
    const auto [first, last] = tickSpan(text);
    ASSERT_GT(last - first, 7000);
    const long long count = (last - first) * 30 / 1000;
    ASSERT_EQ(folderNames(frames), frameNames(count));
    // The window as the replay left it, standing still through the pause's end.
    EXPECT_EQ(picture(frames / batch::frameName(count)), picture(dir.path() / "end.png"));

    // Run on after a replay (of the session's first 6 s): the film goes on by
    // the virtual time, from where the session's time ended.
    const std::string runningPath = (made.path() / "running.tavlen-recording").string();
    std::ofstream(runningPath, std::ios::binary) << running;
    const auto [runningFirst, runningLast] = tickSpan(running);
    ASSERT_EQ(apptest::runProgram("--batch --replay '" + runningPath + "' --fps 30 --dir '" +
                                      dir.str() + "' --frames '" + frames.string() +
                                      "' --iterations 30 --ms-per-iteration 100",
                                  dir),
              0)
        << readFile(dir.path() / "err.txt");
    EXPECT_EQ(folderNames(frames), frameNames((runningLast - runningFirst + 30 * 100) * 30 / 1000));
}

/// The film's milliseconds (since the recording's first tick) of every tick
/// of the timer `name` in a recording's ticks lines.
std::vector<long long> tickTimes(const std::string& recording, std::string_view name) {
    const auto timer =
        std::find(std::begin(program::kTickTimers), std::end(program::kTickTimers), name) -
        std::begin(program::kTickTimers);
    std::istringstream in(recording);
    std::optional<long long> first;
    std::vector<long long> times;
    for (std::string line; std::getline(in, line);) {
        const std::size_t verb = line.find(" ticks ");
        if (verb == std::string::npos) continue;
        const std::size_t equals = line.find('=', verb);
        long long ms = std::stoll(line.substr(verb + 7, equals - verb - 7));
        if (!first) first = ms;
        std::istringstream entries(line.substr(equals + 1));
        for (std::string e; std::getline(entries, e, ',');) {
            ms += std::stoll(e.substr(e.rfind('.') + 1));
            if (std::stoll(e) == timer) times.push_back(ms - *first);
        }
    }
    return times;
}

/// Where a picture of the window shows the main view itself: its rectangle
/// less the controls that lie over it in `world`'s window.
std::vector<QPoint> mainViewShown(form::World& world) {
    apptest::application();
    desktop::MainWindow window(world, 1.0);
    window.setAttribute(Qt::WA_DontShowOnScreen);
    window.holdFrames();
    window.syncAll();
    window.show();
    std::vector<QPoint> shown;
    for (int y = 0; y < form::kMainViewHeightTwips / controls::Canvas::kTwipsPerPixel; ++y)
        for (int x = 0; x < form::kMainViewWidthTwips / controls::Canvas::kTwipsPerPixel; ++x)
            if (window.childAt(x, y) == nullptr) shown.emplace_back(x, y);
    return shown;
}

/// The pixels of `at` that are drawn in `before` and blank in `after`: only a
/// wipe takes a drawing away from a view that draws on what it drew.
long long wiped(const QImage& before, const QImage& after, const std::vector<QPoint>& at) {
    const auto blank = [](QRgb p) { return qRed(p) < 16 && qGreen(p) < 16 && qBlue(p) < 16; };
    return std::count_if(at.begin(), at.end(), [&](const QPoint& p) {
        return !blank(before.pixel(p)) && blank(after.pixel(p));
    });
}

TEST(BatchFrames, AReplayFilmedBySecondsShowsTheAutoClearAtItsPeriod) {
    apptest::TempFolder made;
    testsupport::RecordedProgram recorded(made.str());
    recorded.click(recorded.world->form.Cdp[1]);
    // At about the window's pace, so the trails are long between wipes.
    recorded.runAtPace(1037, 100);
    recorded.typeInto("TXref", "0.5");
    recorded.runAtPace(2600, 100);
    const std::string text = recorded.recorder->recordingText();
    const std::string path = (made.path() / "run.tavlen-recording").string();
    std::ofstream(path, std::ios::binary) << text;
    const std::vector<QPoint> shown = mainViewShown(*recorded.world);
    ASSERT_GT(shown.size(), 300000u);

    apptest::TempFolder dir;
    const fs::path frames = dir.path() / "frames";
    ASSERT_EQ(apptest::runProgram("--batch --replay '" + path + "' --fps 10 --dir '" + dir.str() +
                                      "' --frames '" + frames.string() + "'",
                                  dir),
              0)
        << readFile(dir.path() / "err.txt");
    EXPECT_EQ(apptest::programLines(readFile(dir.path() / "err.txt")),
              "tavlen: replay matches the recording\n");

    // The wipes of the recording, every 500 ms from the period's restart;
    // none falls on a frame's moment, so the frame after each shows it.
    const long long count = folderNames(frames).size();
    const std::vector<long long> wipes = tickTimes(text, "Tiball");
    std::vector<long long> wipeFrames;
    for (std::size_t i = 0; i < wipes.size(); ++i) {
        if (i > 0) {
            EXPECT_EQ(wipes[i] - wipes[i - 1], 500);
        }
        ASSERT_NE(wipes[i] % 100, 0);
        if (wipes[i] / 100 + 1 <= count) wipeFrames.push_back(wipes[i] / 100 + 1);
    }
    ASSERT_GE(wipeFrames.size(), 4u);
    // Between wipes a view only draws on what it drew; what leaves it besides
    // (the ring of the selection moving over it) is a few dozen pixels.
    std::vector<long long> gone(count + 1, 0);
    std::ostringstream counts;
    for (long long n = 2; n <= count; ++n) {
        gone[n] = wiped(picture(frames / batch::frameName(n - 1)),
                        picture(frames / batch::frameName(n)), shown);
        counts << n << ":" << gone[n] << " ";
    }
    std::vector<long long> sorted(gone.begin() + 2, gone.end());
    std::sort(sorted.begin(), sorted.end());
    const long long typical = sorted[sorted.size() / 2];
    std::vector<long long> seen;
    for (long long n = 2; n <= count; ++n)
        if (gone[n] > 4 * typical + 50) seen.push_back(n);
    for (long long w : wipes)
        counts << " wipe at " << w << " ms";
    EXPECT_EQ(seen, wipeFrames) << counts.str();
}

/// Scenario 1 wired as batch mode wires it, for a film driven by hand.
struct FilmedWorld {
    controls::FakeClock clock;
    controls::FakeDesktop desktop;
    desktop::QtTextPainter painter;
    std::unique_ptr<form::World> world;
    std::unique_ptr<sim::MainLoop> loop;
    explicit FilmedWorld(const std::string& folder) {
        apptest::application();
        world = std::make_unique<form::World>(folder, clock, desktop);
        desktop::installTextPainter(*world, painter);
        program::wireAll(*world);
        scenario::windowLoad(*world);
        loop = std::make_unique<sim::MainLoop>(*world, 1);
        world->form.Cdp[1].press();
    }
};

TEST(Film, CountsAsWrittenEveryFrameOfAPictureThatStandsForSeveral) {
    apptest::TempFolder dir;
    const fs::path frames = dir.path() / "frames";
    fs::create_directories(frames);
    FilmedWorld w(dir.str());
    batch::Film film(*w.world, {frames.string(), "", 1, 30});
    // 30 a second: 50 ms come to one frame, 100 ms to two more (one picture
    // for both), 300 ms to six more (one picture for all six).
    const long long ms[] = {50, 100, 300};
    for (int i = 0; i < 3; ++i) {
        w.loop->iterate();
        film.afterIteration(i + 1, ms[i]);
    }
    EXPECT_EQ(film.framesTaken(), 9);
    long long lastWritten = 0;
    ASSERT_TRUE(film.finish([&](long long written, long long taken) {
        EXPECT_LE(written, taken);
        EXPECT_GE(written, lastWritten);
        lastWritten = written;
    }));
    EXPECT_EQ(film.framesWritten(), 9);
    EXPECT_EQ(folderNames(frames), frameNames(9));
    // The frames of one picture are the same picture.
    EXPECT_EQ(picture(frames / batch::frameName(4)), picture(frames / batch::frameName(9)));
    EXPECT_NE(picture(frames / batch::frameName(1)), picture(frames / batch::frameName(9)));
}

TEST(BatchFrames, AFrameThatCannotBeWrittenEndsTheFramesNotTheRun) {
    apptest::TempFolder dir;
    const fs::path frames = dir.path() / "frames";
    fs::create_directories(frames / "frame-000002.png");
    const std::string path = (frames / "frame-000002.png").string();
    EXPECT_EQ(apptest::runProgram("--batch --scenario 1 --iterations 4 --dir '" + dir.str() +
                                      "' --frames '" + frames.string() + "' --dump-table '" +
                                      dir.str() + "/t.csv'",
                                  dir),
              1);
    const std::string err = readFile(dir.path() / "err.txt");
    EXPECT_EQ(err.rfind("tavlen: cannot write " + path + ": ", 0), 0u) << err;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_EQ(folderNames(frames),
              (std::vector<std::string>{"frame-000001.png", "frame-000002.png"}));
    EXPECT_TRUE(fs::is_empty(path));
    EXPECT_TRUE(fs::exists(dir.path() / "t.csv"));  // the run went on to its outputs
}

TEST(BatchVideo, EachFormatHoldsTheFramesOfTheRunAtItsRate) {
    struct Case {
        const char* file;
        const char* codec;
        const char* args;
        long long frames;
        int rate;
    };
    const Case cases[] = {
        // 100 iterations of 10 ms: a second, 30 frames.
        {"run.mp4", "h264", "--fps 30 --ms-per-iteration 10 --iterations 100", 30, 30},
        {"run.WebM", "vp9", "--fps 25 --ms-per-iteration 10 --iterations 100", 25, 25},
        // By iterations the video plays at 30 a second.
        {"run.mp4", "h264", "--every 4 --iterations 20", 5, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " " + c.args);
        apptest::TempFolder dir;
        const fs::path file = dir.path() / c.file;
        std::ofstream(file) << "an older video";
        ASSERT_EQ(apptest::runProgram(std::string("--batch --scenario 1 --quiet ") + c.args +
                                          " --dir '" + dir.str() + "' --video '" + file.string() +
                                          "' --screenshot '" + dir.str() + "/w.png'",
                                      dir),
                  0)
            << readFile(dir.path() / "err.txt");
        const testsupport::VideoProbe probe = testsupport::probeVideo(file.string());
        ASSERT_TRUE(probe.error.empty()) << probe.error;
        EXPECT_EQ(probe.codec, c.codec);
        EXPECT_EQ(probe.width, 1600);
        EXPECT_EQ(probe.height, 900);
        EXPECT_EQ(probe.rate, c.rate);
        EXPECT_EQ(probe.frames, c.frames);
        // The last frame is the window at the end, within what the encoder loses.
        EXPECT_LT(testsupport::meanDifference(probe.last, picture(dir.path() / "w.png")), 4.0);
        // Nothing but the video beside the run's own files: no PNG, no temporary file.
        EXPECT_EQ(folderNames(dir.path()),
                  (std::vector<std::string>{"err.txt", "events.txt", "out.txt", c.file,
                                            "tallyho.txt", "w.png"}));
    }
}

TEST(BatchVideo, AVideoThatCannotBeWrittenLeavesTheOldFileAndNoTemporary) {
    apptest::TempFolder dir;
    const fs::path file = dir.path() / "run.mp4";
    std::ofstream(file) << "an older video";
    // A file size limit below the video's size: the write fails as on a full disk.
    const std::string command =
        "ulimit -f 64; trap '' XFSZ; QT_QPA_PLATFORM=offscreen '" + std::string(TAVLEN_BINARY) +
        "' --batch --scenario 1 --quiet --iterations 100 --every 1 "
        "--dir '" +
        dir.str() + "' --video '" + file.string() + "' 2>'" + dir.str() + "/err.txt'";
    const int status = std::system(("sh -c \"" + command + "\"").c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    const std::string err = readFile(dir.path() / "err.txt");
    EXPECT_EQ(err, "tavlen: cannot write " + file.string() + ": File too large\n");
    EXPECT_EQ(readFile(file), "an older video");
    EXPECT_EQ(folderNames(dir.path()),
              (std::vector<std::string>{"err.txt", "events.txt", "run.mp4", "tallyho.txt"}));
}

TEST(BatchVideo, AVideoThatCannotBeOpenedAtTheStartEndsTheRunBeforeIt) {
    // The command line sees a link in a folder that exists; the file behind
    // it is in a folder that does not, which only opening the video finds.
    apptest::TempFolder dir;
    const fs::path link = dir.path() / "run.mp4";
    fs::create_symlink(dir.path() / "gone" / "run.mp4", link);
    EXPECT_EQ(apptest::runProgram("--batch --scenario 1 --quiet --iterations 20 --fps 30 "
                                  "--ms-per-iteration 10 --dir '" +
                                      dir.str() + "' --video '" + link.string() +
                                      "' --dump-table '" + dir.str() + "/t.csv'",
                                  dir),
              2);
    EXPECT_EQ(readFile(dir.path() / "err.txt"),
              "tavlen: cannot write " + link.string() + ": No such file or directory\n");
    // No iteration ran: no table, no event log; the link is as it was.
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(folderNames(dir.path()),
              (std::vector<std::string>{"err.txt", "out.txt", "run.mp4", "tallyho.txt"}));
}

}  // namespace
