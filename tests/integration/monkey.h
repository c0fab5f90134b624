// A seeded user-action monkey: random typing, clicks, double clicks and scroll
// moves on whatever control a user could reach, interleaved with iterations
// and virtual time, on the program wired exactly as the window wires it. After
// every action the World must still hold together.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "controls/control.h"
#include "form/world.h"
#include "sim/main_loop.h"
#include "sim/view_places.h"
#include "tests/wired_world.h"

namespace monkey {

struct Action {
    /// Point: a click (a double click with `value` 1) at a place of a view,
    /// hovering there first; Wheel: `value` notches over a view.
    enum class Kind { Type, DoubleClick, Click, Scroll, Iterate, Wait, Point, Wheel };
    Kind kind = Kind::Iterate;
    int control = 0;     ///< index into form::allControls; Point, Wheel: into Session::views
    std::string text;    ///< Type
    int value = 0;       ///< Scroll: the value; Iterate: iterations; Wait: milliseconds
    double where = 0.0;  ///< Scroll: 0..1 place in the range, <0 the minimum, >1 the maximum;
                         ///< Point: 0..1 across the view, <0 on a body's dot; Wheel: >0.5 Ctrl
    double down = 0.0;   ///< Point: 0..1 down the view, or down the table to the body
};

/// `count` actions on `controls` (a session's list) and on `views` (the
/// surfaces the mouse can point at) drawn from `seed`: the same seed always
/// gives the same list.
std::vector<Action> randomActions(const std::vector<controls::Control*>& controls,
                                  std::size_t views, std::uint64_t seed, int count);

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
    /// The main view (the window's surface) and every picture.
    const std::vector<controls::Canvas*>& views() const { return views_; }
    /// The name of view k for a report.
    std::string viewName(std::size_t k) const;

  private:
    /// A Point or Wheel action.
    void point(const Action& a);
    /// Where view k (in the main view for any but the edge and side views)
    /// draws the row `down` of the way down the table, if it draws it.
    std::optional<sim::TwipPoint> drawnDot(std::size_t k, double down) const;
    testsupport::WiredWorld wired_;
    form::World* world_;
    std::unique_ptr<sim::MainLoop> loop_;
    std::vector<controls::Control*> controls_;
    std::vector<controls::Canvas*> views_;
    std::vector<controls::PictureBox*> viewPictures_;  ///< null for the surface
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
