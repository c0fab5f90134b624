// Playing a journal line by line.
#include "program/player.h"

#include "common/checksum.h"
#include "program/outside.h"
#include "program/recorder.h"
#include "program/state_hash.h"
#include "savedrun/saved_run.h"
#include "sim/pause.h"

namespace program {

Player::Player(form::World& world, sim::MainLoop& loop, std::vector<ScriptAction> journal)
    : world_(world),
      loop_(loop),
      journal_(std::move(journal)),
      runner_(world, std::vector<ScriptAction>{}) {}

void Player::part(const std::string& why) {
    if (!parted_.empty()) return;
    parted_ =
        "the replay parts from the recording at iteration " + std::to_string(count_) + ": " + why;
    ended_ = true;
}

std::string Player::verdict() const {
    if (!ended_) return "the replay has not ended";
    return parted_.empty() ? "replay matches the recording" : parted_;
}

std::optional<ScriptAction> Player::take(std::string_view kind) {
    if (ended_) return std::nullopt;
    if (next_ >= journal_.size() || journal_[next_].verb != ScriptVerb::Read ||
        journal_[next_].control != kind || journal_[next_].at != count_) {
        const std::string found =
            next_ < journal_.size() ? "line " + std::to_string(journal_[next_].line) : "the end";
        part("it reads " + std::string(kind) + " where the recording has " + found);
        return std::nullopt;
    }
    return journal_[next_++];
}

void Player::performOutsideKey() {
    // Its file is not written or read again: the status line it left is.
    if (const std::optional<ScriptAction> status = take("status"))
        world_.form.Labill.setCaption(status->text);
}

std::optional<std::string> loadRecordingStart(form::World& world, OutsideClock& clock,
                                              const Recording& recording,
                                              const std::string& fileName) {
    const std::string where =
        fileName + ":" + std::to_string(recording.startLine) + ": its starting state is refused: ";
    savedrun::SavedClock saved;
    if (auto why = savedrun::readSavedRunClock(recording.start, saved)) return where + *why;
    // The run clock then goes on from where it stood.
    clock.hold(saved.time);
    auto refused = savedrun::readSavedRun(world, recording.start);
    clock.release();
    if (refused) return where + *refused;
    return std::nullopt;
}

bool Player::step() {
    if (ended_) return false;
    if (next_ >= journal_.size()) {
        part("the journal ends without its end line");
        return false;
    }
    const ScriptAction& line = journal_[next_];
    if (line.at > count_) {
        if (!sim::iterationDue(world_)) {
            part("the recording ran an iteration here; the replay's run cannot (line " +
                 std::to_string(line.line) + ")");
            return false;
        }
        ++count_;
        loop_.iterate();
        return !ended_;
    }
    ++next_;
    switch (line.verb) {
        case ScriptVerb::Read:
            part("the recording read " + line.control + " here (line " + std::to_string(line.line) +
                 "); the replay did not");
            break;
        case ScriptVerb::Check:
            if (common::hex64(tableHash(world_)) != line.text)
                part("the body table differs (it matched at iteration " +
                     std::to_string(lastCheck_) + ")");
            lastCheck_ = count_;
            break;
        case ScriptVerb::End:
            if (common::hex64(stateHash(world_)) != line.text)
                part("the state at the end differs (the table matched at iteration " +
                     std::to_string(lastCheck_) + ")");
            ended_ = true;
            break;
        case ScriptVerb::Key:
            if (outsideKey(line.control))
                performOutsideKey();
            else
                runner_.perform(line);
            break;
        default:
            runner_.perform(line);
            break;
    }
    return !ended_;
}

}  // namespace program
