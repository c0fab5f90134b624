// Recordings made on the program without a window, replayed by batch mode:
// the replay matches, runs on with --iterations, and a recording that is
// damaged, edited, of another format or from a table this program cannot hold
// is refused before anything runs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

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
#include "tests/batch/recorded_program.h"
#include "tests/batch/recording_parts.h"
#include "tests/qt_test_support.h"
#include "tests/run_program.h"
#include "tests/test_folder.h"

namespace {

namespace fs = std::filesystem;
using testsupport::readFile;

// The fixture records one windowless run that covers clicks, a nova, help, a zoom, a typed box, a
// screenshot and a pause. It stores the recording's bytes and file for each test.
class Replay : public ::testing::Test {
  protected:
    void SetUp() override {
        // The recording lives in made. Replays write to out, so the two never share files.
        recorded = std::make_unique<testsupport::RecordedProgram>(made.str());
        recorded->click(recorded->world->form.Cdp[1]);
        recorded->run(150, 40);
        recorded->click(recorded->world->form.Command11);  // a nova
        recorded->run(100, 40);
        // The general help names the files folder; a zoom; a typed box.
        recorded->click(recorded->world->form.Command14);
        // The zoom moves to its minimum unless it is already there, in which case it moves to its
        // maximum. Either way the recorded scroll value differs from zoomBefore, which the tamper
        // test relies on.
        const controls::ScrollBar& zoom = recorded->world->form.ScaleScroll;
        zoomBefore = zoom.value();
        recorded->act(program::ScriptVerb::Scroll, zoom.name(), {},
                      zoomBefore > zoom.min() ? zoom.min() : zoom.max());
        recorded->run(30, 40);
        recorded->typeInto("TXmo", "3");
        recorded->run(30, 40);
        // A screenshot: its file is the desktop's, its status line the run's.
        recorded->key("F12");
        // The N key is pressed while the run is paused. The second Space resumes it, so the
        // recording holds a paused stretch.
        recorded->key("Space");
        recorded->run(20, 40);
        recorded->key("N");
        recorded->key("Space");
        recorded->run(50, 40);
        // The recording's text is taken after the last step, so its end line covers the whole
        // session above.
        bytes = recorded->recorder->recordingText();
        ASSERT_FALSE(bytes.empty());
        path = (made.path() / "run.tavlen-recording").string();
        writeFile(path, bytes);
    }
    // Binary mode keeps the bytes exact, so the checksums are compared against the same text that
    // was written.
    static void writeFile(const std::string& p, const std::string& text) {
        std::ofstream(p, std::ios::binary) << text;
    }
    // Every replay also dumps its table into out. A refused recording must leave no table.csv
    // behind.
    int replay(const std::string& file, const std::string& more = "") {
        return apptest::runProgram("--batch --replay '" + file + "' --dir '" + out.str() +
                                       "' --dump-table '" + out.str() + "/table.csv' " + more,
                                   out);
    }
    std::string err() const { return readFile(out.path() / "err.txt"); }

    apptest::TempFolder made;
    apptest::TempFolder out;
    std::unique_ptr<testsupport::RecordedProgram> recorded;
    // The zoom's value before SetUp scrolled it. Restoring this value in a journal line is a
    // change the replay must catch.
    int zoomBefore = 0;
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
    // The screenshot's status line belongs to the run, so it is checked on the recorded program.
    EXPECT_EQ(recorded->world->form.Labill.caption().rfind("Screenshot saved: ", 0), 0u);
    // The replay wrote no screenshot of its own; its frames are there.
    for (const auto& e : fs::directory_iterator(out.path()))
        EXPECT_EQ(e.path().filename().string().rfind("tavlen-", 0), std::string::npos) << e.path();
    // With --every 100, exactly frames 0 to 3 exist, which bounds how many iterations the replay
    // ran.
    EXPECT_TRUE(fs::exists(out.path() / "frame-000003.png"));
    EXPECT_FALSE(fs::exists(out.path() / "frame-000004.png"));

