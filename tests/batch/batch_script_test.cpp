// Batch scripts: reading them (every kind of error names its file and line),
// performing their actions between iterations, and whole scripted runs of
// the built program, which give the same table every time.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "batch/batch_dump.h"
#include "batch/control_dump.h"
#include "controls/clock.h"
#include "controls/desktop.h"
#include "controls/timer.h"
#include "form/world.h"
#include "program/script.h"
#include "program/wiring.h"
#include "scenario/window_load.h"
#include "sim/main_loop.h"
#include "tests/qt_test_support.h"
#include "tests/run_program.h"

namespace {

using testsupport::readFile;

// Writes the text as bytes, with no line end translation, replacing any earlier content.
void writeFile(const std::filesystem::path& p, const std::string& text) {
    std::ofstream(p, std::ios::binary) << text;
}

using apptest::runProgram;

/// A World wired as the program wires it, loaded, with its timers on a
/// virtual scheduler; `threads` share the gravity pass.
struct ScriptedWorld {
    // Sets the clock, builds the World in its own temporary folder, wires it, makes the main loop
    // with `threads`, runs the window load, and then attaches every form timer to the virtual
    // scheduler.
    explicit ScriptedWorld(int threads) {
        // A fixed date and time, so anything that reads the clock gets the same value on every
        // run.
        clock.set({2024, 5, 17, 13, 45, 30});
        world = std::make_unique<form::World>(dir.str(), clock, desktop);
        program::wireAll(*world);
        loop = std::make_unique<sim::MainLoop>(*world, threads);
        scenario::windowLoad(*world);
        for (controls::Timer* t : world->form.timers())
            scheduler.attach(*t);
    }
    // Types the text and then leaves the box, as a user would, so the box's leave handler sees the
    // new text.
    void set(controls::TextBox& box, const std::string& text) {
        box.type(text);
        box.leave();
    }
    /// Presses scenario k and runs the script over `iterations` iterations.
    void run(int k, const std::string& script, long long iterations, long long ms) {
        // As batch mode runs a script: planned, each line read again when it runs.
        program::ScriptPlan plan =
            program::planScript(script, "test.script", iterations, world->form);
        ASSERT_EQ(plan.error, "");
        // Presses the scenario button k of the form's Cdp array.
        world->form.Cdp[std::size_t(k)].press();
        program::ScriptRunner runner(*world, std::move(plan));
        // Runs `iterations` iterations on the loop, with `ms` of virtual time each, and the runner
        // performs the script's actions between them.
        program::runScripted(*loop, scheduler, runner, iterations, ms);
    }
    // The table as CSV, which the tests compare between runs.
    std::string table() const { return batch::tableCsv(world->table, world->run.TopIndex); }

