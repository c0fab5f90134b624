// Playing a journal line by line.
#include "program/player.h"

#include <algorithm>

#include "common/checksum.h"
#include "form/control_registry.h"
#include "program/outside.h"
#include "program/recorder.h"
#include "program/script_text.h"
#include "program/state_hash.h"
#include "savedrun/saved_run.h"
#include "sim/pause.h"

namespace program {

// The input path has no recorder, so what the replay performs is not journaled again.
Player::Player(form::World& world, sim::MainLoop& loop, std::vector<ScriptAction> journal,
               int format, long long iterations, std::string start)
    : world_(world),
      loop_(loop),
      journal_(std::move(journal)),
      input_(world),
      format_(format),
      total_(iterations),
      start_(std::move(start)) {}

void Player::part(const std::string& why) {
    // Only the first parting counts: later calls keep its reason, and ended_ makes step() return
    // false from here on.
    if (!parted_.empty()) return;
    parted_ = "the replay parts from the recording at iteration " + std::to_string(count_) + ": " +
              why + " (the table matched at iteration " + std::to_string(lastCheck_) + ")";
    ended_ = true;
}

std::string Player::verdict() const {
    if (!ended_) return "the replay has not ended";
    return parted_.empty() ? "replay matches the recording" : parted_;
}

// An ended replay counts as all played. With a count, 250 of 1000 iterations gives 0.25; without
// one, 3 of 12 lines passed gives 0.25.
double Player::sharePlayed() const {
    if (ended_) return 1.0;
    if (total_ > 0) return std::clamp(double(count_) / double(total_), 0.0, 1.0);
    return journal_.empty() ? 1.0 : double(next_) / double(journal_.size());
}

std::optional<std::int64_t> Player::sessionMs() const {
    return sessionMs_;
}

std::optional<std::int64_t> Player::sessionMsNow() const {
    // Past the last tick, at the tick's own iteration, or when the next tick's time is no later,
    // the last tick's time stands.
    if (!sessionMs_) return std::nullopt;
    const std::optional<TickMoment> next = nextTick();
    if (!next || count_ <= tickAt_ || next->ms <= *sessionMs_) return sessionMs_;
    // The k-th of the n - 1 iterations before the next tick at k / n of the way.
    const __int128 k = count_ - tickAt_;
    const __int128 n = next->at - tickAt_ + 1;
    // Example: last tick at iteration 10 and 1000 ms, next at iteration 14 and 2000 ms; at 12, k =
    // 2 and n = 5 give 1400. With n one past the gap, iteration 13 gives 1600, short of 2000; the
    // 128-bit product keeps the multiplication from overflowing.
    return *sessionMs_ + static_cast<std::int64_t>((next->ms - *sessionMs_) * k / n);
}

std::optional<Player::TickMoment> Player::nextTick() const {
    // Ticks in a line are offsets from the tick before and only the first is from the line's own
    // start, so a part-played line builds on tickAt_ and tickMs_.
    const auto from = journal_.begin() + static_cast<std::ptrdiff_t>(next_);
    const auto line = std::find_if(
        from, journal_.end(), [](const ScriptAction& a) { return a.verb == ScriptVerb::Ticks; });
    if (line == journal_.end()) return std::nullopt;
    if (line == from && tickNext_ > 0)
        return TickMoment{tickAt_ + line->ticks[tickNext_].iterations,
                          tickMs_ + line->ticks[tickNext_].ms};
    return TickMoment{line->at + line->ticks[0].iterations, line->sessionMs + line->ticks[0].ms};
}

long long Player::nextAt() const {
    // Reads journal_[next_]; step() calls it only after checking next_ is within the journal.
    const ScriptAction& line = journal_[next_];
    if (line.verb != ScriptVerb::Ticks) return line.at;
    return (tickNext_ == 0 ? line.at : tickAt_) + line.ticks[tickNext_].iterations;
}

std::string Player::nextName() const {
    if (next_ >= journal_.size()) return "the end";
    std::string s = "line " + std::to_string(journal_[next_].line);
    if (journal_[next_].verb == ScriptVerb::Ticks)
        s += " (tick " + std::to_string(tickNext_ + 1) + ")";
    return s;
}

std::optional<ScriptAction> Player::take(std::string_view kind) {
    // A clock read folded into the tick just played comes first, as a Read line made on the spot
    // at the current count.
    if (ended_) return std::nullopt;
    if (kind == "clock" && tickClock_) {
        ScriptAction read;
        read.verb = ScriptVerb::Read;
        read.control = "clock";
        read.text = *tickClock_;
        read.hasText = true;
        read.at = count_;
        tickClock_.reset();
        return read;
    }
    // Anything else must be the very next line: a Read of this kind at this count. Otherwise the
    // replay parts and the program gets nothing.
    if (next_ >= journal_.size() || journal_[next_].verb != ScriptVerb::Read ||
        journal_[next_].control != kind || journal_[next_].at != count_) {
        part("it reads " + std::string(kind) + " where the recording has " + nextName());
        return std::nullopt;
    }
    // A clock read is the base that later ticks' clock seconds add to.
    if (kind == "clock")
        if (const auto t = readClockText(journal_[next_].text)) lastClockSeconds_ = secondsOf(*t);
    return journal_[next_++];
}

void Player::performOutsideKey() {
    // Its file is not written or read again: the status line it left is.
    if (const std::optional<ScriptAction> status = take("status"))
        world_.form.Labill.setCaption(status->text);
}

common::Reason loadRecordingStart(form::World& world, OutsideClock& clock,
                                  const Recording& recording, const std::string& fileName) {
    const std::string where =
        fileName + ":" + std::to_string(recording.startLine) + ": its starting state is refused: ";
    // The saved clock is checked before the run is read; release() follows the load whether it is
    // refused or not.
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
    // The recorded tick held a clock read that no handler took, so the runs differ.
    if (tickClock_) {
        part("the recording read clock at its tick; the replay did not");
        return false;
    }
    if (next_ >= journal_.size()) {
        part("the journal ends without its end line");
        return false;
    }
    // Lines wait for their count; meanwhile each step runs one iteration, counted first so reads
    // inside it carry the new count, as the recorder counts at the iteration's start.
    if (nextAt() > count_) {
        if (!sim::iterationDue(world_)) {
            part("the recording ran an iteration here; the replay's run cannot (" + nextName() +
                 ")");
            return false;
        }
        ++count_;
        loop_.iterate();
        return !ended_;
    }
    const ScriptAction& line = journal_[next_];
    if (line.verb == ScriptVerb::Ticks) {
        const TickEntry& t = line.ticks[tickNext_];
        // Example: line "5 ticks 1000=0.0.0,1.3.250" plays its first tick at iteration 5 and 1000
        // ms, its second 3 iterations later at 1250 ms.
        tickMs_ = (tickNext_ == 0 ? line.sessionMs : tickMs_) + t.ms;
        tickAt_ = count_;
        sessionMs_ = tickMs_;
        // The tick's clock seconds add to the last clock read; the text waits in tickClock_ for
        // take("clock").
        if (t.readsClock && lastClockSeconds_) {
            lastClockSeconds_ = *lastClockSeconds_ + t.clockSeconds;
            tickClock_ = clockLineText(timeOfSeconds(*lastClockSeconds_));
        } else if (t.readsClock) {
            part("the recording's tick reads the clock before any read of it");
            return false;
        }
        // The cursor moves on first: what the tick's handler reads follows the line.
        if (++tickNext_ == line.ticks.size()) {
            tickNext_ = 0;
            ++next_;
        }
        // An index naming no timer of the form plays nothing, the cursor already moved on.
        auto timers = world_.form.timers();
        const auto timer = std::find_if(timers.begin(), timers.end(), [&](controls::Timer* x) {
            return x->name() == kTickTimers[t.timer];
        });
        if (timer != timers.end()) input_.tick(**timer);
        return !ended_;
    }
    // next_ moves before the line runs, so reads made by the performed input match the lines after
    // it.
    ++next_;
    switch (line.verb) {
        case ScriptVerb::Read:
            part("the recording read " + line.control + " here (line " + std::to_string(line.line) +
                 "); the replay did not");
            break;
        case ScriptVerb::Check:
            if (common::hex64(tableHash(world_)) != line.text)
                part("the body table differs");
            else
                lastCheck_ = count_;
            break;
        case ScriptVerb::End:
            // Given the recording's starting state, the hash follows its fields' order and names;
            // only a match ends the replay as matched.
            if (common::hex64(start_.empty() ? stateHash(world_) : stateHash(world_, start_)) !=
                line.text) {
                part("the state at the end differs");
                break;
            }
            ended_ = true;
            break;
        case ScriptVerb::Key:
            // Outside keys are answered from the journal's status read rather than performed.
            if (outsideKey(line.control))
                performOutsideKey();
            else
                input_.perform(line);
            break;
        default:
            input_.perform(line);
            break;
    }
    return !ended_;
}

}  // namespace program
