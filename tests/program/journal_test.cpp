// What the journal costs: a keystroke the change it makes to its box, a tick a
// few bytes, a check of the table once a second of the session; where the
// checks fall; and the input path records what it performs.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "program/input_path.h"
#include "program/recorder.h"
#include "program/script.h"
#include "program/script_text.h"
#include "tests/wired_world.h"

namespace {

TEST(JournalEdit, AnEditMakesTheNewTextOfTheOldAndCutsNoCharacter) {
    const struct {
        const char* before;
        const char* after;
        long long keep, drop;
        const char* text;
    } cases[] = {
        {"", "abc", 0, 0, "abc"},
        {"abc", "abXc", 2, 0, "X"},
        {"abc", "ac", 1, 1, ""},
        {"aaa", "aaaa", 3, 0, "a"},
        {"12345", "", 0, 5, ""},
        {"same", "same", 4, 0, ""},
        // "é" and "è" share their first byte: the cut goes before the character.
        {"h\xc3\xa9llo", "h\xc3\xa8llo", 1, 2, "\xc3\xa8"},
        {"\xc3\xa9", "\xc3\xa9\xc3\xa9", 2, 0, "\xc3\xa9"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.before) + " -> " + c.after);
        const program::ScriptAction e = program::editBetween(c.before, c.after);
        EXPECT_EQ(e.verb, program::ScriptVerb::Edit);
        EXPECT_EQ(e.keep, c.keep);
        EXPECT_EQ(e.drop, c.drop);
        EXPECT_EQ(e.text, c.text);
        EXPECT_EQ(program::editedText(c.before, e), c.after);
    }
}

TEST(JournalClock, SecondsAndTimesGoBothWaysOverMonthsYearsAndLeapDays) {
    const controls::DateTime cases[] = {{2026, 12, 31, 23, 59, 59}, {2027, 1, 1, 0, 0, 0},
                                        {2024, 2, 29, 12, 30, 1},   {2024, 3, 1, 0, 0, 0},
                                        {2000, 2, 29, 1, 2, 3},     {1900, 3, 1, 0, 0, 0},
                                        {1970, 1, 1, 0, 0, 0},      {9999, 12, 31, 23, 59, 59}};
    for (const controls::DateTime& t : cases) {
        const std::string text = program::clockLineText(t);
        SCOPED_TRACE(text);
        EXPECT_EQ(program::clockLineText(program::timeOfSeconds(program::secondsOf(t))), text);
    }
    EXPECT_EQ(
        program::secondsOf({2024, 3, 1, 0, 0, 0}) - program::secondsOf({2024, 2, 28, 0, 0, 0}),
        2 * 86400);
    EXPECT_EQ(
        program::secondsOf({2023, 3, 1, 0, 0, 0}) - program::secondsOf({2023, 2, 28, 0, 0, 0}),
        86400);
    EXPECT_EQ(program::clockLineText(
                  program::timeOfSeconds(program::secondsOf({2026, 12, 31, 23, 59, 59}) + 1)),
              "2027-01-01 00:00:00");
}

/// The iterations at which a journal of `n` iterations holds its checks: the
/// session's clock (when there is one) starts at `startMs` and moves `msEach`
/// with each iteration, and a line is written after each iteration of
/// `linesAfter`, a timer's tick before it when `tickFirst`.
std::vector<long long> checksAt(bool clock, std::int64_t startMs, std::int64_t msEach, long long n,
                                const std::vector<long long>& linesAfter, bool tickFirst) {
    testsupport::WiredWorld w("checks");
    w.world->form.Cdp[1].press();
    program::Recorder recorder(*w.world);
    std::int64_t ms = startMs;
    if (clock) recorder.setSessionClock([&ms] { return ms; });
    recorder.startHere();
    for (long long i = 1; i <= n; ++i) {
        ms += msEach;
        recorder.iterationBegins();
        recorder.iterationEnded();
        for (long long at : linesAfter)
            if (at == i) {
                if (tickFirst) recorder.tick(w.world->form.Tr);
                recorder.read("status", "a line");
            }
    }
    std::vector<long long> at;
    const std::string text = recorder.recordingText();
    for (std::size_t p = text.find(" check "); p != std::string::npos;
         p = text.find(" check ", p + 1))
        at.push_back(std::stoll(text.substr(text.rfind('\n', p) + 1)));
    return at;
}

