// Saved runs through the whole wired program: a run saved after N iterations
// and continued for M more ends bit for bit where the run of N + M ends, and
// every kind of bad file is refused without touching the current run.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "common/reason.h"
#include "controls/widgets.h"
#include "form/world.h"
#include "program/state_hash.h"
#include "savedrun/saved_run.h"
#include "tests/savedrun/saved_run_program.h"
#include "tests/test_folder.h"

namespace {

using savedruntest::Program;

/// The lines of a saved run that start with `prefix`.
std::string linesStarting(const std::string& text, const std::string& prefix) {
    // Walks the text line by line. When the last line has no newline, end is set to the text's
    // size, and the append length is clamped to the text.
    std::string out;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        // compare returns 0 only when the line begins with the prefix. The appended length
        // includes the line's newline.
        if (text.compare(at, prefix.size(), prefix) == 0) out.append(text, at, end - at + 1);
        at = end + 1;
    }
    return out;
}

/// Everything but the first lines (magic, format, checksum) and the clock.
std::string stateOf(const std::string& saved) {
    // Keeps a line when it is past the first three lines and does not start with "clock.". The
    // comparisons that use this therefore ignore the header and every clock entry.
    std::string out;
    std::size_t at = 0;
    int line = 0;
    while (at < saved.size()) {
        std::size_t end = saved.find('\n', at);
        if (end == std::string::npos) end = saved.size();
        if (++line > 3 && saved.compare(at, 6, "clock.") != 0) out.append(saved, at, end - at + 1);
        at = end + 1;
    }
    return out;
}

// One round trip: the scenario button, the bodies text, n iterations before the save and m after
// it.
struct RoundTrip {
    int scenario;
    const char* bodies;
    int n;
    int m;
};

class SavedRunRoundTrip : public ::testing::TestWithParam<RoundTrip> {};

// Three programs. `whole` runs n + m iterations without a save. `first` runs n and saves. `second`
// starts on the saved clock, reads the save and runs m more. Both the table lines and the rest of
// the state must match `whole`.
TEST_P(SavedRunRoundTrip, ContinuedRunEqualsTheRunNeverSaved) {
    const RoundTrip c = GetParam();
    Program whole;
    whole.load();
    whole.start(c.scenario, c.bodies);
    whole.iterate(c.n + c.m);

    Program first;
    first.load();
    first.start(c.scenario, c.bodies);
    first.iterate(c.n);
    const std::string bytes = first.saved();

    savedrun::SavedClock clock;
    // The clock is read first so that `second` can be loaded on it, as loadOnTheClockOf does.
    ASSERT_EQ(savedrun::readSavedRunClock(bytes, clock), std::nullopt);
    Program second;
    second.load(clock.time, clock.ms);
    ASSERT_EQ(savedrun::readSavedRun(*second.world, bytes), std::nullopt);
    // The pictures are not kept.
    EXPECT_EQ(second.world->form.PiZX.canvas.pixels(),
              std::vector<std::uint32_t>(second.world->form.PiZX.canvas.pixels().size(), 0));
    second.iterate(c.m);

    const std::string expected = whole.saved();
    const std::string got = second.saved();
    // Makes sure the run went past five run seconds, so the comparison covers more than the first
    // moments.
    ASSERT_GT(whole.world->run.ElapsedSeconds, 5);
    // Compared whole, without printing megabytes when they differ.
    EXPECT_TRUE(linesStarting(got, "table.") == linesStarting(expected, "table."));
    EXPECT_TRUE(stateOf(got) == stateOf(expected));
}

// For example, {1, "300", 250, 200} saves scenario 1 after 250 iterations and compares both runs
// at 450.
INSTANTIATE_TEST_SUITE_P(Scenarios, SavedRunRoundTrip,
                         ::testing::Values(RoundTrip{1, "300", 250, 200},
                                           RoundTrip{5, "400", 300, 150},
                                           RoundTrip{7, "200", 120, 330}));

