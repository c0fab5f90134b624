// A real window recording (version 1.0's, tests/data/1.0) with its journal
// changed and its checksum made right again, so that only the journal tells:
// the end line's hash and every check line are compared, and an end line
// whose count of iterations disagrees with the header is refused.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "program/recording.h"
#include "tests/qt_test_support.h"
#include "tests/run_program.h"
#include "tests/test_folder.h"

namespace {

namespace fs = std::filesystem;
using testsupport::readFile;

// Holds the three pieces that partsOf cuts out of a recording's text, so each test case can
// rebuild a file from them.
struct Parts {
    std::string start;
    std::string journal;
    long long iterations = 0;
};

/// The recording's starting state, journal and count of iterations.
Parts partsOf(const std::string& recording) {
    Parts p;
    // "\niterations " is 12 characters, so count lands on the first digit. stoll reads only the
    // digits and ignores whatever follows the number.
    const std::size_t count = recording.find("\niterations ") + 12;
    p.iterations = std::stoll(recording.substr(count));
    // "\nstart " is 7 characters, so at lands on the start block's size. The size runs to the end
    // of that line, so for "start 512\n" size is 512.
    const std::size_t at = recording.find("\nstart ") + 7;
    const std::size_t startAt = recording.find('\n', at) + 1;
    const std::size_t size = std::stoul(recording.substr(at, startAt - at - 1));
    // The starting state is exactly the next size bytes. The journal must follow it directly as a
    // "journal\n" line, and it is taken from there to the end of the text.
    p.start = recording.substr(startAt, size);
    p.journal = recording.substr(startAt + size + std::string("journal\n").size());
    return p;
}

/// `text` with the first `from` after `after` replaced by `to`.
std::string replaced(std::string text, const std::string& after, const std::string& from,
                     const std::string& to) {
    // The search for from begins at the first after, so an equal hash earlier in the journal is
    // skipped. If after is missing, find starts at npos and also yields npos.
    const std::size_t at = text.find(from, text.find(after));
    // A miss fails the test but returns the text unchanged, so the remaining cases still run.
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

TEST(RecordingEnd, TheEndHashAndEachCheckAreComparedAndTheEndMustMatchTheHeader) {
    const std::string original =
        readFile(fs::path(TAVLEN_TEST_DATA) / "1.0" / "recording.tavlen-recording");
    // These checks pin the fixture file. The end line, the check lines and the expected messages
    // below hold only while it stays as it is.
    const Parts p = partsOf(original);
    ASSERT_EQ(p.iterations, 16290);
    ASSERT_NE(p.journal.find("\n16290 end state=3c6b0ff8974fd0bc\n"), std::string::npos);
    ASSERT_NE(p.journal.find("\n5032 check state=f10872f7c94e7680\n"), std::string::npos);
    // The end line is the journal's 3293rd line of the file.
    const std::string endLine = ":3293: ";
    // The status is the exit code expected: 0 when the replay matches, 1 when it parts from the
    // recording, 2 when the recording is refused.
    const struct {
        const char* what;
        std::string journal;
        long long iterations;
        int status;
        std::string said;
    } cases[] = {
        {"as recorded", p.journal, 16290, 0, "replay matches the recording"},
        {"another end hash",
         replaced(p.journal, "16290 end", "3c6b0ff8974fd0bc", "3c6b0ff8974fd0bd"), 16290, 1,
         "FILE: the replay parts from the recording at iteration 16290: the state at the end "
         "differs (the table matched at iteration 13826)"},
        {"another first check",
         replaced(p.journal, "100 check", "c1c3e3692cfc5dd1", "c1c3e3692cfc5dd0"), 16290, 1,
         "FILE: the replay parts from the recording at iteration 100: the body table differs (the "
         "table matched at iteration 0)"},
        {"another later check",
         replaced(p.journal, "5032 check", "f10872f7c94e7680", "f10872f7c94e7681"), 16290, 1,
         "FILE: the replay parts from the recording at iteration 5032: the body table differs "
         "(the table matched at iteration 100)"},
        {"another last check",
         replaced(p.journal, "13826 check", "b015988181cdb510", "b015988181cdb511"), 16290, 1,
         "FILE: the replay parts from the recording at iteration 13826: the body table differs "
         "(the table matched at iteration 11766)"},
        {"a header one short", p.journal, 16289, 2,
         "FILE" + endLine + "the end comes after 16290 iterations, not 16289"},
        {"a header one over", p.journal, 16291, 2,
         "FILE" + endLine + "the end comes after 16290 iterations, not 16291"},
    };
    // Each case writes and replays in its own folder, so err.txt holds only that case's output.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        apptest::TempFolder folder;
        const std::string file = (folder.path() / "tampered.tavlen-recording").string();
        std::ofstream(file, std::ios::binary)
            << program::recordingFileText(p.start, c.journal, c.iterations);
        const std::string args =
            "--batch --quiet --replay '" + file + "' --dir '" + folder.str() + "'";
        EXPECT_EQ(apptest::runProgram(args, folder), c.status);
        std::string said = c.said;
        // The file's path is known only once the case runs. An expected message that starts with
        // "FILE" has that word swapped for the path.
        if (said.rfind("FILE", 0) == 0) said.replace(0, 4, file);
        EXPECT_EQ(apptest::programLines(readFile(folder.path() / "err.txt")),
                  "tavlen: " + said + "\n");
    }
}

}  // namespace
