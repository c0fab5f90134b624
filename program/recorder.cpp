// Keeping the journal as the lines of the recording file.
#include "program/recorder.h"

#include <algorithm>
#include <iterator>

#include "common/checksum.h"
#include "controls/widgets.h"
#include "form/control_registry.h"
#include "program/recording.h"
#include "program/script_text.h"
#include "program/state_hash.h"
#include "savedrun/saved_run.h"

namespace program {

// Keys whose effect reaches the outside: reads during their input are quiet, and the status line
// they leave is journaled after.
bool outsideKey(std::string_view name) {
    return name == "F12" || name == "Ctrl+S" || name == "Ctrl+O" || name == "Ctrl+Shift+S";
}

void Recorder::flushTicks() {
    // A pending ticks line counts as a line for the spacing of checks.
    if (ticksInLine_ == 0) return;
    journal_ += ticks_;
    journal_ += '\n';
    ticks_.clear();
    ticksInLine_ = 0;
    ++linesSinceCheck_;
}

// A view key is counted for nesting but never journaled.
bool viewKey(std::string_view name) {
    return name == "G";
}

void Recorder::append(const ScriptAction& action) {
    // Pending ticks go first so lines stay in count order; a clock read after any other line no
    // longer folds into a tick.
    flushTicks();
    tickOpen_ = false;
    journal_ += scriptLine(action);
    journal_ += '\n';
    ++linesSinceCheck_;
}

void Recorder::input(ScriptAction action) {
    // Only the outermost input notes run starts and quietness; depth_ counts even while inactive
    // so inputDone() pairs with it.
    if (depth_++ == 0) {
        startsBefore_ = world_.runStarts;
        quiet_ = action.verb == ScriptVerb::Key && outsideKey(action.control);
    }
    if (!active_ || (action.verb == ScriptVerb::Key && viewKey(action.control))) return;
    action.at = count_;
    // A keystroke costs the change it makes, whatever the box holds.
    if (action.verb == ScriptVerb::Type)
        if (auto* box =
                dynamic_cast<controls::TextBox*>(findControl(world_.form, action.control))) {
            // Only a text box turns the typed text into the edit from its current text.
            ScriptAction edit = editBetween(box->text(), action.text);
            edit.at = count_;
            edit.control = action.control;
            action = std::move(edit);
        }
    append(action);
}

void Recorder::inputDone() {
    // With no open input this does nothing; nested calls only unwind.
    if (depth_ == 0 || --depth_ > 0) return;
    const bool wasQuiet = quiet_;
    quiet_ = false;
    // A run started by the input restarts the recording here, with no status read.
    if (world_.runStarts != startsBefore_) {
        startHere();
        return;
    }
    if (wasQuiet) read("status", world_.form.Labill.caption());
}

void Recorder::tick(const controls::Timer& timer) {
    if (!active_) return;
    // Timers outside kTickTimers get a Tick line each; the rest pack, at most kTicksALine a line,
    // as index.iterations.ms after the tick before.
    const auto* place = std::find(std::begin(kTickTimers), std::end(kTickTimers), timer.name());
    if (place == std::end(kTickTimers)) {
        ScriptAction a;
        a.at = count_;
        a.verb = ScriptVerb::Tick;
        a.control = timer.name();
        append(a);
        return;
    }
    const std::int64_t now = sessionMs();
    if (ticksInLine_ == kTicksALine) flushTicks();
    if (ticksInLine_ == 0) {
        ticks_ = std::to_string(count_) + " ticks " + std::to_string(now) + "=";
        lastTickAt_ = count_;
        lastTickMs_ = now;
    } else {
        ticks_ += ',';
    }
    ticks_ += std::to_string(place - std::begin(kTickTimers));
    ticks_ += '.';
    ticks_ += std::to_string(count_ - lastTickAt_);
    ticks_ += '.';
    // Milliseconds never go negative and lastTickMs_ never goes back, so the player's running sums
    // only grow.
    ticks_ += std::to_string(std::max<std::int64_t>(0, now - lastTickMs_));
    lastTickAt_ = count_;
    lastTickMs_ = std::max(lastTickMs_, now);
    ++ticksInLine_;
    tickOpen_ = true;
}

void Recorder::iterationBegins() {
    if (!active_) return;
    // Counting at the start gives reads within the iteration its number; a clock read there no
    // longer folds into the tick.
    ++count_;
    tickOpen_ = false;
}

void Recorder::iterationEnded() {
    if (!active_) return;
    // Checks need kCheckEvery iterations; with a session clock also kCheckEveryMs, without one new
    // lines or kCheckAtLeastEvery iterations.
    const long long since = count_ - lastCheck_;
    if (since < kCheckEvery) return;
    std::int64_t now = 0;
    if (sessionClock_) {
        now = sessionClock_();
        if (now - lastCheckMs_ < kCheckEveryMs) return;
    } else if (linesSinceCheck_ == 0 && since < kCheckAtLeastEvery) {
        return;
    }
    ScriptAction a;
    a.at = count_;
    a.verb = ScriptVerb::Check;
    a.control = "state";
    a.text = common::hex64(tableHash(world_));
    append(a);
    lastCheck_ = count_;
    lastCheckMs_ = now;
    linesSinceCheck_ = 0;
}

void Recorder::read(std::string_view kind, std::string text, bool hasText) {
    if (!active_ || quiet_) return;
    if (kind == "clock") {
        // A timer that shows the time reads it at each tick: that read costs
        // a letter on the tick's entry, and the seconds since the last.
        const auto t = readClockText(text);
        const std::optional<long long> seconds =
            t ? std::optional<long long>(secondsOf(*t)) : std::nullopt;
        // Example: after a tick, a read of 103 seconds following one of 100 adds "c3"; an equal
        // read adds "c". An unreadable time resets the base, so the next read cannot fold.
        const bool folds =
            tickOpen_ && seconds && lastClockSeconds_ && *seconds >= *lastClockSeconds_;
        if (folds) {
            ticks_ += 'c';
            if (*seconds != *lastClockSeconds_)
                ticks_ += std::to_string(*seconds - *lastClockSeconds_);
            tickOpen_ = false;
        }
        lastClockSeconds_ = seconds;
        if (folds) return;
    }
    ScriptAction a;
    a.at = count_;
    a.verb = ScriptVerb::Read;
    a.control = std::string(kind);
    a.text = std::move(text);
    a.hasText = hasText;
    append(a);
}

void Recorder::startHere() {
    // Writing the state reads the clock; that read belongs to no journal.
    active_ = false;
    start_ = savedrun::writeSavedRun(world_);
    journal_.clear();
    ticks_.clear();
    ticksInLine_ = 0;
    tickOpen_ = false;
    lastClockSeconds_.reset();
    count_ = 0;
    lastCheck_ = 0;
    // The first check waits its interval from the restart.
    lastCheckMs_ = sessionMs();
    linesSinceCheck_ = 0;
    active_ = true;
}

std::string Recorder::recordingText() {
    // Works on a copy, so recording goes on after the text is taken; an inactive recorder gives
    // empty text.
    if (!active_) return {};
    ScriptAction end;
    end.at = count_;
    end.verb = ScriptVerb::End;
    end.control = "state";
    end.text = common::hex64(stateHash(world_));
    std::string journal = journal_;
    if (ticksInLine_ > 0) journal += ticks_ + "\n";
    return recordingFileText(start_, journal + scriptLine(end) + "\n", count_);
}

}  // namespace program
