// A World whose focus view timer ticks on a virtual scheduler, with the
// selection bar setting Focus as the selection handler does, every focus and
// wide picture recording its plots and the names printed in PicMoon and
// PicSide recorded apart.
#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "controls/canvas.h"
#include "controls/clock.h"
#include "controls/desktop.h"
#include "controls/timer.h"
#include "focus/focus_view.h"
#include "form/world.h"
#include "physics/radius_model.h"
#include "tests/live_body.h"

namespace focustest {

/// The row the focus tests select: a world of its own beside the Sun and Mars.
inline constexpr int kF = 5;

using Plots = std::vector<controls::Canvas::Plot>;

struct FocusWorld {
    FocusWorld() {
        world = std::make_unique<form::World>("/tmp/tavlen-focus-view", clock, desktop);
        auto& f = world->form;
        f.TimZkrol.onTick = [this] { focus::focusViewTick(*world); };
        f.Hcelest.onChange = [this] {
            world->run.Focus = static_cast<std::int16_t>(world->form.Hcelest.value());
        };
        f.Hcelest.setRange(0, 9999);
        for (auto* c : {&f.PicMoon.canvas, &f.PicSide.canvas, &f.PiWo.canvas, &f.PiVo.canvas})
            c->setRecording(true);
        f.PicMoon.canvas.setPainter(&moonPrints);
        f.PicSide.canvas.setPainter(&sidePrints);
        f.PicMoon.canvas.font = {"Georgia", 10, false};
        f.PicSide.canvas.font = {"Georgia", 10, false};
        world->table.Dead.fill(1);
        world->focusView.Magnification = 5;
        world->focusView.ZoomRate = 60;
        world->run.ContactScale = 1;  // as from the first "Go"
        body(2, "Sol", 1, 0, -1152);
        world->table.BodyKind[2] = 2;
        scheduler.attach(f.TimZkrol);
    }

    form::World& w() { return *world; }
    form::Form& form() { return world->form; }

    /// Makes row i a live natural body in colour (100, 150, 200).
    void body(int i, std::string name, double mass, double x, double y, double z = 0) {
        testsupport::makeLiveBody(*world, i, std::move(name), mass, x, y, z);
    }

    void select(int row) { form().Hcelest.setValue(row); }

    /// Lets virtual time run up to the next tick of the focus view.
    void tick() { scheduler.advance(form().TimZkrol.intervalMs()); }

    /// Forgets what has been plotted and printed so far.
    void forget() {
        auto& f = form();
        for (auto* c : {&f.PicMoon.canvas, &f.PicSide.canvas, &f.PiWo.canvas, &f.PiVo.canvas})
            c->clearRecording();
        moonPrints.prints.clear();
        sidePrints.prints.clear();
    }

    /// ContactScale / zs of the default scales (ScaleScroll 1, Magnification 5).
    double drawScale() const { return 1 / (1 / 100000.0 / world->focusView.Magnification); }
    /// The drawn radius of row j's outline (before any cap).
    double drawnRadius(int j) const {
        const auto& t = world->table;
        return drawScale() * (physics::Squash(t.Mass[j], t.BodyName[j], j, t) / 3333.333);
    }

    static Plots only(const Plots& plots, common::Rgb colour) {
        Plots out;
        std::copy_if(plots.begin(), plots.end(), std::back_inserter(out),
                     [colour](const auto& p) { return p.colour == colour; });
        return out;
    }
    static bool has(const Plots& plots, int x, int y, common::Rgb colour) {
        return std::find(plots.begin(), plots.end(), controls::Canvas::Plot{x, y, colour}) !=
               plots.end();
    }

    controls::FakeClock clock;
    controls::FakeDesktop desktop;
    controls::RecordingPainter moonPrints;
    controls::RecordingPainter sidePrints;
    controls::VirtualScheduler scheduler;
    std::unique_ptr<form::World> world;
};

/// Points of an outline of n points: the angle summed while it stays <= 2.3 pi.
inline int outlineLength(int n) {
    const double pi = 3.14159265358979;
    int count = 0;
    for (double a = 0; a <= 2.3 * pi; a += (2 * pi) / n)
        ++count;
    return count;
}

inline constexpr common::Rgb kBodyColour{100, 150, 200};

}  // namespace focustest