// A timer's interval and its remaining time come back from the file. The 999 set before the read
// shows that the interval is overwritten.
TEST(SavedRun, TimersGoOnFromTheirPhase) {
    Program p;
    p.load();
    p.start(1, "60");
    p.iterate(5);
    const std::int64_t left = p.world->form.TimZkrol.remainingMs();
    const std::string bytes = p.saved();
    Program q;
    q.load();
    q.world->form.TimZkrol.setInterval(999);
    ASSERT_EQ(savedrun::readSavedRun(*q.world, bytes), std::nullopt);
    EXPECT_EQ(q.world->form.TimZkrol.intervalMs(), p.world->form.TimZkrol.intervalMs());
    EXPECT_EQ(q.world->form.TimZkrol.remainingMs(), left);
    // Guards against an empty check: the saved remaining time differs from a full interval, so a
    // timer restarted on read would fail the line above.
    EXPECT_NE(left, p.world->form.TimZkrol.intervalMs());
}

// Restoring controls sets their values without calling their onChange handlers, and the handlers
// set on the loaded form stay in place.
TEST(SavedRun, ControlsComeBackWithoutRunningTheirHandlers) {
    Program p;
    p.load();
    p.start(1, "60");
    p.world->form.TXgap.setText("1234");
    p.world->form.ChNom.setValue(1 - p.world->form.ChNom.value());
    p.world->form.Command4.setVisible(false);
    p.world->form.Hippo.setValue(777);
    const std::string bytes = p.saved();

    Program q;
    q.load();
    int handlerRuns = 0;
    q.world->form.Hippo.onChange = [&] { ++handlerRuns; };
    q.world->form.TXgap.onChange = [&] { ++handlerRuns; };
    ASSERT_EQ(savedrun::readSavedRun(*q.world, bytes), std::nullopt);
    EXPECT_EQ(handlerRuns, 0);
    EXPECT_EQ(q.world->form.TXgap.text(), "1234");
    EXPECT_EQ(q.world->form.ChNom.value(), p.world->form.ChNom.value());
    EXPECT_FALSE(q.world->form.Command4.visible());
    EXPECT_EQ(q.world->form.Hippo.value(), p.world->form.Hippo.value());
    EXPECT_EQ(q.world->rng.state(), p.world->rng.state());
    // The handlers of the loaded program are still its own.
    q.world->form.Hippo.setValue(5);
    // After the read, a change runs the handler once, so the read left the form's handlers as they
    // were.
    EXPECT_EQ(handlerRuns, 1);
}

/// A line's ends and the place they give it.
struct Ends {
    double x1, y1, x2, y2;
    controls::Place place;
    explicit Ends(const controls::Line& l)
        : x1(l.x1()), y1(l.y1()), x2(l.x2()), y2(l.y2()), place(l.place()) {}
    bool operator==(const Ends& o) const {
        return x1 == o.x1 && y1 == o.y1 && x2 == o.x2 && y2 == o.y2 && place.left == o.place.left &&
               place.top == o.place.top && place.width == o.place.width &&
               place.height == o.place.height;
    }
};

/// Loads the window of `p` on the clock that `bytes` were saved at, so that
/// the run clock's values come back as saved.
void loadOnTheClockOf(Program& p, const std::string& bytes) {
    // A failing ASSERT here returns from this helper only.
    savedrun::SavedClock clock;
    ASSERT_EQ(savedrun::readSavedRunClock(bytes, clock), std::nullopt);
    p.load(clock.time, clock.ms);
}

// The launch pad moves LineAngle and LineZth while the run goes on; a save must bring those ends
// back exactly.
TEST(SavedRun, LinesComeBackWithTheEndsTheLaunchPadGaveThem) {
    Program p;
    p.load();
    p.start(3, "30");
    p.world->form.ScrAngle.setValue(1000);
    p.world->form.ScrVert.setValue(900);
    p.iterate(60);
    form::Form& f = p.world->form;
    // The pad turned the needle and moved the thrust line's first end.
    ASSERT_NEAR(f.LineAngle.x2(), 480 + 400 * std::cos(1.0), 1e-9);
    ASSERT_EQ(f.LineZth.y1(), 1000);
    const std::string bytes = p.saved();

    Program q;
    loadOnTheClockOf(q, bytes);
    // A fresh window's lines differ from the saved ones, so the equality after the read shows the
    // file put them back.
    ASSERT_FALSE(Ends(q.world->form.LineAngle) == Ends(f.LineAngle));
    ASSERT_FALSE(Ends(q.world->form.LineZth) == Ends(f.LineZth));
    ASSERT_EQ(savedrun::readSavedRun(*q.world, bytes), std::nullopt);
    EXPECT_TRUE(Ends(q.world->form.LineAngle) == Ends(f.LineAngle));
    EXPECT_TRUE(Ends(q.world->form.LineZth) == Ends(f.LineZth));
    EXPECT_EQ(program::stateHash(*q.world), program::stateHash(*p.world));
    // What it loaded it writes again, line for line.
    EXPECT_TRUE(stateOf(q.saved()) == stateOf(bytes));
}