    apptest::TempFolder dir;
    controls::FakeClock clock;
    controls::FakeDesktop desktop;
    controls::VirtualScheduler scheduler;
    std::unique_ptr<form::World> world;
    std::unique_ptr<sim::MainLoop> loop;
};

// Reads scripts against a Form of its own, so control names resolve without a loaded World.
class ScriptRead : public ::testing::Test {
  protected:
    // By default 100 iterations, so any AT from 0 to 100 is accepted.
    program::ScriptRead read(const std::string& text, long long iterations = 100) {
        return program::readScript(text, "run.script", iterations, form);
    }
    form::Form form;
};

TEST_F(ScriptRead, EachKindOfErrorNamesFileAndLine) {
    const std::pair<const char*, const char*> cases[] = {
        {"0 click", "run.script:1: too few fields: AT VERB CONTROL[=TEXT]"},
        {"0 click Command11 now",
         "run.script:1: too many fields before \"=\": AT VERB CONTROL[=TEXT]"},
        {"1.5 click Command11", "run.script:1: AT must be a whole number, not 1.5"},
        {"x click Command11", "run.script:1: AT must be a whole number, not x"},
        {"-1 click Command11", "run.script:1: AT -1 is negative"},
        {"101 click Command11", "run.script:1: AT 101 is above --iterations 100"},
        {"99999999999999999999 click Command11",
         "run.script:1: AT 99999999999999999999 is above --iterations 100"},
        {"0 press Command11", "run.script:1: unknown verb press"},
        {"0 click Command99", "run.script:1: unknown control Command99"},
        {"0 click OpExIm(3)", "run.script:1: unknown control OpExIm(3)"},
        {"0 scroll TXmo=3", "run.script:1: TXmo does not take scroll"},
        {"0 click FraMoon", "run.script:1: FraMoon does not take click"},
        {"0 dblclick Command11", "run.script:1: Command11 does not take dblclick"},
        {"0 set Command11=1", "run.script:1: Command11 does not take set"},
        {"0 scroll Hcelest=2.5", "run.script:1: scroll value 2.5 is not a whole number"},
        {"0 scroll Hcelest=", "run.script:1: scroll value  is not a whole number"},
        {"0 scroll Hcelest=0", "run.script:1: scroll value 0 is outside Hcelest's range 1..9999"},
        {"0 scroll Hcelest=10000",
         "run.script:1: scroll value 10000 is outside Hcelest's range 1..9999"},
        {"0 set TXmo", "run.script:1: set needs TXmo=TEXT"},
        {"0 click Command11=1", "run.script:1: click takes no \"=TEXT\""},
        {"0 set ChGlob=yes", "run.script:1: the check box ChGlob takes 0 or 1, not yes"},
        {"0 set ChGlob", "run.script:1: set needs ChGlob=TEXT"},
        {"0 click ChGlob=1", "run.script:1: click takes no \"=TEXT\""},
        {"0 key F5", "run.script:1: unknown key F5; the keys are Space, N, Right, F1, Escape, F12"},
        {"0 key Ctrl+S",
         "run.script:1: key Ctrl+S opens the window's save dialog; --save-state FILE saves the "
         "run at its end"},
        {"0 key ctrl+o",
         "run.script:1: key Ctrl+O opens the window's open dialog; --load-state FILE continues a "
         "saved run"},
        {"0 key CTRL+Q",
         "run.script:1: key Ctrl+Q closes the window; --iterations N says when the run ends"},
        {"0 key Ctrl+Shift+S",
         "run.script:1: key Ctrl+Shift+S saves the window's recording; a batch run is none"},
        {"0 type TXmo", "run.script:1: type needs TXmo=TEXT"},
        {"0 type TXmo=a\\q", "run.script:1: a backslash in the text starts no escape"},
        {"0 type Command11=1", "run.script:1: Command11 does not take type"},
        {"0 leave TXmo=1", "run.script:1: leave takes no \"=TEXT\""},
        {"0 point PicMoon=1", "run.script:1: point takes X,Y in twips, not 1"},
        {"0 dblpoint PicMoon=1,nan", "run.script:1: dblpoint takes X,Y in twips, not 1,nan"},
        {"0 point Command11=1,2", "run.script:1: Command11 is no view"},
        // A script's click lands on its picture; 24000 x 13500 twips is the window.
        {"0 point Form=999999,999999",
         "run.script:1: point Form=999999,999999 lies outside Form: X runs from 0 to below 24000 "
         "and Y from 0 to below 13500 twips"},
        {"0 dblpoint Form=-1,5",
         "run.script:1: dblpoint Form=-1,5 lies outside Form: X runs from 0 to below 24000 and "
         "Y from 0 to below 13500 twips"},
        {"0 point Form=24000,0",
         "run.script:1: point Form=24000,0 lies outside Form: X runs from 0 to below 24000 and "
         "Y from 0 to below 13500 twips"},
        {"0 point Form=0,13500",
         "run.script:1: point Form=0,13500 lies outside Form: X runs from 0 to below 24000 and "
         "Y from 0 to below 13500 twips"},
        {"0 wheel PicMoon=2,big",
         "run.script:1: wheel takes NOTCHES or NOTCHES,large with NOTCHES from -1000 to 1000, "
         "not 2,big"},
        {"0 tick TimNone", "run.script:1: unknown timer TimNone"},
        // Only a recording's journal says what the program read.
        {"0 read clock=2026-01-01 00:00:00", "run.script:1: unknown verb read"},
        {"0 end state=0000000000000000", "run.script:1: unknown verb end"},
    };
    // A refused script must give no actions at all.
    for (const auto& [text, error] : cases) {
        const program::ScriptRead r = read(text);
        EXPECT_EQ(r.error, error) << text;
        EXPECT_TRUE(r.actions.empty()) << text;
    }
}

TEST_F(ScriptRead, AScriptsClickMayLandOnEveryEdgeOfItsPicture) {
    // The window is 24000 x 13500 twips: 0 is on it, 24000 and 13500 are not.
    for (const char* place :
         {"0,0", "23999,0", "0,13499", "23999.9,13499.9", "0,7000", "12000,0"}) {
        for (const char* verb : {"point", "dblpoint"}) {
            const std::string line = std::string("0 ") + verb + " Form=" + place;
            const program::ScriptRead r = read(line);
            EXPECT_EQ(r.error, "") << line;
            EXPECT_EQ(r.actions.size(), 1u) << line;
        }
    }
    // Negative places, even fractional ones, lie outside the picture.
    for (const char* place : {"5,-1", "-0.5,0", "0,-0.5"})
        EXPECT_NE(read(std::string("0 point Form=") + place).error.find("lies outside Form"),
                  std::string::npos)
            << place;
}

TEST_F(ScriptRead, EveryJournalLineReadsBackAsItWasWritten) {
    // A raw string, so the escapes \\, \t, \s, \r and \n stay in the text exactly as a journal
    // writes them.
    const std::string lines = R"(0 type TXmo=  a\\b\tc\s\s
0 leave TXmo
2 tick TimZkrol
2 point Form=0.1,-3e+20
2 dblpoint PicMoon=1207.5,7.5
3 wheel PiZX=-2,large
3 scroll Hcelest=12000
3 key Ctrl+S
3 read status=Run saved: /tmp/a\\b.tavlen
3 read file=1,2\r\n
3 read file
4 read clock=2026-12-16 15:50:01
4 read folder=/home/a b/.local/share/tavlen
4 edit TXmo=1,2,x\s
4 ticks 7250=3.0.0c,4.1.40c2
5 check state=0123456789abcdef
5 end state=fedcba9876543210
)";
    // Read as a journal, which accepts the read, edit, ticks, check and end lines that a plain
    // script refuses.
    const program::ScriptRead r =
        program::readScript(lines, "run.rec", 5, form, program::ScriptKind::Journal);
    ASSERT_EQ(r.error, "");
    std::string again;
    for (const program::ScriptAction& a : r.actions)
        again += program::scriptLine(a) + "\n";
    // Writing each action back out gives the same text, byte for byte.
    EXPECT_EQ(again, lines);
    EXPECT_EQ(r.actions[0].text, "  a\\b\tc  ");
    EXPECT_EQ(r.actions[9].text, "1,2\r\n");
    EXPECT_FALSE(r.actions[10].hasText);
    EXPECT_EQ(r.actions[6].scrollValue, 12000) << "a journal's bar may have been widened";
    // An edit keeps "9" of "912", drops "12", puts "x " in their place.
    EXPECT_EQ(program::editedText("912", r.actions[13]), "9x ");
    // The ticks line read into parts: a session time of 7250 ms and two ticks, the second on timer
    // 4, each with its clock reading.
    ASSERT_EQ(r.actions[14].ticks.size(), 2u);
    EXPECT_EQ(r.actions[14].sessionMs, 7250);
    EXPECT_EQ(r.actions[14].ticks[1].timer, 4);
    EXPECT_TRUE(r.actions[14].ticks[0].readsClock);
    EXPECT_EQ(r.actions[14].ticks[0].clockSeconds, 0);
    EXPECT_EQ(r.actions[14].ticks[1].clockSeconds, 2);
    EXPECT_EQ(program::lastAtOf(r.actions[14]), 5);
    // A journal keeps the order things happened in.
    EXPECT_EQ(program::readScript("3 key F1\n2 key F1\n", "run.rec", 5, form,
                                  program::ScriptKind::Journal)
                  .error,
              "run.rec:2: AT 2 comes after AT 3");
}

