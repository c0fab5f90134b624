// The order of the steps of an iteration matters: scenarios, logs and the
// sequence of random draws depend on it.
#include "sim/main_loop.h"

#include <cmath>
#include <string>

#include "common/numbers.h"
#include "physics/passes.h"
#include "sim/event_log.h"
#include "sim/pause.h"
#include "sim/proximity_readout.h"
#include "sim/schedules.h"

namespace sim {

namespace {
constexpr std::int32_t kLastIteration = 999999;
}

bool readoutDue(std::int32_t iteration, double period) {
    if (!(period >= 1)) return false;
    const double q = iteration / period;
    return q == std::floor(q);
}

MainLoop::MainLoop(form::World& world, int threads)
    : world_(world),
      gravity_(threads),
      collision_(threads),
      plotter_(world),
      attractorBox_(world.form.TxTenner),
      readoutPeriodBox_(world.form.Text13),
      tagBox_(world.form.TxTag) {
    onEscape_ = [this](int i) {
        ++world_.counts.escapes;
        Estrange(world_, i);
        noteEvent(
            world_,
            {form::RunEventKind::Escape, i, -1, world_.table.BodyName[physics::clampRow(i)], {}});
        world_.form.Command6.press();
    };
    drawBodies_ = [this](const physics::BodyTable& t, int top) { plotter_.drawAll(t, top); };
    drawDebris_ = [this](std::int16_t x, std::int16_t y, std::int16_t z, int i) {
        BomBB(world_, plotter_.frame(), x, y, z, i);
    };
    onMerge_ = [this](int survivor, int victim) {
        ++world_.counts.mergers;
        const auto& names = world_.table.BodyName;
        logMessage(world_, names[physics::clampRow(victim)] + " impacts " +
                               names[physics::clampRow(survivor)]);
        noteEvent(world_, {form::RunEventKind::Merger, survivor, victim,
                           names[physics::clampRow(survivor)], names[physics::clampRow(victim)]});
    };
}

void MainLoop::countOrbits() {
    auto& run = world_.run;
    const auto& t = world_.table;
    const int f = physics::clampRow(run.Focus);
    const double x = t.PosX[f];
    const double y = t.PosY[f];
    const double xs = t.PosX[2];
    const double ys = t.PosY[2];
    if (x < xs && y < ys)
        run.FocusQuadrant = 1;
    else if (x < xs && y > ys)
        run.FocusQuadrant = 2;
    else if (x > xs && y > ys)
        run.FocusQuadrant = 3;
    else if (x > xs && y < ys)
        run.FocusQuadrant = 4;
    // Passing from the upper right to the upper left of the Sun completes an orbit.
    if (run.PrevQuadrant == 4 && run.FocusQuadrant == 1) {
        ++run.OrbitCount;
        if (run.OrbitCount > 1)
            run.OrbitPeriod = static_cast<double>(run.OrbitIterations) / (run.OrbitCount - 1);
    }
    run.PrevQuadrant = run.FocusQuadrant;
}

void MainLoop::iterate() {
    if (!world_.running || !takeIteration(world_)) return;
    auto& run = world_.run;
    auto& f = world_.form;

    run.Iteration = run.Iteration >= kLastIteration + 1 ? kLastIteration + 1 : run.Iteration + 1;
    if (f.ChWorld.checked()) f.LaTemps.setCaption(std::to_string(run.Iteration));
    if (run.Iteration > kLastIteration) run.Iteration = 0;

    checkSchedules(world_);

    run.AttractorTop = physics::attractorTopFrom(attractorBox_.value());
    int debris = 99;
    if (run.ElapsedSeconds < 15) debris = 33;
    if (run.ElapsedSeconds < 5) debris = 10;

    if (run.Focus > 2) countOrbits();

    physics::motionPass(world_.table, run, onEscape_);

    plotter_.begin(viewFrame(world_, tagBox_.value()));
    gravity_.run(world_.table, run, drawBodies_);

    // Nothing moves between the two passes, so the gravity pass's record of
    // who came near whom spares the collision pass most of its search.
    const bool merged = collision_.run(world_.table, run, world_.rng, debris, drawDebris_, onMerge_,
                                       &gravity_.contactHints());
    // Early in a large run the census would cost more than the merges it reports.
    if (merged && (run.ElapsedSeconds > 9 || run.LiveCount < 500)) f.Command6.press();

    if (run.OrbitCount > 0) ++run.OrbitIterations;

    if (readoutDue(run.Iteration, readoutPeriodBox_.value())) Tiktok(world_);
}

}  // namespace sim
