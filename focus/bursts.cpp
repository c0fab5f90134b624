// Bursts. Every draw of the generator below happens in the order written;
// the rest of a run's draws depend on it.
#include "focus/bursts.h"

#include <cmath>

#include "common/numbers.h"
#include "common/text_format.h"
#include "focus/focus_canvas.h"
#include "focus/focus_places.h"
#include "sim/main_views.h"

namespace focus {

namespace {

double rnd(form::World& world) {
    return static_cast<double>(world.rng.draw());
}

/// A whole number from -width to width - 1.
double spread(form::World& world, double width) {
    // For width 111: a draw of 0.25 gives floor(55.5) - 111 = -56, and a draw near 1 gives 221 -
    // 111 = 110.
    return std::floor(2 * rnd(world) * width) - width;
}

// Each dot takes three draws, a, b, then e. Its x offset a is the same in both views, b moves it
// on PicMoon and e on PicSide.
void dotBurst(form::World& world, int dots, double width, int row) {
    auto& moon = world.form.PicMoon.canvas;
    auto& side = world.form.PicSide.canvas;
    const common::Rgb colour = sim::bodyColour(world, physics::clampRow(row));
    for (int n = 0; n < dots; ++n) {
        const double a = spread(world, width);
        const double b = spread(world, width);
        const double e = spread(world, width);
        plotAt(moon, kMoonX + a, kMoonY - b, colour);
        plotAt(side, kMoonX + a, kSideY + e, colour);
    }
}

/// Half in the new world's colour, half in its parent's: a cube of +-444
/// twips whose far corners are pulled towards the centre.
void novaCloud(form::World& world, int pairs, double mx, double my, double mz) {
    auto& slots = world.run.BurstSlots;
    auto& moon = world.form.PicMoon.canvas;
    auto& side = world.form.PicSide.canvas;
    const common::Rgb child = sim::bodyColour(world, physics::clampRow(slots[4]));
    const common::Rgb parent = sim::bodyColour(world, physics::clampRow(slots[5]));
    // The cloud centres halfway between the body's place and the point kMoonX, kMoonY, kSideY.
    const double cx = (mx + kMoonX) / 2;
    const double cy = (my + kMoonY) / 2;
    const double cz = (mz + kSideY) / 2;
    for (int n = 0; n < 2 * pairs; ++n) {
        double a = spread(world, 444);
        double b = spread(world, 444);
        double e = spread(world, 444);
        // Only points beyond 500 twips take three extra draws, so a point costs four or seven
        // draws. For example, a = b = e = 400 gives about 693; with draws of 0.5 each, every
        // coordinate becomes 60.
        if (std::sqrt(b * b + a * a + e * e) > 500) {
            a = common::roundHalfEven(a * rnd(world) * 0.3);
            b = common::roundHalfEven(b * rnd(world) * 0.3);
            e = common::roundHalfEven(e * rnd(world) * 0.3);
        }
        // One more draw per point picks the child's or the parent's colour, each about half the
        // time.
        const common::Rgb colour = std::floor(2 * rnd(world)) == 0 ? child : parent;
        plotAt(moon, cx + a, cy + b, colour);
        plotAt(side, cx + a, cz + e, colour);
    }
}

}  // namespace

void refreshImpactTip(form::World& world) {
    const int f = physics::clampRow(world.run.Focus);
    // The tip is the focused body's impact count from world.table.Impacts, followed by " impacts".
    world.form.LaFocal.setToolTip(common::withLeadingBlank(world.table.Impacts[f]) + " impacts");
}

void burstsOnSelected(form::World& world) {
    auto& slots = world.run.BurstSlots;
    const int f = world.run.Focus;
    // Slots are checked in the order 3, 0, 1, and that order fixes the draws. Each slot is emptied
    // once it fires, so a burst shows only once. Slot 1 spreads over 333 instead of 111.
    if (slots[3] == f) {
        dotBurst(world, 16, 111, slots[3]);
        slots[3] = 0;
    }
    if (slots[0] == f) {
        dotBurst(world, 33, 111, slots[0]);
        slots[0] = 0;
    }
    if (slots[1] == f) {
        dotBurst(world, 33, 333, slots[1]);
        slots[1] = 0;
    }
}

void burstsOnLocal(form::World& world, BurstTick& tick, int j, double mx, double my, double mz) {
    auto& slots = world.run.BurstSlots;
    // A body with BodyKind above 10 sets cloudSize before the nova check, so its cloud uses 17
    // pairs. The value stays in tick for later calls with the same tick.
    if (world.table.BodyKind[physics::clampRow(j)] > 10) tick.cloudSize = 17;
    for (int k : {0, 1, 2}) {
        // Slots 0 to 2 that name j are emptied here without any dots; the impact tip is refreshed
        // each time.
        if (slots[k] != j) continue;
        slots[k] = 0;
        refreshImpactTip(world);
    }
    if (slots[4] == j) {
        novaCloud(world, tick.cloudSize, mx, my, mz);
        slots[4] = 0;
        // Slot 5 holds the parent's row for the cloud colours and is emptied along with slot 4.
        slots[5] = 0;
        refreshImpactTip(world);
    }
}

}  // namespace focus