TEST_F(ScriptRead, KeysInAnyCaseAreTheWindowsShortcuts) {
    // Key names are matched in any case, but the action keeps the window's spelling of the name.
    const std::pair<const char*, const char*> cases[] = {
        {"space", "Space"}, {"SPACE", "Space"}, {"n", "N"},     {"rIGHT", "Right"},
        {"f1", "F1"},       {"F12", "F12"},     {"f12", "F12"},
    };
    for (const auto& [typed, name] : cases) {
        const program::ScriptRead r = read(std::string("0 key ") + typed);
        ASSERT_EQ(r.error, "") << typed;
        ASSERT_EQ(r.actions.size(), 1u);
        EXPECT_EQ(r.actions[0].control, name) << typed;
    }
}

TEST_F(ScriptRead, TheVerbsListedForEachControlAreTheOnesItTakes) {
    // --list-controls and the reader must agree: every verb a line names reads,
    // every other verb is refused as one the control does not take.
    std::istringstream list(batch::controlList(form));
    std::string line;
    std::getline(list, line);  // the header
    int lines = 0;
    const std::pair<std::string, std::string> verbs[] = {
        {"set", "=1"}, {"click", ""},     {"dblclick", ""},     {"scroll", "=1"}, {"type", "=1"},
        {"leave", ""}, {"point", "=1,2"}, {"dblpoint", "=1,2"}, {"wheel", "=1"},  {"tick", ""}};
    while (std::getline(list, line)) {
        ++lines;
        const std::string name = line.substr(0, line.find(' '));
        // A space is added at each side, so " verb " only matches whole words. Example: "click" is
        // not found inside "dblclick".
        std::string listed(1, ' ');
        listed.append(line, 26, 35);
        listed += ' ';
        for (const auto& [verb, text] : verbs) {
            const bool named = listed.find(" " + verb + " ") != std::string::npos;
            // Each verb gets a value of the form it needs: "=1", "=1,2" for point and dblpoint, or
            // nothing for click.
            const program::ScriptRead r = read("0 " + verb + " " + name + text);
            const bool refused = !r.error.empty();
            // A verb must be refused exactly when the list does not name it.
            EXPECT_NE(refused, named) << line << ": " << verb << ": " << r.error;
        }
    }
    // More than 150 lines shows that the whole list was read.
    EXPECT_GT(lines, 150);
}

