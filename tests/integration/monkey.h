// A seeded user-action monkey: random typing, clicks, double clicks and scroll
// moves on whatever control a user could reach, interleaved with iterations
// and virtual time, on the program wired exactly as the window wires it. After
// every action the World must still hold together.
#pragma once

#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "controls/control.h"
#include "form/world.h"
#include "sim/main_loop.h"
#include "tests/wired_world.h"

namespace monkey {

struct Action {
    enum class Kind { Type, DoubleClick, Click, Scroll, Iterate, Wait };
    Kind kind = Kind::Iterate;
    int control = 0;     ///< index into form::allControls
    std::string text;    ///< Type
    int value = 0;       ///< Scroll: the value; Iterate: iterations; Wait: milliseconds
    double where = 0.0;  ///< Scroll: 0..1 place in the range, <0 the minimum, >1 the maximum
};

/// `count` actions on `controls` (a session's list) drawn from `seed`: the same
/// seed always gives the same list.
std::vector<Action> randomActions(const std::vector<controls::Control*>& controls,
                                  std::uint64_t seed, int count);

/// The wired program in a fresh folder, driven by virtual time.
class Session {
  public:
    Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    /// Performs one action; one on a control a user cannot reach now (hidden,
    /// disabled, locked) does nothing.
    void perform(const Action& a);
    /// What is wrong with the World now, or empty.
    std::string brokenInvariant() const;

    form::World& world() { return *world_; }
    const std::vector<controls::Control*>& controls() const { return controls_; }

  private:
    testsupport::WiredWorld wired_;
    form::World* world_;
    std::unique_ptr<sim::MainLoop> loop_;
    std::vector<controls::Control*> controls_;
};

/// Runs `actions` in a new session; the index of the first action after which
/// an invariant breaks (and what broke), or -1.
struct Outcome {
    int failedAt = -1;
    std::string broken;
};
Outcome run(const std::vector<Action>& actions);

/// The shortest list found by halving that still breaks an invariant.
std::vector<Action> shrink(std::vector<Action> failing);

/// One line per action, e.g. "type TXmo=1e308", for a failure report.
std::string describe(const std::vector<Action>& actions);

}  // namespace monkey
