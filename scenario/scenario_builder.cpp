// Settings and resets of a build, the body passes in order, and the finish
// (total mass, focus keeper, "Go").
#include "scenario/scenario_builder.h"

#include <algorithm>
#include <cmath>

#include "common/numbers.h"
#include "common/text_format.h"
#include "scenario/body_generation.h"
#include "scenario/name_generator.h"
#include "scenario/start_panel.h"

namespace scenario {

namespace {

// Inclusive upper row of the reset loop, so kRunRows + 1 rows are renamed and marked dead on every
// build.
constexpr int kRunRows = 3333;  // rows a build resets and names

void settingsAndResets(form::World& world, int k) {
    form::Form& f = world.form;
    physics::RunState& run = world.run;
    physics::BodyTable& t = world.table;

    run.MainScale = common::val(f.TxMscale.text());
    // Twice Text13, floored and clamped to 16 bits: a Text13 of "2.7" gives floor(5.4) = 5.
    run.MarkerPeriod = common::clampInt16(common::intFloor(2 * common::val(f.Text13.text())));
    // With CHfreeze checked, the focus number is kept from TXnewton and the time rate is
    // untouched. Otherwise the rate goes back to its lowest setting through Hspac's own handler
    // and the first Oplank option.
    if (f.CHfreeze.checked()) {
        world.RetainedFocus = common::toInt16(common::val(f.TXnewton.text()));
    } else {
        f.Hspac.setValue(1);
        f.Oplank[0].select();
    }
    run.LaunchCount = 1;
    f.LaThing.setCaption(common::numToText(run.LaunchCount));
    run.Iteration = 1;
    run.Scenario = static_cast<std::int16_t>(k);
    // Scenario 2 overrides the scale just read from TxMscale, both in the box and in the run
    // state.
    if (k == 2) {
        f.TxMscale.setText("4");
        run.MainScale = 4.0;
    }
    // The generator is reseeded from TXran's number on every build, after the scale and scenario
    // are set.
    world.rng.reseed(common::val(f.TXran.text()));

    f.Label13.setVisible(false);
    f.Labzi.setCaption("~");
    run.OrbitPeriod = 0;
    run.OrbitIterations = 0;
    run.MinSurfaceGap = 1e9 * 6;
    f.Command11.setEnabled(true);
    f.Command10.setEnabled(true);
    f.PicSide.canvas.clear();
    f.PicMoon.canvas.clear();
    world.NewObjectCount = 0;
    run.ElapsedSeconds = 0;
    run.LiveCount = 0;
    f.LaPlan.setCaption("~~");
    f.LaNu.setCaption("New Worlds");
    f.Labill.setForeColour(f.Command3.backColour());
    world.strip.StripName.fill("0");
    world.strip.StripRow.fill(0);
    world.strip.StripSize.fill(0);

    for (int i = 0; i < physics::kRows; ++i) {
        t.CraftClass[i] = 0;
        t.Impacts[i] = 0;
    }
    for (int c = 0; c < physics::kCraterSlots; ++c) {
        t.CraterX[c].fill(0);
        t.CraterY[c].fill(0);
        t.CraterSize[c].fill(0);
    }
    // Every row up to kRunRows starts dead here; tableFrame then revives row 2, and finish counts
    // only rows whose Dead is 0.
    for (int i = 0; i <= kRunRows; ++i) {
        world.NewObjects[i].assign(1, '_');
        t.ScarLevel[i] = 0;
        t.Dead[i] = 1;
    }
    for (int i = 1; i <= 7; ++i)
        f.Lapl[i].setCaption("~~");
    world.ClassCounts.fill(0);
    for (int i = 1; i <= 10; ++i)
        f.Cdp[i].setBackColour(f.Cdp[0].backColour());
    // Cdp(1..10) first take Cdp(0)'s colour; the pressed button is then painted red.
    f.Cdp[k].setBackColour({255, 0, 0});
}

/// N from TXplanets: rounded, and never past the table's last row.
int lastRowFrom(const form::Form& f) {
    // The number is rounded half to even, so "12.5" gives 12. Only the upper end is held to
    // kMaxRow.
    const double n = common::roundHalfEven(common::val(f.TXplanets.text()));
    return static_cast<int>(std::clamp(n, -32768.0, static_cast<double>(physics::kMaxRow)));
}

// Rows 0..N are first set to kind 3, at rest at the origin with a tiny mass; the helpers run on
// that state. Rows 1 and 2 are then overwritten: row 2 gets mass 1 at x 0, row 1 gets mass 0.01 at
// x -3020, and both sit at y -1152.
void tableFrame(form::World& world, int N) {
    form::Form& f = world.form;
    physics::RunState& run = world.run;
    physics::BodyTable& t = world.table;

    for (int i = 0; i <= N; ++i) {
        t.BodyKind[i] = 3.0;
        t.VelX[i] = t.VelY[i] = t.VelZ[i] = 0;
        t.PosX[i] = t.PosY[i] = t.PosZ[i] = 0;
        t.Mass[i] = 1e-08;
    }
    Oobladioobladah(world);
    nameRowsBeyondInvented(world, N);
    t.Dead[0] = 1;
    t.Dead[1] = 1;
    t.Dead[2] = 0;
    t.BodyKind[1] = 1.0;
    t.BodyKind[2] = 2.0;
    // Only the box is capped at 3333; N was read before this point and is limited only by kMaxRow.
    if (common::val(f.TXplanets.text()) > 3333) f.TXplanets.setText("3333");
    // Hcelest's range is set from TopIndex, which buildScenario assigned from N before this call.
    f.Hcelest.setMax(run.TopIndex);
    f.surface.clear();
    for (form::PictureBox* p : {&f.PiZY, &f.PiZX, &f.LOxy, &f.LoZY, &f.LoZX})
        p->canvas.clear();
    run.GravExponent = 2.0;
    // Skald recomputes the time step and StepImpulse from Hspac, which settingsAndResets may have
    // just set to 1.
    Skald(world);
    t.PosY[1] = t.PosY[2] = -1152;
    t.PosX[1] = -3020;
    t.PosX[2] = 0;
    t.VelY[1] = t.VelX[1] = t.VelY[2] = t.VelX[2] = 0;
    t.Mass[1] = 0.01;
    t.Mass[2] = 1.0;
}

// Sums only live rows from 3 to N, so bodies 1 and 2 never count. The total is shown with fifteen
// decimals before "Go" is pressed.
void finish(form::World& world, int N) {
    const physics::BodyTable& t = world.table;
    double total = 0;
    for (int i = 3; i <= N; ++i)
        if (t.Dead[i] == 0) total += t.Mass[i];
    world.form.Text3.setText(common::formatPicture(total, "0.000000000000000"));
    world.form.Tix.setEnabled(true);
    world.form.Command2.press();
}

}  // namespace

void buildScenario(form::World& world, int k) {
    // An out-of-range k builds the nearest end scenario, so 15 builds 11.
    k = std::clamp(k, 0, 11);
    form::Form& f = world.form;
    physics::RunState& run = world.run;

    settingsAndResets(world, k);
    run.Focus = 2;
    const int N = lastRowFrom(f);
    run.TopIndex = static_cast<std::int16_t>(N);
    world.ScenarioStamp = world.clock.now();
    run.OrbitCount = 0;
    f.Text3.setText("");

    BuildValues b;
    b.scenario = k;
    b.lastRow = N;
    b.spread = common::val(f.Text1.text());
    f.Tr.setEnabled(false);
    f.Image1.setVisible(false);

    tableFrame(world, N);
    // Uses GravStrength as it stands after tableFrame has run.
    b.v3 = std::sqrt(run.GravStrength / 31.0);
    b.rogueExponent = common::val(f.Txxx.text());
    b.rogueExponentSpread = common::val(f.Txspread.text());
    b.radialFactor = common::val(f.TXmo.text());
    b.pi = world.PiValue;

    // The passes run in this order on the same BuildValues, and finish must come last because it
    // reads the Dead flags they leave.
    firstPass(world, b);
    secondPass(world, b);
    placeNamedRows(world, b);
    finish(world, N);
}

}  // namespace scenario