TEST_F(ScriptRead, TheFirstBadLineStopsTheRead) {
    const program::ScriptRead r =
        read("# a nova\n\n  0 click Command11\n\t# note\n7 click Nothing\n8 bad\n");
    EXPECT_EQ(r.error, "run.script:5: unknown control Nothing");
}

TEST_F(ScriptRead, UnreadableFileIsLineZeroWithItsReason) {
    apptest::TempFolder dir;
    const std::string missing = dir.str() + "/none.script";
    const std::string fifo = dir.str() + "/pipe.script";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_EQ(program::readScriptFile(missing, 10, form).error,
              missing + ":0: cannot read the file: it does not exist");
    EXPECT_EQ(program::readScriptFile(dir.str(), 10, form).error,
              dir.str() + ":0: cannot read the file: it is a folder");
    // Nobody writes to it: refused at once, never waited on.
    EXPECT_EQ(program::readScriptFile(fifo, 10, form).error,
              fifo + ":0: cannot read the file: it is a FIFO, not a file");
}

TEST_F(ScriptRead, ALeadingByteOrderMarkIsSkipped) {
    // The UTF-8 byte order mark, EF BB BF, at the very start of the text.
    const program::ScriptRead r = read(
        "\xEF\xBB\xBF"
        "0 click Command11\n3 key Space\n");
    ASSERT_EQ(r.error, "");
    ASSERT_EQ(r.actions.size(), 2u);
    EXPECT_EQ(r.actions[0].control, "Command11");
    // Anywhere else it is no blank: the line's AT is not a number.
    EXPECT_EQ(read("0 click Command11\n\xEF\xBB\xBF"
                   "3 key Space\n")
                  .error,
              "run.script:2: AT must be a whole number, not \xEF\xBB\xBF"
              "3");
}

TEST_F(ScriptRead, ControlBytesAreRefusedByLineAndColumn) {
    // std::string(text, 19) keeps the NUL bytes. Columns count from 1: "0 click Command11" is 17
    // characters long, so the NUL after it is in column 18.
    const std::pair<std::string, std::string> cases[] = {
        {std::string("0 click Command11\0\n", 19), "run.script:1:18: the control byte 0x00"},
        {std::string("0 click Command11\n\0", 19), "run.script:2:1: the control byte 0x00"},
        {"# ok\n0 set TXmo=3\x01"
         "0\n",
         "run.script:2:13: the control byte 0x01"},
        {"0 set TXmo=3\r0\r\n", "run.script:1:13: the control byte 0x0d"},
        {"0 key\x1bSpace\n", "run.script:1:6: the control byte 0x1b"},
        {"# \x7f\n", "run.script:1:3: the control byte 0x7f"},
    };
    for (const auto& [text, error] : cases) {
        const program::ScriptRead r = read(text);
        EXPECT_EQ(r.error, error + " has no place in a script's text") << text;
        EXPECT_TRUE(r.actions.empty());
    }
    // A tab is a blank and a CR before the line's end is its end.
    EXPECT_EQ(read("0\tclick\tCommand11\r\n").error, "");
}

TEST_F(ScriptRead, APlannedScriptCostsMemoryInProportionToItsSize) {
    // The shortest lines a script can have, where a full action per line would cost most.
    std::string text;
    // 100000 lines of 8 bytes each is 800000 bytes, so what the plan keeps must stay within 3.2
    // MB.
    for (int i = 0; i < 100000; ++i)
        text += "0 key N\n";
    const std::size_t bytes = text.size();
    const program::ScriptPlan plan = program::planScript(text, "run.script", 100, form);
    ASSERT_EQ(plan.error, "");
    ASSERT_EQ(plan.entries.size(), 100000u);
    // Counts capacity, so memory that is reserved but unused counts too.
    const std::size_t kept =
        plan.text.capacity() + plan.entries.capacity() * sizeof(program::ScriptPlan::Entry);
    EXPECT_LE(kept, 4 * bytes);
    // Each action is read again from its line as it was first.
    const program::ScriptAction last = plan.action(99999, form);
    EXPECT_EQ(last.line, 100000);
    EXPECT_EQ(last.verb, program::ScriptVerb::Key);
    EXPECT_EQ(last.control, "N");
}

TEST_F(ScriptRead, APlannedLineEndedByCarriageReturnAndLineFeedIsReadAgainWithoutTheReturnOnly) {
    // Sorted by AT: the set (AT 0), then the click (AT 5), then the key (AT 7).
    const program::ScriptPlan plan = program::planScript(
        "5 click Command11\r\n0 set TXmo=abc\r\n7 key N\r\n", "run.script", 100, form);
    ASSERT_EQ(plan.error, "");
    ASSERT_EQ(plan.entries.size(), 3u);
    // In the order of AT: the set, the click, the key; each keeps its last byte.
    EXPECT_EQ(plan.action(0, form).text, "abc");
    EXPECT_EQ(plan.action(1, form).control, "Command11");
    EXPECT_EQ(plan.action(2, form).control, "N");
}

