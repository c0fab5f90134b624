// Replays a recording's journal against its starting state: each line at the
// count of iterations it was recorded at, iterations in between, and the
// program's reads answered from the journal. It knows that the replay goes as
// the recording went by the checks of the table on the way and the state at
// the end; the first place where they part ends the replay.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/reason.h"
#include "form/world.h"
#include "program/input_path.h"
#include "program/recording.h"
#include "program/script.h"
#include "sim/main_loop.h"

namespace program {

class OutsideClock;

class Player {
  public:
    /// `iterations` is the recording's count, for the share played. `start` is
    /// the recording's starting state: the state at the end is compared in its
    /// fields' order and names, those of the version that made the recording.
    Player(form::World& world, sim::MainLoop& loop, std::vector<ScriptAction> journal,
           int format = kRecordingFormat, long long iterations = 0, std::string start = {});

    /// The next line (or tick of a ticks line), or one iteration when the next
    /// comes later. False once the replay has ended, at the end line or where
    /// it parted.
    bool step();
    bool ended() const { return ended_; }
    bool matched() const { return ended_ && parted_.empty(); }
    long long iterations() const { return count_; }
    /// The share of the recording played, from 0 to 1: by iterations, or by
    /// lines for a recording of no iterations.
    double sharePlayed() const;
    /// The recorded session's milliseconds at the replay's point: those of the
    /// last tick played. Nothing before the first tick, and for a recording of
    /// format 1, which holds no time.
    std::optional<std::int64_t> sessionMs() const;
    /// The same for the iteration just played, the iterations between two
    /// ticks spread evenly over the time between them: when the window ran
    /// it, as near as the journal tells. Always before the next tick's time.
    std::optional<std::int64_t> sessionMsNow() const;
    /// The recording's format: what it holds and by which rules it plays.
    int format() const { return format_; }
    /// "replay matches the recording", or where and how the replay parted from
    /// it, with the last iteration where the table matched.
    std::string verdict() const;

    /// The program reads `kind` (see kReadKinds): the journal's answer, which
    /// must be the next line. Nothing, and the replay parts, when it is not.
    std::optional<ScriptAction> take(std::string_view kind);

  private:
    void part(const std::string& why);
    void performOutsideKey();
    /// The iterations run when the next line, or the next tick of a ticks
    /// line, comes.
    long long nextAt() const;
    /// Where the journal's next tick plays: after how many iterations, at
    /// which session milliseconds. None when no tick is left.
    struct TickMoment {
        long long at;
        std::int64_t ms;
    };
    std::optional<TickMoment> nextTick() const;
    std::string nextName() const;

    form::World& world_;
    sim::MainLoop& loop_;
    std::vector<ScriptAction> journal_;
    InputPath input_;
    int format_;
    long long total_;
    std::string start_;
    std::size_t next_ = 0;
    /// Within a ticks line: the next tick, and the iterations and session
    /// milliseconds of the one before it.
    std::size_t tickNext_ = 0;
    long long tickAt_ = 0;
    std::int64_t tickMs_ = 0;
    std::optional<std::int64_t> sessionMs_;
    /// The clock's last read, and the read the tick just played holds and
    /// the replay has not taken yet.
    std::optional<long long> lastClockSeconds_;
    std::optional<std::string> tickClock_;
    long long count_ = 0;
    long long lastCheck_ = 0;
    bool ended_ = false;
    std::string parted_;
};

/// Loads a recording's starting state into `world` at the moment it was saved
/// (`clock` holds that time while it loads); the reason, as "FILE:LINE:
/// reason", when the state is refused, and the world is then as it was.
common::Reason loadRecordingStart(form::World& world, OutsideClock& clock,
                                  const Recording& recording, const std::string& fileName);

}  // namespace program