// ------------------------------------------------------------ refusals

std::uint64_t fnv(const std::string& s) {
    // 64-bit FNV-1a, with its standard offset basis and prime. resealed uses this sum, so the
    // reader must accept it for the content checks to be reached.
    std::uint64_t h = 14695981039346656037ull;
    for (char c : s) {
        h ^= static_cast<unsigned char>(c);
        h *= 1099511628211ull;
    }
    return h;
}

/// A file of `format` around `body` whose checksum fits:
/// only the reader's own checks can catch it.
std::string resealed(const std::string& body, int format = savedrun::kSavedRunFormat) {
    // 16 hex digits plus the terminating null.
    char sum[17];
    // Zero-padded lowercase hex of the body's sum.
    std::snprintf(sum, sizeof sum, "%016llx", static_cast<unsigned long long>(fnv(body)));
    // Header of three lines (magic, format, checksum) followed by the body; the sum covers the
    // body only.
    return std::string(savedrun::kSavedRunMagic) + "\nformat " + std::to_string(format) +
           "\nchecksum " + sum + "\n" + body;
}

std::string bodyOf(const std::string& saved) {
    // Skips the three header lines.
    std::size_t at = 0;
    for (int i = 0; i < 3; ++i)
        at = saved.find('\n', at) + 1;
    return saved.substr(at);
}

// Matching "\n" + name + " " finds the whole entry at the start of a line, not a longer name that
// begins with it. The entry must not be the body's first line.
std::string replaceLine(std::string body, const std::string& name, const std::string& line) {
    const std::size_t at = body.find("\n" + name + " ");
    const std::size_t end = body.find('\n', at + 1);
    // Replaces from just after the newline up to the next newline, leaving both newlines in place.
    return body.replace(at + 1, end - at - 1, line);
}

// A broken file: its label, how it is made from a good save, and a text the reader's refusal must
// contain.
struct BadFile {
    const char* what;
    std::string (*make)(const std::string& good);
    const char* message;
};