TEST_F(ScriptRead, ActionsInOrderOfAtTiesInFileOrder) {
    // The last line has no line end and is still read.
    const program::ScriptRead r = read(
        "5 click Command11\r\n"
        "0 set TXmo=  a b = c  \n"
        "5 scroll Hcelest=21\n"
        "0 click OpExIm(0)\n"
        "100 dblclick Text13\n"
        "3 set ChGlob=0");
    ASSERT_EQ(r.error, "");
    ASSERT_EQ(r.actions.size(), 6u);
    const std::pair<int, const char*> order[] = {{2, "TXmo"},      {4, "OpExIm(0)"}, {6, "ChGlob"},
                                                 {1, "Command11"}, {3, "Hcelest"},   {5, "Text13"}};
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(r.actions[i].line, order[i].first) << i;
        EXPECT_EQ(r.actions[i].control, order[i].second) << i;
    }
    // The trailing blanks are dropped, the leading ones are kept, and an '=' after the first one
    // belongs to the text.
    EXPECT_EQ(r.actions[0].text, "  a b = c");
    EXPECT_EQ(r.actions[4].scrollValue, 21);
    EXPECT_EQ(r.actions[4].verb, program::ScriptVerb::Scroll);
}

TEST(ScriptRun, ActionsHappenAfterTheirIterationAndItsTimers) {
    ScriptedWorld s(1);
    s.set(s.world->form.TXbanana, "3");
    s.set(s.world->form.TXgap, "10");
    const std::string script =
        "0 scroll Hcelest=21\n"
        "0 click Command10\n"
        "2 set TXmo=77\n"
        "6 click Command6\n";
    // Scenario 1, with 6 iterations of 5 ms each.
    s.run(1, script, 6, 5);
    auto& w = *s.world;
    EXPECT_EQ(w.run.Iteration, 7);  // 1 at the build, then 6
    // The set at AT 2 has reached the nova's separation.
    EXPECT_EQ(w.nova.NovaSeparation, 77);
    // Ticks at 10, 20, 30 ms (iterations 2, 4, 6): three novas, the end at 40 ms not yet.
    EXPECT_EQ(w.NewObjectCount, 3);
    EXPECT_TRUE(w.form.TimAfrica.enabled());
}

/// The scheduled ticks of a run on virtual time: each timer's name and moment.
struct TickLog {
    explicit TickLog(ScriptedWorld& s) {
        // Replaces the scheduler's tick hook. It logs the timer's name and the virtual time, then
        // runs the timer's own tick, so the timing is unchanged. The hook captures this, so the
        // TickLog must outlive the run and must not be moved.
        s.scheduler.tick = [this, &s](controls::Timer& t) {
            ticks.emplace_back(t.name(), s.scheduler.nowMs());
            t.tick();
        };
    }
    // The moments at which one timer ticked, in the order they happened.
    std::vector<std::int64_t> of(const std::string& name) const {
        std::vector<std::int64_t> at;
        for (const auto& [timer, ms] : ticks)
            if (timer == name) at.push_back(ms);
        return at;
    }
    std::vector<std::pair<std::string, std::int64_t>> ticks;
};

// The rules by which the window's timers fire on virtual time, as the README
// gives them to script authors.
TEST(TimerRules, TicksDueTogetherFireInTheOrderOfTheWindowsTimerList) {
    ScriptedWorld s(1);
    TickLog log(s);
    // An empty script over 60 iterations of 10 ms each: 600 ms of virtual time.
    s.run(1, "", 60, 10);
    std::vector<std::string> order;
    for (const controls::Timer* t : s.world->form.timers())
        order.push_back(t->name());
    // The timer's place in the form's timer list; a name that is not in the list gives the list's
    // size.
    auto place = [&](const std::string& name) {
        return std::find(order.begin(), order.end(), name) - order.begin();
    };
    int ties = 0;
    // Compares each tick with the one before it, but only when both fell on the same moment.
    for (std::size_t i = 1; i < log.ticks.size(); ++i) {
        if (log.ticks[i].second != log.ticks[i - 1].second) continue;
        ++ties;
        EXPECT_LT(place(log.ticks[i - 1].first), place(log.ticks[i].first))
            << log.ticks[i - 1].first << " and " << log.ticks[i].first << " at "
            << log.ticks[i].second << " ms";
    }
    // At least one tie, so the order check above actually had something to check.
    EXPECT_GT(ties, 0);
    // At 600 ms three are due: the focus view's two timers and the launch pad's.
    std::vector<std::string> at600;
    for (const auto& [timer, ms] : log.ticks)
        if (ms == 600) at600.push_back(timer);
    EXPECT_EQ(at600, (std::vector<std::string>{"TimZkrol", "TimWheel", "TimJonah"}));
}

