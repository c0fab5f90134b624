// The journal of a run in the window: from each run start (a scenario's "Go",
// a saved run opened) the run's starting state, then everything that reached a
// handler from outside, in order, with the count of iterations run when it
// happened: the user's input on the controls, views and keys, every timer's
// tick with the session's milliseconds, and what the program read (the clock,
// the desktop's answers, the parameter file). Replaying it against the
// starting state gives the same run, bit for bit.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "form/world.h"
#include "program/script.h"

namespace program {

class Recorder {
  public:
    explicit Recorder(form::World& world) : world_(world) {}
    Recorder(const Recorder&) = delete;
    Recorder& operator=(const Recorder&) = delete;

    /// The session's milliseconds, for ticks and for checks by time. Without
    /// one the session's time is unknown and checks come by iterations alone.
    void setSessionClock(std::function<std::int64_t()> clock) { sessionClock_ = std::move(clock); }

    /// The user's input, just before it reaches the model. The line's AT is
    /// filled in here; a typed text is kept as the change it makes to the box.
    void input(ScriptAction action);
    /// The input's handlers have run: a run that one of them started begins a
    /// new recording from the state it left.
    void inputDone();

    void tick(const controls::Timer& timer);
    void iterationBegins();
    /// Leaves a check of the table in the journal: at least a hundred
    /// iterations and a second of the session after the last one (without a
    /// session clock, a hundred iterations when anything has happened since
    /// and ten thousand at the latest), so that a replay knows soon where it
    /// parts and a fast run's journal stays small.
    void iterationEnded();

    /// Something the program read from outside; `hasText` false for a file
    /// that was missing.
    void read(std::string_view kind, std::string text, bool hasText = true);

    /// Starts a recording from the state the run is in now (after a replay).
    void startHere();

    bool recording() const { return active_; }
    long long iterations() const { return count_; }
    /// The journal's bytes held now.
    std::size_t journalBytes() const { return journal_.size() + ticks_.size(); }
    /// The recording file's bytes up to now, ending with the state as it is;
    /// empty while no run has started.
    std::string recordingText();

    static constexpr long long kCheckEvery = 100;
    static constexpr long long kCheckAtLeastEvery = 10000;
    static constexpr std::int64_t kCheckEveryMs = 1000;
    /// A ticks line holds at most this many ticks.
    static constexpr int kTicksALine = 64;

  private:
    void append(const ScriptAction& action);
    /// Ends the ticks line being filled.
    void flushTicks();
    std::int64_t sessionMs() const { return sessionClock_ ? sessionClock_() : 0; }

    form::World& world_;
    std::function<std::int64_t()> sessionClock_;
    std::string start_;
    std::string journal_;
    /// The ticks line being filled, its count, and the last tick's iterations
    /// and milliseconds.
    std::string ticks_;
    int ticksInLine_ = 0;
    long long lastTickAt_ = 0;
    std::int64_t lastTickMs_ = 0;
    /// The last tick is the last thing in the journal: a read of the clock
    /// now is kept on its entry, as the seconds since the clock's last read.
    bool tickOpen_ = false;
    std::optional<long long> lastClockSeconds_;
    long long count_ = 0;
    long long lastCheck_ = 0;
    std::int64_t lastCheckMs_ = 0;
    /// Lines written since the last check.
    long long linesSinceCheck_ = 0;
    bool active_ = false;
    /// Inputs being handled (one may lead to another), and the run starts
    /// counted when the outermost began.
    int depth_ = 0;
    std::uint64_t startsBefore_ = 0;
    /// An outside key's work (a file written or read) is not replayed: only
    /// the status line it leaves is kept, and what it read is not.
    bool quiet_ = false;
};

/// Keys whose work is outside the run: their files are not replayed, the
/// status line they leave is.
bool outsideKey(std::string_view name);
/// Keys that only open or close a window of the view (G, the graphs): they
/// change nothing of the run and leave no line in the journal.
bool viewKey(std::string_view name);

}  // namespace program
