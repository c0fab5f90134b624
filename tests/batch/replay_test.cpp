// Recordings made on the program without a window, replayed by batch mode:
// the replay matches, runs on with --iterations, and a recording that is
// damaged, edited, of another format or from a table this program cannot hold
// is refused before anything runs.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "batch/batch_dump.h"
#include "batch/control_dump.h"
#include "common/checksum.h"
#include "controls/clock.h"
#include "controls/desktop.h"
#include "controls/timer.h"
#include "form/world.h"
#include "program/outside.h"
#include "program/recorder.h"
#include "program/recording.h"
#include "program/shortcuts.h"
#include "program/wiring.h"
#include "savedrun/saved_run.h"
#include "scenario/window_load.h"
#include "sim/main_loop.h"
#include "sim/pause.h"
#include "tests/qt_test_support.h"
#include "tests/run_program.h"
#include "tests/test_folder.h"

namespace {

namespace fs = std::filesystem;
using testsupport::readFile;

/// The program wired as the window wires it, its timers on virtual time,
/// with a recorder hearing what the window would tell it.
class RecordedProgram {
  public:
    explicit RecordedProgram(const std::string& folder)
        : outsideClock_(fakeClock_, answers_), outsideDesktop_(fakeDesktop_, answers_) {
        fakeClock_.set({2026, 3, 4, 10, 20, 30});
        world = std::make_unique<form::World>(folder, outsideClock_, outsideDesktop_);
        program::wireAll(*world);
        recorder = std::make_unique<program::Recorder>(*world);
        answers_.recorder = recorder.get();
        scheduler_.beforeTick = [this](controls::Timer& t) { recorder->tick(t); };
        for (controls::Timer* t : world->form.timers())
            scheduler_.attach(*t);
        scenario::windowLoad(*world);
        loop_ = std::make_unique<sim::MainLoop>(*world);
    }

    /// A user's click on a button, check box or option.
    template <typename Control>
    void click(Control& c) {
        program::ScriptAction a;
        a.verb = program::ScriptVerb::Click;
        a.control = c.name();
        recorder->input(a);
        c.click();
        recorder->inputDone();
    }

    /// A user's shortcut key.
    void key(const std::string& name) {
        program::ScriptAction a;
        a.verb = program::ScriptVerb::Key;
        a.control = name;
        recorder->input(a);
        program::pressShortcut(*world, name);
        recorder->inputDone();
    }

    /// `n` iterations where one is due, `ms` of virtual time after each.
    void run(int n, int ms) {
        for (int i = 0; i < n; ++i) {
            if (sim::iterationDue(*world)) {
                recorder->iterationBegins();
                loop_->iterate();
                recorder->iterationEnded();
            }
            scheduler_.advance(ms);
            // The time of day follows: a second for every 25 steps of 40 ms.
            if ((i + 1) % 25 == 0) fakeClock_.advanceSeconds(1);
        }
    }

    std::unique_ptr<form::World> world;
    std::unique_ptr<program::Recorder> recorder;

  private:
    controls::FakeClock fakeClock_;
    controls::FakeDesktop fakeDesktop_;
    program::AnswerSource answers_;
    program::OutsideClock outsideClock_;
    program::OutsideDesktop outsideDesktop_;
    controls::VirtualScheduler scheduler_;
    std::unique_ptr<sim::MainLoop> loop_;
};

class Replay : public ::testing::Test {
  protected:
    void SetUp() override {
        recorded = std::make_unique<RecordedProgram>(made.str());
        recorded->click(recorded->world->form.Cdp[1]);
        recorded->run(150, 40);
        recorded->click(recorded->world->form.Command11);  // a nova
        recorded->run(100, 40);
        // A screenshot: its file is the desktop's, its status line the run's.
        recorded->key("F12");
        recorded->key("Space");
        recorded->run(20, 40);
        recorded->key("N");
        recorded->key("Space");
        recorded->run(50, 40);
        bytes = recorded->recorder->recordingText();
        ASSERT_FALSE(bytes.empty());
        path = (made.path() / "run.tavlen-recording").string();
        writeFile(path, bytes);
    }
    static void writeFile(const std::string& p, const std::string& text) {
        std::ofstream(p, std::ios::binary) << text;
    }
    int replay(const std::string& file, const std::string& more = "") {
        return apptest::runProgram("--batch --replay '" + file + "' --dir '" + out.str() +
                                       "' --dump-table '" + out.str() + "/table.csv' " + more,
                                   out);
    }
    std::string err() const { return readFile(out.path() / "err.txt"); }