TEST(TimerRules, CountdownsStartAtTheWindowLoadAndAgainWhenATimerIsEnabled) {
    ScriptedWorld s(1);
    TickLog log(s);
    s.set(s.world->form.TXbanana, "9");
    // The three actions of AT 3 run after iteration 3, at 30 ms. The 40 iterations reach 400 ms,
    // so TimAfrica's tick at 430 ms never comes.
    s.run(1, "3 scroll Hcelest=21\n3 set TXgap=100\n3 click Command10\n", 40, 10);
    // Running since the load: first due one interval after virtual time 0.
    EXPECT_EQ(log.of("TimZkrol").front(), 120);
    // Tix's first tick is due 250 ms after the load.
    EXPECT_EQ(log.of("Tix").front(), 250);
    // Enabled after iteration 3, at 30 ms: due 100 ms later, then every 100 ms.
    EXPECT_EQ(log.of("TimAfrica"), (std::vector<std::int64_t>{130, 230, 330}));
}

TEST(TimerRules, ATickDueAtTheEndOfAnIterationsTimeFiresBeforeThatIterationsActions) {
    ScriptedWorld s(1);
    TickLog log(s);
    s.set(s.world->form.TXbanana, "9");
    // The multiple nova ticks at 100 ms, the end of iteration 10's time; the
    // click of AT 10 stops it after that tick.
    s.run(1, "0 scroll Hcelest=21\n0 set TXgap=100\n0 click Command10\n10 click Command10\n", 30,
          10);
    // Only the tick at 100 ms: the click of AT 10 runs after it and stops the timer.
    EXPECT_EQ(log.of("TimAfrica"), (std::vector<std::int64_t>{100}));
    EXPECT_FALSE(s.world->form.TimAfrica.enabled());
}

TEST(TimerRules, AScriptedTickRunsTheHandlerAndLeavesTheCountdownAsItWas) {
    ScriptedWorld s(1);
    TickLog log(s);
    s.set(s.world->form.TXbanana, "9");
    // The scripted tick comes at AT 5, which is 50 ms of virtual time.
    s.run(1, "0 scroll Hcelest=21\n0 set TXgap=100\n0 click Command10\n5 tick TimAfrica\n", 25, 10);
    // The scripted tick at 50 ms made a nova of its own; the scheduled ones stay
    // at 100 and 200 ms.
    EXPECT_EQ(log.of("TimAfrica"), (std::vector<std::int64_t>{100, 200}));
    // Three novas: one from the scripted tick and two from the scheduled ticks.
    EXPECT_EQ(s.world->NewObjectCount, 3);
}

TEST(ScriptRun, AScriptedMultipleNovaOfSevenEndsOnTheDominantPlanet) {
    ScriptedWorld s(1);
    const std::string script =
        "# Mars, seven novas 100 ms apart\n"
        "0 scroll Hcelest=21\n"
        "0 set TXgap=100\n"
        "0 set TXmo=3000\n"
        "0 click OpExIm(1)\n"
        "0 click Command10\n";
    // 40 iterations of 25 ms each give 1000 ms, enough for seven novas 100 ms apart.
    s.run(1, script, 40, 25);
    auto& w = *s.world;
    EXPECT_EQ(w.NewObjectCount, 7);
    EXPECT_FALSE(w.form.TimAfrica.enabled());
    const int dominant = w.nova.DominantPlanet;
    ASSERT_GE(dominant, 3);
    // The first new object's entry begins with the dominant body's name followed by two spaces.
    EXPECT_EQ(w.NewObjects[1].rfind(w.table.BodyName[dominant] + "  ", 0), 0u);
    EXPECT_EQ(w.run.Focus, dominant);
    EXPECT_EQ(
        w.form.Labill.caption().rfind("Dominant planet " + std::to_string(dominant) + "\r", 0), 0u);
    EXPECT_EQ(w.form.LabWorld.caption(), w.table.BodyName[dominant]);
    // The first offspring carries the most of the parent's mass.
    for (int k = 2; k <= 7; ++k) {
        const std::string entry = w.NewObjects[std::size_t(k)];
        // The table row of each offspring is the last word of its entry.
        const int row = std::stoi(entry.substr(entry.rfind(' ') + 1));
        EXPECT_LT(w.table.Mass[row], w.table.Mass[dominant]) << entry;
    }
}