// The first cases break the header or the checksum. The rest are resealed, so only the reader's
// checks on the content can refuse them.
const BadFile kBadFiles[] = {
    {"empty", [](const std::string&) { return std::string(); }, "not a saved run"},
    {"foreign", [](const std::string&) { return std::string("row,name,dead\n1,Sol,0\n"); },
     "not a saved run"},
    {"truncated", [](const std::string& g) { return g.substr(0, g.size() / 2); },
     "checksum does not match"},
    {"last byte lost", [](const std::string& g) { return g.substr(0, g.size() - 1); },
     "checksum does not match"},
    {"one byte changed",
     [](const std::string& g) {
         std::string s = g;
         // Flips the low bit of the byte a third of the way in; the checksum no longer matches.
         s[s.size() / 3] ^= 0x01;
         return s;
     },
     "checksum does not match"},
    {"newer version",
     [](const std::string& g) {
         std::string s = g;
         const std::string now = "format " + std::to_string(savedrun::kSavedRunFormat);
         // One format above the reader's own.
         s.replace(s.find(now), now.size(),
                   "format " + std::to_string(savedrun::kSavedRunFormat + 1));
         return s;
     },
     "newer version"},
    {"no checksum",
     [](const std::string& g) {
         std::string s = g;
         // Renames the key to the same length, so nothing else moves.
         s.replace(s.find("checksum "), 9, "chucksum ");
         return s;
     },
     "no checksum"},
    {"no end line",
     [](const std::string& g) {
         std::string b = bodyOf(g);
         // Drops the body's last four bytes, which takes the end line with them.
         return resealed(b.substr(0, b.size() - 4));
     },
     "incomplete"},
    {"value not a number",
     [](const std::string& g) {
         return resealed(replaceLine(bodyOf(g), "run.Iteration", "run.Iteration 12x"));
     },
     "run.Iteration"},
    {"row out of the table",
     [](const std::string& g) {
         // A top row far beyond the table.
         return resealed(replaceLine(bodyOf(g), "run.TopIndex", "run.TopIndex 12000"));
     },
     "run.TopIndex"},
    {"value out of its type",
     [](const std::string& g) {
         // A number the field's type cannot hold.
         return resealed(replaceLine(bodyOf(g), "run.Focus", "run.Focus 70000"));
     },
     "run.Focus"},
    {"array too long",
     [](const std::string& g) {
         // A run of 9999 plus two more values is too long, and the next case's run of 9999 alone
         // is too short. Both lengths must differ from the column's.
         return resealed(replaceLine(bodyOf(g), "table.Dead", "table.Dead *9999 1 1"));
     },
     "table.Dead"},
    {"array too short",
     [](const std::string& g) {
         return resealed(replaceLine(bodyOf(g), "table.Mass", "table.Mass *9999"));
     },
     "table.Mass"},
    {"run of zeros past the end",
     [](const std::string& g) {
         // A count of 2^64 − 1, the largest unsigned 64-bit value. Anything added to it overflows.
         return resealed(replaceLine(bodyOf(g), "table.PosX", "table.PosX *18446744073709551615"));
     },
     "table.PosX"},
    {"pen out of reach",
     [](const std::string& g) {
         // The IEEE-754 bits of +infinity for a pen position.
         return resealed(replaceLine(bodyOf(g), "canvas.PiZX.currentX",
                                     "canvas.PiZX.currentX 7ff0000000000000"));
     },
     "out of reach"},
    {"line end out of reach",
     [](const std::string& g) {
         // The bits of −infinity.
         return resealed(replaceLine(bodyOf(g), "control.LineAngle.y2",
                                     "control.LineAngle.y2 fff0000000000000"));
     },
     "a line's end is out of reach"},
    {"line end at the edge of reach",
     [](const std::string& g) {
         // Exactly 10^9 is refused, so the allowed range stops short of it.
         return resealed(replaceLine(bodyOf(g), "control.LineAngle.x1",
                                     "control.LineAngle.x1 41cdcd6500000000"));  // 10^9
     },
     "a line's end is out of reach"},
    {"line end not a number",
     [](const std::string& g) {
         // A NaN bit pattern; it is refused with the same message as the infinities.
         return resealed(
             replaceLine(bodyOf(g), "control.LineZth.x1", "control.LineZth.x1 7ff8000000000000"));
     },
     "a line's end is out of reach"},
    // Format 2 had no line's ends: a file of that format that names them was
    // not written by any version.
    {"line end in a file of format 2",
     [](const std::string& g) {
         // Removes seven of the eight line-end entries and seals the result as format 2. The one
         // left, LineAngle.x1, must be reported as unknown in that format.
         std::string b = bodyOf(g);
         for (const char* end : {"LineAngle.y1", "LineAngle.x2", "LineAngle.y2", "LineZth.x1",
                                 "LineZth.y1", "LineZth.x2", "LineZth.y2"}) {
             const std::size_t at = b.find("\ncontrol." + std::string(end) + " ");
             // Erases from after the newline through the line's own newline.
             b.erase(at + 1, b.find('\n', at + 1) - at);
         }
         return resealed(b, 2);
     },
     "the entry control.LineAngle.x1 is unknown"},
    {"missing entry",
     [](const std::string& g) { return resealed(replaceLine(bodyOf(g), "rng", "rnd 5")); }, "rng"},
    {"twice the same entry",
     [](const std::string& g) {
         std::string b = bodyOf(g);
         // Adds a second "rng" entry at the front.
         return resealed("rng 5\n" + b);
     },
     "twice"},
    {"unknown entry",
     [](const std::string& g) { return resealed("control.Nothing.text \"x\n" + bodyOf(g)); },
     "unknown"},
    {"broken text",
     [](const std::string& g) {
         // A quoted text with "%4" and no closing quote.
         return resealed(replaceLine(bodyOf(g), "table.BodyName", "table.BodyName \"So%4"));
     },
     "table.BodyName"},
};