    // --iterations after the replay goes on exactly as the saved end state does.
    const std::string saved = (made.path() / "end.tavlen").string();
    // saveRunFile returns nothing on success, which is why the assertion uses ASSERT_FALSE.
    ASSERT_FALSE(savedrun::saveRunFile(*recorded->world, saved));
    apptest::TempFolder loaded;
    ASSERT_EQ(
        apptest::runProgram("--batch --load-state '" + saved + "' --iterations 120 --dir '" +
                                loaded.str() + "' --dump-table '" + loaded.str() + "/table.csv'",
                            loaded),
        0);
    // Running 120 iterations past the replay must give the same table as 120 iterations after
    // loading the saved end state.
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
    // Only the first occurrence of from is replaced.
    start.replace(start.find(from), from.size(), to);
    // "checksum " is 9 characters, so body lands on the inner checksum's 16 hex digits. rest is
    // the start of the following line, and the checksum covers everything from there on.
    const std::size_t body = start.find("checksum ") + 9;
    const std::size_t rest = start.find('\n', body) + 1;
    // The inner checksum is rewritten over the changed state, so only the state's own reading can
    // refuse it.
    start.replace(body, 16, common::hex64(common::checksum(std::string_view(start).substr(rest))));
    const long long iterations = std::stoll(recording.substr(recording.find("\niterations ") + 12));
    // recordingFileText gives the file a fresh outer checksum. The journal and the iteration count
    // are kept as they were.
    return program::recordingFileText(start, recording.substr(journal), iterations);
}

TEST_F(Replay, DamagedEditedOrForeignRecordingsAreRefusedBeforeAnythingRuns) {
    const struct {
        const char* what;
        std::string text;
        std::string reason;
    } cases[] = {
        {"not a recording", "TAVLEN SAVED RUN\nformat 1\n", ":1: it is not a recording of Tavlen"},
        {"a later format", "TAVLEN RECORDING\nformat 3\nchecksum 0\n",
         ":2: it is a recording of format 3; this version reads formats 1 to 2"},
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
    // Each case must be refused with exit 2, and its reason must begin with the file and the line
    // that was at fault.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string file = (made.path() / "bad.tavlen-recording").string();
        writeFile(file, c.text);
        EXPECT_EQ(replay(file), 2);
        EXPECT_EQ(err().rfind("tavlen: " + file + c.reason, 0), 0u) << err();
        // Neither a table nor an event log may exist, which shows that no iteration ran.
        EXPECT_FALSE(fs::exists(out.path() / "table.csv"));
        EXPECT_FALSE(fs::exists(out.path() / "events.txt"));
    }
    EXPECT_EQ(replay((made.path() / "none").string()), 2);
    EXPECT_NE(err().find(":0: it does not exist"), std::string::npos) << err();
    EXPECT_EQ(replay(made.str()), 2);
    EXPECT_NE(err().find(made.str() + ":0: it is a folder"), std::string::npos) << err();
    // --replay together with --scenario is refused with exit 2.
    EXPECT_EQ(apptest::runProgram("--batch --replay '" + path + "' --scenario 1", out), 2);
    EXPECT_NE(err().find("--replay replays what the window did"), std::string::npos) << err();
}

/// The ticks of a ticks line, and the line made of them again.
std::vector<std::string> ticksOf(const std::string& line) {
    std::vector<std::string> out;
    // Everything after '=' is split on commas. Because the loop runs while p <= size, "a=1,2"
    // gives ["1","2"] and "a=" gives one empty tick.
    std::string rest = line.substr(line.find('=') + 1);
    for (std::size_t p = 0; p <= rest.size();) {
        const std::size_t end = std::min(rest.find(',', p), rest.size());
        out.push_back(rest.substr(p, end - p));
        p = end + 1;
    }
    return out;
}
std::string withTicks(const std::string& line, const std::vector<std::string>& ticks) {
    // withTicks undoes ticksOf. It keeps the line's text up to '=' and joins the ticks back with
    // commas.
    std::string out = line.substr(0, line.find('=') + 1);
    for (std::size_t i = 0; i < ticks.size(); ++i)
        out += (i ? "," : "") + ticks[i];
    return out;
}

/// A ticks line with a tick of TimJonah (the run clock, timer 3, whose tick
/// reads the time of day) after its first, and where in the line it is.
std::pair<std::string*, std::size_t> clockTick(testsupport::Taken& t) {
    // Only lines containing " ticks " are searched. Index 0 is skipped, so the tick that is found
    // always has one before it.
    for (std::string& l : t.lines) {
        if (l.find(" ticks ") == std::string::npos) continue;
        const auto ticks = ticksOf(l);
        for (std::size_t i = 1; i < ticks.size(); ++i)
            if (ticks[i].rfind("3.", 0) == 0) return {&l, i};
    }
    // On a miss the test fails, and the first line is returned with index 0 so the caller still
    // has a valid pointer.
    ADD_FAILURE() << "no ticks line with a second tick of TimJonah";
    return {&t.lines.front(), 0};
}

// Each case tampers with one part of the journal. The replay must part with exit 1, name why, and
// report a last match no later than the point where it parted.
TEST_F(Replay, ATamperedJournalPartsWhereItDiffersAndNamesTheLastMatch) {
    // The extra tick reads the clock where the recording holds no read: at
    // the extra tick itself, named by its line and its place in it.
    std::string extraTickName;
    const struct {
        const char* what;
        std::function<void(testsupport::Taken&)> tamper;
        const char* why;
    } cases[] = {
        {"a changed scroll value",
         [this](testsupport::Taken& t) {
             // The value is set back to zoomBefore, which SetUp made sure differs from the
             // recorded value.
             std::string& l = t.line(" scroll ScaleScroll=");
             l = l.substr(0, l.find('=') + 1) + std::to_string(zoomBefore);
         },
         "differs"},
        {"a typed text changed",
         [](testsupport::Taken& t) {
             std::string& l = t.line(" edit TXmo=");
             // The text typed in SetUp was "3", so this changes it to "4".
             l.back() = '4';
         },
         "differs"},
        {"a dropped read",
         [](testsupport::Taken& t) {
             // The line is copied before erasing. The first equal line is the one that line()
             // found.
             const std::string read = t.line(" read ");
             t.lines.erase(std::find(t.lines.begin(), t.lines.end(), read));
         },
         "it reads "},
        {"an extra tick",
         [&extraTickName](testsupport::Taken& t) {
             auto [l, i] = clockTick(t);
             auto ticks = ticksOf(*l);
             // The new tick goes right after tick i, so it is tick i+2 when counted from 1.
             ticks.insert(ticks.begin() + static_cast<long>(i) + 1, "3.0.0");
             *l = withTicks(*l, ticks);
             const std::string text = t.text();
             // Counting the newlines before the changed line gives that line's number in the whole
             // file, headers included. This is how the error names it.
             const auto before = text.substr(0, text.find(*l));
             extraTickName = "line " +
                             std::to_string(std::count(before.begin(), before.end(), '\n') + 1) +
                             " (tick " + std::to_string(i + 2) + ")";
         },
         "it reads clock where the recording has"},
        {"a missing tick",
         [](testsupport::Taken& t) {
             auto [l, i] = clockTick(t);
             auto ticks = ticksOf(*l);
             // The ticks after it keep their places.
             if (i + 1 < ticks.size()) {
                 long long a[3], b[3];
                 std::sscanf(ticks[i].c_str(), "%lld.%lld.%lld", &a[0], &a[1], &a[2]);
                 std::sscanf(ticks[i + 1].c_str(), "%lld.%lld.%lld", &b[0], &b[1], &b[2]);
                 const std::string& next = ticks[i + 1];
                 const std::size_t mark = next.find('c');
                 ticks[i + 1] = std::to_string(b[0]) + "." + std::to_string(a[1] + b[1]) + "." +
                                std::to_string(a[2] + b[2]) +
                                (mark == std::string::npos ? "" : next.substr(mark));
             }
             ticks.erase(ticks.begin() + static_cast<long>(i));
             *l = withTicks(*l, ticks);
         },
         "the replay parts"},
        {"a tick that reads the clock before any read of it",
         [](testsupport::Taken& t) {
             std::string& l = t.line(" ticks ");
             auto ticks = ticksOf(l);
             // The first tick is cut at its 'c' and ends in a bare "c". It now reads the clock
             // before the journal has recorded any read.
             ticks[0] = ticks[0].substr(0, ticks[0].find('c')) + "c";
             l = withTicks(l, ticks);
         },
         "the recording's tick reads the clock before any read of it"},
        {"a changed starting state",
         [](testsupport::Taken& t) {
             // The last hex digit of run.TimeStep changes and both checksums are fresh, so the
             // first comparison to fail is the body table.
             t = testsupport::Taken(withStart(t.text(), "run.TimeStep 3fb999999999999a",
                                              "run.TimeStep 3fb999999999999b"));
         },
         "the body table differs"},
        {"a wrong end hash",
         [](testsupport::Taken& t) {
             // Only the end line's hash is replaced.
             std::string& l = t.lines.back();
             l = l.substr(0, l.find('=') + 1) + "0123456789abcdef";
         },
         "the state at the end differs"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts again from SetUp's bytes, so no case's tampering carries into the next.
        testsupport::Taken t(bytes);
        c.tamper(t);
        const std::string file = (made.path() / "tampered.tavlen-recording").string();
        writeFile(file, t.text());
        EXPECT_EQ(replay(file), 1);
        const std::string e = err();
        const std::string head =
            "tavlen: " + file + ": the replay parts from the recording at iteration ";
        ASSERT_EQ(e.rfind(head, 0), 0u) << e;
        EXPECT_NE(e.find(c.why), std::string::npos) << e;
        // Only the extra-tick case names a line and a tick position after its reason.
        if (std::string(c.what) == "an extra tick") {
            EXPECT_NE(e.find(c.why + std::string(" ") + extraTickName), std::string::npos) << e;
        }
        long long parted = -1, matched = -1;
        ASSERT_EQ(std::sscanf(e.c_str() + head.size(), "%lld", &parted), 1) << e;
        const std::size_t last = e.find("(the table matched at iteration ");
        ASSERT_NE(last, std::string::npos) << e;
        // "(the table matched at iteration " is 32 characters long, so the number follows it
        // directly.
        ASSERT_EQ(std::sscanf(e.c_str() + last + 32, "%lld", &matched), 1) << e;
        EXPECT_LE(matched, parted) << e;
        EXPECT_LE(parted, t.iterations) << e;
    }
}

TEST_F(Replay, ReportRateCountsTheReplaysIterations) {
    ASSERT_EQ(replay(path, "--report-rate"), 0) << err();
    // The rate report must count exactly the iterations that the recording's header gives.
    const long long iterations = testsupport::Taken(bytes).iterations;
    ASSERT_GT(iterations, 0);
    EXPECT_NE(err().find("tavlen: " + std::to_string(iterations) + " iterations in "),
              std::string::npos)
        << err();
}

}  // namespace