TEST(JournalChecks, ComeAfterAHundredIterationsAndASecondOrWhenAnythingHappened) {
    using Ats = std::vector<long long>;
    const struct {
        const char* what;
        bool clock;
        std::int64_t startMs, msEach;
        long long n;
        Ats linesAfter, checks;
        bool tickFirst = false;
    } cases[] = {
        // A second of the session comes last; the clock's start is no check.
        {"fast run", true, 5000, 1, 3500, {}, {1000, 2000, 3000}},
        {"a second and a hundred together", true, 0, 10, 350, {}, {100, 200, 300}},
        {"slow run", true, 0, 50, 350, {}, {100, 200, 300}},
        // 9 ms an iteration: a second after a check at 1008 ms comes at 2016.
        {"neither multiple", true, 0, 9, 350, {}, {112, 224, 336}},
        {"lines change nothing with a clock", true, 0, 1, 1500, {30, 400}, {1000}},
        // Without a clock: a hundred iterations once something happened,
        // ten thousand at the latest.
        {"idle, no clock", false, 0, 0, 25000, {}, {10000, 20000}},
        {"lines, no clock", false, 0, 0, 16000, {30, 5000}, {100, 5001, 15001}},
        {"a line before the hundredth, no clock", false, 0, 0, 250, {99}, {100}},
        {"a line after the hundredth, no clock", false, 0, 0, 250, {100}, {101}},
        // A ticks line ended by the line after it: two lines.
        {"a tick and a line, no clock", false, 0, 0, 250, {30}, {100}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(checksAt(c.clock, c.startMs, c.msEach, c.n, c.linesAfter, c.tickFirst), c.checks);
    }
}

class Journal : public ::testing::Test {
  protected:
    Journal() : w("journal") {
        recorder.setSessionClock([this] { return w.scheduler.nowMs(); });
        w.scheduler.tick = [this](controls::Timer& t) { input.tick(t); };
        w.world->form.Cdp[1].press();
        recorder.startHere();
    }
    program::ScriptAction typed(const std::string& box, const std::string& text) {
        program::ScriptAction a;
        a.verb = program::ScriptVerb::Type;
        a.control = box;
        a.text = text;
        a.hasText = true;
        return a;
    }
    testsupport::WiredWorld w;
    program::Recorder recorder{*w.world};
    program::InputPath input{*w.world, &recorder};
};

TEST_F(Journal, AKeystrokeCostsAFewBytesWhateverTheBoxHolds) {
    const std::string paste(5000, '7');
    const std::size_t before = recorder.journalBytes();
    input.perform(typed("TXmo", paste));
    EXPECT_LT(recorder.journalBytes() - before, paste.size() + 40);
    EXPECT_EQ(w.world->form.TXmo.text(), paste);
    const std::size_t pasted = recorder.journalBytes();
    input.perform(typed("TXmo", paste + "8"));
    EXPECT_LT(recorder.journalBytes() - pasted, 30u);
    // A key at the front of the box, and one in its middle.
    input.perform(typed("TXmo", "8" + paste + "8"));
    input.perform(typed("TXmo", "8" + paste.substr(0, 2500) + "9" + paste.substr(2500) + "8"));
    EXPECT_LT(recorder.journalBytes() - pasted, 90u);
    EXPECT_EQ(w.world->form.TXmo.text(),
              "8" + paste.substr(0, 2500) + "9" + paste.substr(2500) + "8");
}

TEST_F(Journal, TicksCostAFewBytesAndChecksComeOnceASecond) {
    const std::size_t before = recorder.journalBytes();
    // Ten minutes of the session at a thousand iterations a second.
    int ticks = 0;
    w.scheduler.tick = [&](controls::Timer& t) {
        ++ticks;
        input.tick(t);
    };
    for (int ms = 0; ms < 600000; ++ms) {
        recorder.iterationBegins();
        recorder.iterationEnded();
        w.scheduler.advance(1);
    }
    ASSERT_GT(ticks, 6000);
    const std::string text = recorder.recordingText();
    std::size_t checks = 0;
    for (std::size_t at = text.find(" check "); at != std::string::npos;
         at = text.find(" check ", at + 1))
        ++checks;
    EXPECT_GE(checks, 590u);
    EXPECT_LE(checks, 600u);
    const double perTick =
        double(recorder.journalBytes() - before - checks * 36) / static_cast<double>(ticks);
    EXPECT_LT(perTick, 12.0) << ticks << " ticks";
}

TEST_F(Journal, AClockReadAtATickCostsALetterUnlessTheClockWentBack) {
    const controls::DateTime t{2026, 3, 4, 10, 20, 30};
    const long long s = program::secondsOf(t);
    recorder.read("clock", program::clockLineText(t));
    const struct {
        long long seconds;
        const char* kept;  ///< what the tick's entry ends with; empty: a read line of its own
    } reads[] = {{s, "c"}, {s + 2, "c2"}, {s + 2, "c"}, {s + 1, ""}, {s + 1, "c"}};
    std::size_t readLines = 1;
    for (const auto& r : reads) {
        SCOPED_TRACE(r.seconds - s);
        recorder.tick(w.world->form.Tr);
        recorder.read("clock", program::clockLineText(program::timeOfSeconds(r.seconds)));
        const std::string text = recorder.recordingText();
        std::size_t lines = 0;
        for (std::size_t p = text.find(" read clock="); p != std::string::npos;
             p = text.find(" read clock=", p + 1))
            ++lines;
        if (*r.kept == 0) ++readLines;
        EXPECT_EQ(lines, readLines);
        if (*r.kept != 0) {
            const std::size_t end = text.rfind(" ticks ");
            const std::string ticks = text.substr(end, text.find('\n', end) - end);
            EXPECT_EQ(ticks.substr(ticks.size() - std::string(r.kept).size()), r.kept) << ticks;
        }
    }
}

TEST_F(Journal, TheInputPathRecordsThenPerforms) {
    input.perform(typed("TXmo", "3"));
    EXPECT_EQ(w.world->form.TXmo.text(), "3");
    EXPECT_NE(recorder.recordingText().find(" edit TXmo="), std::string::npos);
    // Without a recorder the same action is performed and kept nowhere.
    program::InputPath unrecorded(*w.world);
    const std::size_t kept = recorder.journalBytes();
    unrecorded.perform(typed("TXmo", "4"));
    EXPECT_EQ(w.world->form.TXmo.text(), "4");
    EXPECT_EQ(recorder.journalBytes(), kept);
}

}  // namespace