// Each bad file is read into another run, q. Every read must be refused with its message, and
// afterwards q must save exactly as before.
TEST(SavedRun, EveryBadFileIsRefusedAndTheRunGoesOnUntouched) {
    Program p;
    p.load();
    p.start(1, "60");
    p.iterate(40);
    const std::string good = p.saved();

    Program q;
    q.load();
    q.start(3, "80");
    q.iterate(25);
    const std::string before = q.saved();
    for (const BadFile& bad : kBadFiles) {
        const auto refused = savedrun::readSavedRun(*q.world, bad.make(good));
        ASSERT_TRUE(refused.has_value()) << bad.what;
        EXPECT_NE(refused->find(bad.message), std::string::npos) << bad.what << ": " << *refused;
        EXPECT_TRUE(q.saved() == before) << bad.what;
    }
    // And the run it left alone still runs.
    q.iterate(1);
    // run.Iteration runs one ahead of the passes made: 25 + 1 passes give 27, as 10 passes give 11
    // in the file test below.
    EXPECT_EQ(q.world->run.Iteration, 27);
}

TEST(SavedRun, ArbitraryBytesNeverCrashTheReader) {
    Program p;
    p.load();
    p.start(1, "60");
    p.iterate(3);
    const std::string body = bodyOf(p.saved());
    // A 32-bit linear congruential generator, so the same edits happen on every run. Dropping the
    // low 8 bits leaves the better-mixed high bits.
    std::uint32_t state = 12345;
    auto next = [&state] {
        state = state * 1664525u + 1013904223u;
        return state >> 8;
    };
    Program q;
    q.load();
    for (int round = 0; round < 60; ++round) {
        std::string b = body;
        // Round r makes 1 + r % 5 edits. Each edit replaces one byte, erases up to 39 bytes, or
        // inserts up to 7 copies of one byte.
        for (int k = 0; k < 1 + round % 5; ++k) {
            const std::size_t at = next() % b.size();
            switch (next() % 3) {
                case 0:
                    b[at] = static_cast<char>(next());
                    break;
                case 1:
                    b.erase(at, next() % 40);
                    break;
                default:
                    b.insert(at, std::string(next() % 8, static_cast<char>(next())));
                    break;
            }
        }
        // Sealed again, so that the reader's checks behind the checksum meet the bytes.
        (void)savedrun::readSavedRun(*q.world, resealed(b));
    }
    // The test passes by getting here: what the reader returns is not checked.
    SUCCEED();
}

// saveRunFile writes the same bytes as writeSavedRun for the same millisecond and leaves no ".tmp"
// file behind. loadRunFile reads the file back. A missing file, a folder and a missing target
// folder are each refused.
TEST(SavedRun, FileIsWrittenWholeAndReadBack) {
    Program p;
    p.load();
    p.start(2, "50");
    p.iterate(10);
    const std::string path = (p.dir / "run.tavlen").string();
    ASSERT_EQ(savedrun::saveRunFile(*p.world, path, static_cast<int>(p.scheduler.nowMs() % 1000)),
              std::nullopt);
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
    EXPECT_TRUE(testsupport::readFile(path) == p.saved());
    Program q;
    q.load();
    ASSERT_EQ(savedrun::loadRunFile(*q.world, path), std::nullopt);
    // Ten passes after start give 11.
    EXPECT_EQ(q.world->run.Iteration, 11);
    EXPECT_EQ(savedrun::loadRunFile(*q.world, (p.dir / "none.tavlen").string()),
              common::Reason("it does not exist"));
    EXPECT_EQ(savedrun::loadRunFile(*q.world, p.dir.string()), common::Reason("it is a folder"));
    EXPECT_NE(savedrun::saveRunFile(*p.world, (p.dir / "no-such-folder" / "r.tavlen").string()),
              std::nullopt);
}

}  // namespace
