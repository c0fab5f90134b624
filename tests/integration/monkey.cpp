// The monkey's actions, its session on the wired program and the shrinking of
// a failing action list.
#include "tests/integration/monkey.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string_view>
#include <utility>

#include "controls/canvas.h"
#include "controls/widgets.h"
#include "form/control_registry.h"
#include "program/pointer.h"
#include "sim/view_places.h"

namespace monkey {

namespace {

using controls::Control;

/// The intervals a timer may have: the auto clear at most 30 s (`TXref` stops
/// at 30), the strip between 15 ms and 15 s (its period's range), every other
/// timer within what a timer takes.
std::pair<int, int> intervalRange(std::string_view timer) {
    // Each pair is an inclusive range of milliseconds that brokenInvariant checks a timer's
    // intervalMs against. Names must match exactly, so any other name, an empty one included, gets
    // 0..65535.
    if (timer == "Tiball") return {0, 30000};
    if (timer == "TimWo") return {15, 15000};
    return {0, 65535};
}

/// Texts a user might type: ordinary numbers, limits of the integer types,
/// extremes of double, spellings of NaN and infinity, blanks, junk, non-ASCII.
const std::vector<std::string> kTexts = {
    "",
    "0",
    "1",
    "-1",
    "2",
    "7",
    "10",
    "42",
    "99",
    "100",
    "500",
    "999",
    "1000",
    "3333",
    "5000",
    "9999",
    "10000",
    "15000",
    "32767",
    "32768",
    "-32768",
    "65535",
    "65536",
    "2147483647",
    "2147483648",
    "-2147483649",
    "0.5",
    "-0.25",
    "1E+15",
    "1e300",
    "1e308",
    "-1e308",
    "1e309",
    "1e-300",
    "1e-320",
    "-1e-320",
    "NaN",
    "nan",
    "Inf",
    "-Inf",
    "infinity",
    " 12 ",
    "1 2",
    "12abc",
    "abc",
    ".",
    "-",
    "+",
    "e5",
    "1e",
    "1e+",
    "--5",
    "0x1F",
    "١٢",
    "é€",
    "\xff\xfe",
    "\t",
    std::string(300, '9'),
    std::string(2000, 'x'),
};

// True when c's dynamic type is T or derives from T. A null c gives false, because dynamic_cast of
// a null pointer yields null.
template <typename T>
bool is(const Control* c) {
    return dynamic_cast<const T*>(c) != nullptr;
}

/// A user reaches a control only when it and every frame around it is visible
/// and enabled.
bool reachable(const Control* c) {
    // Walks from the control up through each parent until a null parent, so a hidden or disabled
    // frame shuts off everything inside it. A null control counts as reachable.
    for (; c != nullptr; c = c->parent())
        if (!c->visible() || !c->enabled()) return false;
    return true;
}

// Seven times in ten this returns a fixed text from kTexts, chosen by g() modulo the list's size.
// Otherwise it returns a generated number.
std::string randomText(std::mt19937_64& g) {
    std::uniform_int_distribution<int> pick(0, 9);
    // pick yields 0..9, so the values 0..6 take the list branch.
    if (pick(g) < 7) return kTexts[g() % kTexts.size()];
    // A random number of the kind the boxes hold, sometimes negative or fractional.
    std::ostringstream s;
    // The exponent is uniform in [-3, 6), so magnitudes run from 0.001 to just under a million,
    // spread evenly over the decades. An exponent of 2.5 gives about 316.
    const double magnitude = std::pow(10.0, std::uniform_real_distribution<double>(-3, 6)(g));
    // The factor in [-0.2, 1.0) makes about one value in six negative. With magnitude 316 the
    // value falls in [-63.2, 316).
    const double v = std::uniform_real_distribution<double>(-0.2, 1.0)(g) * magnitude;
    // Half the values are truncated toward zero, so 315.7 prints as 315. The rest use the stream's
    // default format: six significant digits, with exponent notation when needed.
    if (pick(g) < 5)
        s << static_cast<long long>(v);
    else
        s << v;
    return s.str();
}

}  // namespace

// Draws until exactly count actions are kept; a draw on a control that takes no input is thrown
// away and drawn again. controls and views must be non-empty, since their sizes are modulo
// divisors. controls must hold at least one input-taking control for the loop to finish, and count
// must not be negative.
std::vector<Action> randomActions(const std::vector<Control*>& controls, std::size_t views,
                                  std::uint64_t seed, int count) {
    // The generator is seeded once and every draw below happens in a fixed order, so a seed always
    // reproduces the same list.
    std::mt19937_64 g(seed);
    std::vector<Action> out;
    out.reserve(static_cast<std::size_t>(count));
    while (static_cast<int>(out.size()) < count) {
        Action a;
        // roll is 0..99 and splits the kinds: 0-5 Iterate, 6-15 Wait, 16-23 Point, 24-26 Wheel,
        // and 27-99 an action on a control.
        const int roll = static_cast<int>(g() % 100);
        // Iterations are few: a user can make a table whose iteration is slow.
        if (roll < 6) {
            a.kind = Action::Kind::Iterate;
            a.value = 1 + static_cast<int>(g() % 2);
        } else if (roll < 16) {
            a.kind = Action::Kind::Wait;
            a.value = 1 + static_cast<int>(g() % 3000);  // up to three seconds: every timer fires
        } else if (roll < 24) {
            a.kind = Action::Kind::Point;
            a.control = static_cast<int>(g() % views);
            // One Point in four is a double click; Session::point reads value 1 as a double click.
            a.value = g() % 4 == 0 ? 1 : 0;
            // A third near the middle, where the focus views draw the selection,
            // a third on a body of the main views, a third anywhere.
            std::uniform_real_distribution<double> across(0, 1);
            std::uniform_real_distribution<double> middle(0.45, 0.55);
            const int aim = static_cast<int>(g() % 3);
            // Aim 1 stores -1 in where, which Session::point reads as "on a body's dot". down is
            // then a 0..1 fraction of the table rather than of the view.
            a.where = aim == 0 ? middle(g) : aim == 1 ? -1.0 : across(g);
            a.down = aim == 0 ? middle(g) : across(g);
        } else if (roll < 27) {
            a.kind = Action::Kind::Wheel;
            a.control = static_cast<int>(g() % views);
            // Wheel moves run from -3 to +3 notches, zero included. where above 0.5, an even
            // chance, means Ctrl is held.
            a.value = static_cast<int>(g() % 7) - 3;
            a.where = std::uniform_real_distribution<double>(0, 1)(g);
        } else {
            // The order of the is<> checks below decides the kind when a control matches more than
            // one class.
            a.control = static_cast<int>(g() % controls.size());
            const Control* c = controls[static_cast<std::size_t>(a.control)];
            // dbl is drawn before the control's type is known, so every control action uses up
            // this draw.
            const bool dbl = g() % 5 == 0;
            if (is<controls::TextBox>(c)) {
                a.kind = dbl ? Action::Kind::DoubleClick : Action::Kind::Type;
                a.text = randomText(g);
            } else if (is<controls::ScrollBar>(c)) {
                a.kind = Action::Kind::Scroll;
                const int end = static_cast<int>(g() % 4);
                // A quarter of the moves aim below the minimum (-1) and a quarter above the
                // maximum (2); perform clamps these to min and max. The other half land inside the
                // range.
                a.where = end == 0   ? -1.0
                          : end == 1 ? 2.0
                                     : std::uniform_real_distribution<double>(0, 1)(g);
            } else if (is<controls::Label>(c) || is<controls::PictureBox>(c)) {
                a.kind = dbl ? Action::Kind::DoubleClick : Action::Kind::Click;
            } else if (is<controls::Button>(c) || is<controls::CheckBox>(c) ||
                       is<controls::OptionButton>(c)) {
                a.kind = Action::Kind::Click;
            } else {
                // continue skips the push_back, so out.size() stays the same and the while loop
                // draws again.
                continue;  // frames and static pictures take no input
            }
        }
        out.push_back(std::move(a));
    }
    return out;
}

Session::Session() : wired_("tavlen-monkey"), world_(wired_.world.get()) {
    loop_ = std::make_unique<sim::MainLoop>(*world_);
    controls_ = form::allControls(world_->form);
    // Index 0 is always the surface, paired with a null picture. views_ and viewPictures_ grow in
    // step, so an index k names the same view in both.
    views_.push_back(&world_->form.surface);
    viewPictures_.push_back(nullptr);
    for (form::PictureBox* p : world_->form.pictures()) {
        views_.push_back(&p->canvas);
        viewPictures_.push_back(p);
    }
}

// PiZX's canvas is the edge view and PiZY's the side view; every other canvas, the surface
// included, counts as the main view. With TopIndex 42 and down 0.5 the row is 21. The result is
// whatever sim::bodyPlace gives for that row, possibly nothing.
std::optional<sim::TwipPoint> Session::drawnDot(std::size_t k, double down) const {
    const form::Form& f = world_->form;
    const controls::Canvas* view = views_[k];
    const sim::View v = view == &f.PiZX.canvas   ? sim::View::Edge
                        : view == &f.PiZY.canvas ? sim::View::Side
                                                 : sim::View::Main;
    // Capping at kMaxRow keeps the row inside the table, and the std::max below turns a negative
    // row into 0.
    const int top = std::min<int>(world_->run.TopIndex, physics::kMaxRow);
    const int row = static_cast<int>(down * top);
    return sim::bodyPlace(*world_, sim::viewFrame(*world_), v, std::max(row, 0));
}

std::string Session::viewName(std::size_t k) const {
    // Index 0 holds a null picture, so it reports "surface".
    return viewPictures_[k] ? viewPictures_[k]->name() : "surface";
}

void Session::point(const Action& a) {
    const auto k = static_cast<std::size_t>(a.control);
    controls::PictureBox* picture = viewPictures_[k];
    // The wide view covers the main view when shown.
    if (picture ? !reachable(picture) : world_->form.FrameB.visible()) return;
    controls::Canvas& view = *views_[k];
    if (a.kind == Action::Kind::Wheel) {
        // where above 0.5 becomes the Ctrl flag.
        program::wheelOver(*world_, view, a.value, a.where > 0.5);
        return;
    }
    // Fractions become twips: where 0.5 on a view 6000 twips wide gives x = 3000.
    double x = a.where * view.widthTwips();
    double y = a.down * view.heightTwips();
    // A negative where swaps x and y for a body's drawn place. When no place is drawn, the action
    // does nothing.
    if (a.where < 0) {
        // On the dot of a live body, as far down the table as `down` says.
        const std::optional<sim::TwipPoint> dot = drawnDot(k, a.down);
        if (!dot) return;
        x = static_cast<double>(dot->x);
        y = static_cast<double>(dot->y);
    }
    (void)program::bodyTip(*world_, view, x, y);
    // The picture's own click comes first, as in the window.
    if (a.value == 1) {
        // onDoubleClick may be empty, so it is tested before the call.
        if (picture && picture->onDoubleClick) picture->onDoubleClick();
        program::doubleClickView(*world_, view, x, y);
    } else {
        if (picture) picture->click();
        program::clickView(*world_, view, x, y);
    }
}

// Time and view kinds return from the switch. The control kinds break out of it to the lookup
// below.
void Session::perform(const Action& a) {
    switch (a.kind) {
        case Action::Kind::Iterate:
            for (int k = 0; k < a.value; ++k) {
                // Each iteration is followed by one millisecond of virtual time, so due timers can
                // fire between iterations.
                loop_->iterate();
                wired_.scheduler.advance(1);
            }
            return;
        case Action::Kind::Wait:
            wired_.scheduler.advance(a.value);
            return;
        case Action::Kind::Point:
        case Action::Kind::Wheel:
            point(a);
            return;
        default:
            break;
    }
    // Point and Wheel have already returned, so a.control here indexes controls_, not views.
    Control* c = controls_[static_cast<std::size_t>(a.control)];
    if (!reachable(c)) return;
    if (auto* box = dynamic_cast<controls::TextBox*>(c)) {
        if (a.kind == Action::Kind::DoubleClick) {
            box->doubleClick();
        } else if (!box->locked()) {
            box->type(a.text);
            box->leave();
        }
    } else if (auto* bar = dynamic_cast<controls::ScrollBar*>(c)) {
        // The value inside the range is truncated: with min 0, max 100 and where 0.375 it is 37.
        const int span = bar->max() - bar->min();
        const int v = a.where < 0   ? bar->min()
                      : a.where > 1 ? bar->max()
                                    : bar->min() + static_cast<int>(a.where * span);
        bar->setValue(v);
    } else if (auto* label = dynamic_cast<controls::Label*>(c)) {
        a.kind == Action::Kind::DoubleClick ? label->doubleClick() : label->click();
    } else if (auto* picture = dynamic_cast<controls::PictureBox*>(c)) {
        if (a.kind == Action::Kind::DoubleClick) {
            if (picture->onDoubleClick) picture->onDoubleClick();
        } else {
            picture->click();
        }
    } else if (auto* button = dynamic_cast<controls::Button*>(c)) {
        button->click();
    } else if (auto* check = dynamic_cast<controls::CheckBox*>(c)) {
        check->click();
    } else if (auto* option = dynamic_cast<controls::OptionButton*>(c)) {
        option->click();
    }
}

// Every broken rule is appended to one stream, each ending in "; ". An empty string means the
// World holds.
std::string Session::brokenInvariant() const {
    const form::World& w = *world_;
    const physics::RunState& r = w.run;
    const physics::BodyTable& t = w.table;
    // Valid rows are 0..kMaxRow inclusive.
    auto inTable = [](int row) { return row >= 0 && row <= physics::kMaxRow; };
    std::ostringstream why;
    int faults = 0;
    // Every failure goes through fault(), which counts it and hands back the shared stream. The
    // count caps the per-row loop below.
    auto fault = [&]() -> std::ostringstream& {
        ++faults;
        return why;
    };
    if (!inTable(r.Focus)) fault() << "Focus " << r.Focus << " outside the table; ";
    if (!inTable(r.TopIndex)) fault() << "TopIndex " << r.TopIndex << " outside the table; ";
    if (!inTable(r.AttractorTop))
        fault() << "AttractorTop " << r.AttractorTop << " outside the table; ";
    for (std::size_t s = 0; s < r.BurstSlots.size(); ++s)
        if (!inTable(r.BurstSlots[s])) fault() << "BurstSlots(" << s << ") outside the table; ";
    // -2 means that no nova found a row yet.
    if (w.nova.NovaChild != -2 && !inTable(w.nova.NovaChild))
        fault() << "NovaChild " << w.nova.NovaChild << " outside the table; ";
    if (!inTable(w.nova.DominantPlanet))
        fault() << "DominantPlanet " << w.nova.DominantPlanet << " outside the table; ";
    // The loop stops once ten faults are counted, the ones found above included, which keeps the
    // report bounded. The timer checks after it still run.
    for (int i = 0; i < physics::kRows && faults < 10; ++i) {
        const auto u = static_cast<std::size_t>(i);
        if (t.Dead[u] != 0 && t.Dead[u] != 1) fault() << "Dead(" << i << ") " << t.Dead[u] << "; ";
        if (t.Impacts[u] < 0 || t.Impacts[u] > 99)
            fault() << "Impacts(" << i << ") " << t.Impacts[u] << "; ";
        const float scar = t.ScarLevel[u];
        // ScarLevel is a float compared with exact values, so anything else, such as 17.5, is
        // reported.
        if (scar != 0 && scar != 17 && scar != 111 && scar != 222)
            fault() << "ScarLevel(" << i << ") " << scar << "; ";
        // Mass, position and velocity are checked only for rows up to TopIndex whose Dead is 0.
        if (i <= r.TopIndex && t.Dead[u] == 0) {
            if (!std::isfinite(t.Mass[u]) || t.Mass[u] < 0)
                fault() << "Mass(" << i << ") " << t.Mass[u] << "; ";
            for (double v : {t.PosX[u], t.PosY[u], t.PosZ[u], t.VelX[u], t.VelY[u], t.VelZ[u]})
                if (!std::isfinite(v)) {
                    fault() << "row " << i << " has a position or velocity that is not finite; ";
                    // Stopping at the first non-finite component reports each row at most once.
                    break;
                }
        }
    }
    // const_cast lets this const method call timers() on the form; the timers are only read here.
    for (const controls::Timer* timer : const_cast<form::Form&>(w.form).timers()) {
        const auto [least, most] = intervalRange(timer->name());
        if (timer->intervalMs() < least || timer->intervalMs() > most)
            fault() << timer->name() << " interval " << timer->intervalMs() << "; ";
    }
    return why.str();
}

// A fresh Session replays the list from the same starting world. The first action after which
// brokenInvariant reports anything ends the run with its index and report; an unbroken run returns
// failedAt -1.
Outcome run(const std::vector<Action>& actions) {
    Session s;
    for (std::size_t k = 0; k < actions.size(); ++k) {
        s.perform(actions[k]);
        if (std::string broken = s.brokenInvariant(); !broken.empty())
            return {static_cast<int>(k), broken};
    }
    return {};
}

// For each chunk size, the code tries the list without the chunk at start. If that still fails, it
// keeps the shorter list and tries the same start again; if not, it moves past the chunk. Sizes
// halve down to 1: eight actions give passes of 4, 2 and 1. A list of zero or one action is
// returned unchanged.
std::vector<Action> shrink(std::vector<Action> failing) {
    // Halving: drop ever smaller chunks while the rest still fails.
    for (std::size_t chunk = failing.size() / 2; chunk >= 1; chunk /= 2) {
        for (std::size_t start = 0; start + chunk <= failing.size();) {
            std::vector<Action> candidate(failing.begin(),
                                          failing.begin() + static_cast<long>(start));
            candidate.insert(candidate.end(), failing.begin() + static_cast<long>(start + chunk),
                             failing.end());
            // The shorter list may fail earlier, or on another rule. Cutting it after that action
            // keeps only what is needed to reach a failure.
            if (const Outcome o = run(candidate); o.failedAt >= 0) {
                candidate.resize(static_cast<std::size_t>(o.failedAt) + 1);
                failing = std::move(candidate);
            } else {
                start += chunk;
            }
        }
        if (chunk == 1) break;
    }
    return failing;
}

std::string describe(const std::vector<Action>& actions) {
    // A fresh Session's constructor rebuilds the control and view lists that the indices were
    // drawn against.
    Session names;  // only for the controls' names
    std::ostringstream out;
    for (const Action& a : actions) {
        // Point and Wheel index views and every other kind indexes controls, so even Iterate and
        // Wait look up controls()[a.control].
        const bool onView = a.kind == Action::Kind::Point || a.kind == Action::Kind::Wheel;
        const std::string name =
            onView ? names.viewName(static_cast<std::size_t>(a.control))
                   : names.controls()[static_cast<std::size_t>(a.control)]->name();
        switch (a.kind) {
            case Action::Kind::Iterate:
                out << "iterate " << a.value;
                break;
            case Action::Kind::Wait:
                out << "wait " << a.value << " ms";
                break;
            case Action::Kind::Type:
                // Text is cut to 60 bytes, so texts such as the 2000 x's stay readable in a
                // report.
                out << "type " << name << "=" << a.text.substr(0, 60);
                break;
            case Action::Kind::DoubleClick:
                out << "dblclick " << name;
                break;
            case Action::Kind::Click:
                out << "click " << name;
                break;
            case Action::Kind::Scroll:
                out << "scroll " << name << " to " << a.where;
                break;
            case Action::Kind::Point:
                out << (a.value == 1 ? "dblclick " : "click ") << name;
                if (a.where < 0)
                    out << " on the dot of row " << a.down << " of the table";
                else
                    out << " at " << a.where << "," << a.down;
                break;
            case Action::Kind::Wheel:
                out << "wheel " << name << " " << a.value << (a.where > 0.5 ? " with Ctrl" : "");
                break;
        }
        out << "\n";
    }
    return out.str();
}

}  // namespace monkey
