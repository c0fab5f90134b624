// Every shortcut key pressed in a recorded run reaches the journal: replayed
// by batch mode, the run ends with the status line, the pause and the windows
// the key left. And a second recording saved in one session replays as well
// as the first, which it leaves as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "batch/control_dump.h"
#include "form/shortcut_list.h"
#include "savedrun/saved_run.h"
#include "tests/batch/recorded_program.h"
#include "tests/run_program.h"
#include "tests/test_folder.h"

namespace {

namespace fs = std::filesystem;
using testsupport::readFile;

/// Replays `recording` in batch mode into `out`; its exit status.
int replay(const fs::path& recording, const apptest::TempFolder& out) {
    return apptest::runProgram("--batch --replay '" + recording.string() + "' --dir '" + out.str() +
                                   "' --dump-controls '" + out.str() + "/controls.csv'",
                               out);
}

/// The recordings the program saved into `folder`.
std::vector<fs::path> recordingsIn(const fs::path& folder) {
    std::vector<fs::path> found;
    for (const auto& e : fs::directory_iterator(folder))
        if (e.path().extension() == ".tavlen-recording") found.push_back(e.path());
    return found;
}

TEST(RecordedKeys, EveryShortcutReplaysToTheStatusLineAndStateItLeft) {
    // A saved run of another scenario for Ctrl+O to open.
    apptest::TempFolder other;
    testsupport::RecordedProgram made(other.str());
    made.click(made.world->form.Cdp[2]);
    made.run(40, 40);
    const std::string savedRun = (other.path() / "other.tavlen").string();
    ASSERT_FALSE(savedrun::saveRunFile(*made.world, savedRun));

    const struct {
        std::vector<std::string> keys;
        /// The status line the last key leaves begins so; empty: it leaves none.
        std::string status;
    } cases[] = {
        {{"Space"}, ""},
        {{"Space", "N"}, ""},
        {{"Space", "Right"}, ""},
        {{"F1"}, ""},
        {{"F1", "Escape"}, ""},
        {{"F12"}, "Screenshot saved: "},
        {{"G"}, ""},
        {{"Ctrl+S"}, "Run saved: "},
        {{"Ctrl+O"}, "Run loaded: other.tavlen"},
        {{"Ctrl+Shift+S"}, "Recording saved: "},
        {{"Ctrl+Q"}, ""},
        {{"Ctrl+F"}, ""},
    };
    std::set<std::string> pressed;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys.back());
        apptest::TempFolder folder;
        testsupport::RecordedProgram p(folder.str());
        p.desktop().fileToSave = (folder.path() / "saved").string();
        p.desktop().fileToOpen = savedRun;
        p.click(p.world->form.Cdp[1]);
        p.run(60, 40);
        const std::string before = p.world->form.Labill.caption();
        for (const std::string& key : c.keys) {
            p.key(key);
            pressed.insert(key);
            p.run(5, 40);
        }
        const std::string status = p.world->form.Labill.caption();
        if (c.status.empty()) {
            EXPECT_EQ(status, before);
        } else {
            EXPECT_EQ(status.rfind(c.status, 0), 0u) << status;
        }
        const std::string controls = batch::controlsCsv(p.world->form);
        const fs::path recording = folder.path() / "keys.tavlen-recording";
        std::ofstream(recording, std::ios::binary) << p.recorder->recordingText();

        apptest::TempFolder out;
        ASSERT_EQ(replay(recording, out), 0) << readFile(out.path() / "err.txt");
        EXPECT_EQ(readFile(out.path() / "err.txt"), "tavlen: replay matches the recording\n");
        EXPECT_EQ(readFile(out.path() / "controls.csv"), controls);
    }
    for (const form::ShortcutKey& k : form::kShortcutKeys)
        EXPECT_TRUE(pressed.count(std::string(k.name))) << k.name << " has no case";
}

TEST(RecordedKeys, ASecondRecordingOfOneSessionReplaysAndLeavesTheFirstAsItWas) {
    apptest::TempFolder folder;
    testsupport::RecordedProgram p(folder.str());
    p.click(p.world->form.Cdp[1]);
    p.run(80, 40);
    const std::string firstText = p.recorder->recordingText();
    p.key("Ctrl+Shift+S");
    const std::string firstStatus = p.world->form.Labill.caption();
    // The second save within the same second of the clock: a name of its own.
    p.run(10, 40);
    p.typeInto("TXmo", "3");
    p.run(60, 40);
    const std::string controls = batch::controlsCsv(p.world->form);
    p.key("Ctrl+Shift+S");

    // Each status line names its file in the files folder.
    const auto named = [&folder](const std::string& status) {
        const std::string lead = "Recording saved: ";
        EXPECT_EQ(status.rfind(lead, 0), 0u) << status;
        return folder.path() / status.substr(lead.size(), status.rfind(" (") - lead.size());
    };
    const fs::path first = named(firstStatus);
    const fs::path second = named(p.world->form.Labill.caption());
    EXPECT_NE(first, second);
    EXPECT_EQ(recordingsIn(folder.path()).size(), 2u);
    EXPECT_EQ(readFile(first), firstText);

    apptest::TempFolder out1, out2;
    ASSERT_EQ(replay(first, out1), 0) << readFile(out1.path() / "err.txt");
    EXPECT_EQ(readFile(out1.path() / "err.txt"), "tavlen: replay matches the recording\n");
    ASSERT_EQ(replay(second, out2), 0) << readFile(out2.path() / "err.txt");
    EXPECT_EQ(readFile(out2.path() / "err.txt"), "tavlen: replay matches the recording\n");
    // The second replay ends as the run was at its key: the first save's
    // status line on show, the typed box, the iterations after.
    EXPECT_EQ(readFile(out2.path() / "controls.csv"), controls);
    EXPECT_NE(controls.find(firstStatus), std::string::npos);
}

}  // namespace