    apptest::TempFolder made;
    apptest::TempFolder out;
    std::unique_ptr<RecordedProgram> recorded;
    std::string bytes;
    std::string path;
};

TEST_F(Replay, MatchesAndRunsOnAsAfterALoadedRun) {
    ASSERT_EQ(replay(path, "--dump-controls '" + out.str() + "/controls.csv' --frames '" +
                               out.str() + "' --every 100"),
              0)
        << err();
    EXPECT_EQ(err(), "tavlen: replay matches the recording\n");
    EXPECT_EQ(readFile(out.path() / "table.csv"),
              batch::tableCsv(recorded->world->table, recorded->world->run.TopIndex));
    EXPECT_EQ(readFile(out.path() / "controls.csv"), batch::controlsCsv(recorded->world->form));
    EXPECT_EQ(recorded->world->form.Labill.caption().rfind("Screenshot saved: ", 0), 0u);
    // The replay wrote no screenshot of its own; its frames are there.
    for (const auto& e : fs::directory_iterator(out.path()))
        EXPECT_EQ(e.path().filename().string().rfind("tavlen-", 0), std::string::npos) << e.path();
    EXPECT_TRUE(fs::exists(out.path() / "frame-000003.png"));
    EXPECT_FALSE(fs::exists(out.path() / "frame-000004.png"));

    // --iterations after the replay goes on exactly as the saved end state does.
    const std::string saved = (made.path() / "end.tavlen").string();
    ASSERT_FALSE(savedrun::saveRunFile(*recorded->world, saved));
    apptest::TempFolder loaded;
    ASSERT_EQ(
        apptest::runProgram("--batch --load-state '" + saved + "' --iterations 120 --dir '" +
                                loaded.str() + "' --dump-table '" + loaded.str() + "/table.csv'",
                            loaded),
        0);
    ASSERT_EQ(replay(path, "--iterations 120"), 0) << err();
    EXPECT_EQ(readFile(out.path() / "table.csv"), readFile(loaded.path() / "table.csv"));
}

/// The recording rebuilt around a changed starting state, with fresh checksums.
std::string withStart(const std::string& recording, const std::string& from,
                      const std::string& to) {
    const std::size_t at = recording.find("\nstart ") + 7;
    const std::size_t startAt = recording.find('\n', at) + 1;
    const std::size_t size = std::stoul(recording.substr(at, startAt - at - 1));
    std::string start = recording.substr(startAt, size);
    const std::size_t journal = startAt + size + std::string("journal\n").size();
    start.replace(start.find(from), from.size(), to);
    const std::size_t body = start.find("checksum ") + 9;
    const std::size_t rest = start.find('\n', body) + 1;
    start.replace(body, 16, common::hex64(common::checksum(std::string_view(start).substr(rest))));
    const long long iterations = std::stoll(recording.substr(recording.find("\niterations ") + 12));
    return program::recordingFileText(start, recording.substr(journal), iterations);
}

TEST_F(Replay, DamagedEditedOrForeignRecordingsAreRefusedBeforeAnythingRuns) {
    const struct {
        const char* what;
        std::string text;
        std::string reason;
    } cases[] = {
        {"not a recording", "TAVLEN SAVED RUN\nformat 1\n", ":1: it is not a recording of Tavlen"},
        {"another format", "TAVLEN RECORDING\nformat 2\nchecksum 0\n",
         ":2: it is a recording of format 2; this version reads format 1"},
        {"cut short", bytes.substr(0, bytes.size() - 40),
         ":3: it is edited or incomplete (its checksum does not match)"},
        {"edited", bytes.substr(0, bytes.size() - 3) + "0\n",
         ":3: it is edited or incomplete (its checksum does not match)"},
        {"a table it cannot hold", withStart(bytes, "run.TopIndex ", "run.TopIndex 99999"),
         ":5: its starting state is refused: it is damaged"},
        {"an unknown verb", program::recordingFileText("", "0 jump Cdp(1)\n0 end state=0\n", 0),
         ":7: unknown verb jump"},
        {"no end", program::recordingFileText("", "0 click Cdp(1)\n", 0),
         ":0: it is incomplete (the journal has no end line)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string file = (made.path() / "bad.tavlen-recording").string();
        writeFile(file, c.text);
        EXPECT_EQ(replay(file), 2);
        EXPECT_EQ(err().rfind("tavlen: " + file + c.reason, 0), 0u) << err();
        EXPECT_FALSE(fs::exists(out.path() / "table.csv"));
        EXPECT_FALSE(fs::exists(out.path() / "events.txt"));
    }
    EXPECT_EQ(replay((made.path() / "none").string()), 2);
    EXPECT_NE(err().find(":0: it is not a file that can be read"), std::string::npos) << err();
    EXPECT_EQ(apptest::runProgram("--batch --replay '" + path + "' --scenario 1", out), 2);
    EXPECT_NE(err().find("--replay replays what the window did"), std::string::npos) << err();
}

}  // namespace
