// Keeping the journal as the lines of the recording file.
#include "program/recorder.h"

#include "common/checksum.h"
#include "program/recording.h"
#include "program/state_hash.h"
#include "savedrun/saved_run.h"

namespace program {

bool outsideKey(std::string_view name) {
    return name == "F12" || name == "Ctrl+S" || name == "Ctrl+O" || name == "Ctrl+Shift+S";
}

bool viewKey(std::string_view name) {
    return name == "G";
}

void Recorder::append(const ScriptAction& action) {
    journal_ += scriptLine(action);
    journal_ += '\n';
    ++linesSinceCheck_;
}

void Recorder::input(ScriptAction action) {
    if (depth_++ == 0) {
        startsBefore_ = world_.runStarts;
        quiet_ = action.verb == ScriptVerb::Key && outsideKey(action.control);
    }
    if (!active_ || (action.verb == ScriptVerb::Key && viewKey(action.control))) return;
    action.at = count_;
    append(action);
}

void Recorder::inputDone() {
    if (depth_ == 0 || --depth_ > 0) return;
    const bool wasQuiet = quiet_;
    quiet_ = false;
    if (world_.runStarts != startsBefore_) {
        startHere();
        return;
    }
    if (wasQuiet) read("status", world_.form.Labill.caption());
}

void Recorder::tick(const controls::Timer& timer) {
    if (!active_) return;
    ScriptAction a;
    a.at = count_;
    a.verb = ScriptVerb::Tick;
    a.control = timer.name();
    append(a);
}

void Recorder::iterationBegins() {
    if (active_) ++count_;
}

void Recorder::iterationEnded() {
    if (!active_) return;
    const long long since = count_ - lastCheck_;
    if (since < kCheckEvery || (linesSinceCheck_ == 0 && since < kCheckAtLeastEvery)) return;
    ScriptAction a;
    a.at = count_;
    a.verb = ScriptVerb::Check;
    a.control = "state";
    a.text = common::hex64(tableHash(world_));
    append(a);
    lastCheck_ = count_;
    linesSinceCheck_ = 0;
}

void Recorder::read(std::string_view kind, std::string text, bool hasText) {
    if (!active_ || quiet_) return;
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
    count_ = 0;
    lastCheck_ = 0;
    linesSinceCheck_ = 0;
    active_ = true;
}

std::string Recorder::recordingText() {
    if (!active_) return {};
    ScriptAction end;
    end.at = count_;
    end.verb = ScriptVerb::End;
    end.control = "state";
    end.text = common::hex64(stateHash(world_));
    return recordingFileText(start_, journal_ + scriptLine(end) + "\n", count_);
}

}  // namespace program