TEST(ScriptRun, ANovaRunGivesOneTableWithOneOrTwoThreads) {
    const std::string script =
        "0 scroll Hcelest=21\n"
        "0 click OpExIm(2)\n"
        "0 click Command11\n"
        "4 click OpExIm(0)\n"
        "4 click Command11\n"
        "9 scroll Hcelest=5\n"
        "9 click Command11\n";
    // Each thread count gets a fresh World, so its table depends only on the script and the thread
    // count.
    auto table = [&](int threads) {
        ScriptedWorld s(threads);
        s.set(s.world->form.TXplanets, "3000");  // enough bodies for the second thread to share
        s.run(1, script, 15, 3);
        EXPECT_EQ(s.world->NewObjectCount, 3);
        EXPECT_GT(s.world->run.LiveCount, 2000);
        return s.table();
    };
    const std::string one = table(1);
    // Two runs with two threads, each compared with the one-thread table, so they also agree with
    // each other.
    EXPECT_EQ(one, table(2));
    EXPECT_EQ(one, table(2));
}

TEST(ScriptBatch, SameArgumentsAndScriptGiveTheSameTable) {
    apptest::TempFolder a, b;
    // Each run uses a folder of its own, with the same script and the same arguments.
    auto run = [](const apptest::TempFolder& dir) {
        writeFile(dir.path() / "nova.script",
                  "0 scroll Hcelest=21\n0 click Command11\n5 click OpExIm(0)\n5 click Command11\n");
        const std::string args =
            "--batch --scenario 1 --iterations 30 --ms-per-iteration 5 --dir '" + dir.str() +
            "' --script '" + dir.str() + "/nova.script' --dump-table '" + dir.str() + "/t.csv'";
        EXPECT_EQ(runProgram(args, dir), 0) << readFile(dir.path() / "err.txt");
        return readFile(dir.path() / "t.csv");
    };
    const std::string first = run(a);
    EXPECT_EQ(first, run(b));
    // The nova was written to the event log.
    EXPECT_NE(readFile(a.path() / "events.txt").find("Explode Mars"), std::string::npos);
}

/// One run of the built program: scenario 1 in a fresh folder with `script`,
/// 5 ms after each iteration, its table dumped.
struct ScriptedProgram {
    ScriptedProgram(const std::string& script, long long iterations, const std::string& more = "") {
        // Every path is put in single quotes for the shell, `more` is added at the end, and a
        // script is passed only when one is given.
        const std::string d = "'" + dir.str() + "'";
        std::string args = "--batch --scenario 1 --ms-per-iteration 5 --iterations " +
                           std::to_string(iterations) + " --dir " + d + " --dump-table " + d +
                           "/t.csv --dump-controls " + d + "/c.csv " + more;
        if (!script.empty()) {
            writeFile(dir.path() / "s.script", script);
            args += " --script " + d + "/s.script";
        }
        status = runProgram(args, dir);
        err = readFile(dir.path() / "err.txt");
        table = readFile(dir.path() / "t.csv");
        std::istringstream controls(readFile(dir.path() / "c.csv"));
        for (std::string line; std::getline(controls, line);)
            if (line.rfind("ChTH,", 0) == 0) thrustBox = line.substr(0, line.find(",#"));
    }
    apptest::TempFolder dir;
    int status = -1;
    std::string err, table, thrustBox;
};

TEST(ScriptBatch, AClickTogglesACheckBoxAndRunsItsHandler) {
    // Unclicked, ChTH stays checked with its caption "Thrust".
    const std::pair<const char*, const char*> cases[] = {
        {"", "ChTH,checkbox,Thrust,,1,1,1"},
        {"3 click ChTH\n", "ChTH,checkbox,Outward,,0,1,1"},
        // Back to checked, and the handler has run: the caption says so.
        {"3 click ChTH\n5 click ChTH\n", "ChTH,checkbox,Inward,,1,1,1"},
        {"0 set ChTH=1\n", "ChTH,checkbox,Thrust,,1,1,1"},  // set to its value: no click
    };
    for (const auto& [script, line] : cases) {
        const ScriptedProgram run(script, 6);
        ASSERT_EQ(run.status, 0) << script << run.err;
        EXPECT_EQ(run.thrustBox, line) << script;
    }
}

