// Replays a recording's journal against its starting state: each line at the
// count of iterations it was recorded at, iterations in between, and the
// program's reads answered from the journal. It knows that the replay goes as
// the recording went by the checks of the table on the way and the state at
// the end; the first place where they part ends the replay.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "form/world.h"
#include "program/recording.h"
#include "program/script.h"
#include "sim/main_loop.h"

namespace program {

class OutsideClock;

class Player {
  public:
    /// `start` is the recording's starting state: the state at the end is
    /// compared in its fields' order and names, those of the version that
    /// made the recording.
    Player(form::World& world, sim::MainLoop& loop, std::vector<ScriptAction> journal,
           std::string start = {});

    /// The next line, or one iteration when the next line comes later. False
    /// once the replay has ended, at the end line or where it parted.
    bool step();
    bool ended() const { return ended_; }
    bool matched() const { return ended_ && parted_.empty(); }
    long long iterations() const { return count_; }
    /// "replay matches the recording", or where and how the replay parted from it.
    std::string verdict() const;

    /// The program reads `kind` (see kReadKinds): the journal's answer, which
    /// must be the next line. Nothing, and the replay parts, when it is not.
    std::optional<ScriptAction> take(std::string_view kind);

  private:
    void part(const std::string& why);
    void performOutsideKey();

    form::World& world_;
    sim::MainLoop& loop_;
    std::vector<ScriptAction> journal_;
    std::string start_;
    ScriptRunner runner_;
    std::size_t next_ = 0;
    long long count_ = 0;
    long long lastCheck_ = 0;
    bool ended_ = false;
    std::string parted_;
};

/// Loads a recording's starting state into `world` at the moment it was saved
/// (`clock` holds that time while it loads); the reason, as "FILE:LINE:
/// reason", when the state is refused, and the world is then as it was.
std::optional<std::string> loadRecordingStart(form::World& world, OutsideClock& clock,
                                              const Recording& recording,
                                              const std::string& fileName);

}  // namespace program