TEST(ScriptBatch, APausedRunRunsNoIterationAndNoLaterAction) {
    // AT counts iterations: while paused none runs, so no later action comes
    // due. Each run ends with the table of a plain run of the iterations it
    // ran and of the actions that had their turn.
    struct Case {
        const char* script;
        long long iterations;
        int status;
        long long ran;
        const char* plain;  ///< the same run without the keys
        int pausedBy;       ///< the line of the key Space that held the run
    };
    const char* nova = "0 scroll Hcelest=21\n";
    const Case cases[] = {
        {"0 scroll Hcelest=21\n0 key Space\n2 click Command11\n", 5, 1, 0, nova, 2},
        {"0 key Space\n0 key space\n", 5, 0, 5, "", 0},
        {"0 key Space\n0 key N\n1 key n\n2 key Right\n", 6, 1, 3, "", 1},
        {"0 key Space\n0 key N\n1 key SPACE\n", 6, 0, 6, "", 0},
        {"6 key Space\n", 6, 0, 6, "", 0},  // paused after the last: nothing is left to run
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        // The paused run first, then a plain run of the iterations it managed, with the actions
        // that had their turn.
        const ScriptedProgram paused(c.script, c.iterations);
        EXPECT_EQ(paused.status, c.status) << paused.err;
        const ScriptedProgram plain(c.plain, c.ran);
        ASSERT_EQ(plain.status, 0) << plain.err;
        EXPECT_TRUE(paused.table == plain.table);
        // A run that finished writes nothing to standard error.
        if (c.status == 0) {
            EXPECT_EQ(paused.err, "");
            continue;
        }
        EXPECT_EQ(paused.err,
                  "tavlen: " + paused.dir.str() + "/s.script:" + std::to_string(c.pausedBy) +
                      ": key Space paused the run after " + std::to_string(c.ran) + " of " +
                      std::to_string(c.iterations) + " iterations, and no action of AT " +
                      std::to_string(c.ran) + " resumes it (key Space) or steps it (key N)\n");
    }
}

TEST(ScriptBatch, KeyF12WritesThePictureIntoTheFilesFolderAndChangesNothing) {
    const ScriptedProgram shots("2 key F12\n4 key f12\n", 6);
    ASSERT_EQ(shots.status, 0) << shots.err;
    std::vector<std::string> pictures;
    // Only the files whose names begin with "tavlen-" are pictures.
    for (const auto& e : std::filesystem::directory_iterator(shots.dir.path()))
        if (e.path().filename().string().rfind("tavlen-", 0) == 0) pictures.push_back(e.path());
    std::sort(pictures.begin(), pictures.end());
    ASSERT_EQ(pictures.size(), 2u);
    for (const std::string& p : pictures)
        EXPECT_EQ(readFile(p).substr(1, 3), "PNG") << p;
    // Standard error names each picture once.
    const std::string saved = "tavlen: screenshot saved: ";
    std::istringstream lines(shots.err);
    std::vector<std::string> named;
    for (std::string line; std::getline(lines, line);) {
        ASSERT_EQ(line.rfind(saved, 0), 0u) << line;
        named.push_back(line.substr(saved.size()));
    }
    std::sort(named.begin(), named.end());
    // Each picture is named in the messages exactly once, and no other file is named.
    EXPECT_EQ(named, pictures);
    // Taking the pictures leaves the table the same as that of a run without them.
    EXPECT_TRUE(shots.table == ScriptedProgram("", 6).table);
}

TEST(ScriptBatch, AScriptGivenAsDashOrStandardInputIsReadFromIt) {
    apptest::TempFolder dir;
    writeFile(dir.path() / "in.script", "0 type TXbanana=6\n0 leave TXbanana\n");
    // "-" and /dev/stdin both read the script from standard input, which the shell takes from
    // in.script.
    for (const char* name : {"-", "/dev/stdin"}) {
        SCOPED_TRACE(name);
        const std::string args = "--batch --scenario 1 --iterations 2 --dir '" + dir.str() +
                                 "' --script " + name + " --dump-controls '" + dir.str() +
                                 "/controls.csv' < '" + dir.str() + "/in.script'";
        EXPECT_EQ(runProgram(args, dir), 0) << readFile(dir.path() / "err.txt");
        // The dump has a TXbanana row at the start of a line, with the text 6 that the script
        // typed.
        EXPECT_NE(readFile(dir.path() / "controls.csv").find("\nTXbanana,textbox,6,"),
                  std::string::npos);
        // Removed, so that the next loop's check sees only its own dump.
        std::filesystem::remove(dir.path() / "controls.csv");
    }
}

TEST(ScriptBatch, ABadScriptStopsTheRunBeforeItStarts) {
    apptest::TempFolder dir;
    writeFile(dir.path() / "bad.script", "0 click Command11\n40 click Command11\n");
    const std::string common = "--batch --scenario 1 --iterations 30 --dir '" + dir.str() + "'";
    const std::string cases[] = {
        common + " --script '" + dir.str() + "/bad.script'",
        common + " --script '" + dir.str() + "/missing.script'",
    };
    const std::string errors[] = {
        "tavlen: " + dir.str() + "/bad.script:2: AT 40 is above --iterations 30\n",
        "tavlen: " + dir.str() + "/missing.script:0: cannot read the file: it does not exist\n",
    };
    for (std::size_t i = 0; i < 2; ++i) {
        // Exit status 2 with the error naming the file and line, and no tallyho.txt, so the run
        // never started.
        EXPECT_EQ(runProgram(cases[i], dir), 2) << cases[i];
        EXPECT_EQ(readFile(dir.path() / "err.txt"), errors[i]);
        EXPECT_FALSE(std::filesystem::exists(dir.path() / "tallyho.txt"));
    }
}

}  // namespace
