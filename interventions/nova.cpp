// The nova in the order of its steps: refusals, the row of the new world, the
// mass split, places and speeds by mode, names, census, selection, messages,
// the list of new objects and the burst slots. The draws of a nova go in that
// order too: direction, scatter, kicks, names, wreckage, then the census.
#include "interventions/nova.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "common/numbers.h"
#include "common/text_format.h"
#include "interventions/new_objects.h"
#include "interventions/nova_names.h"
#include "sim/event_log.h"

namespace interventions {

namespace {

using common::val;

enum class Mode { Explode, Spin, Shatter };

/// The option group always holds one selected option; Spin is its default.
Mode selectedMode(const form::Form& f) {
    switch (f.OpExImGroup.selectedIndex()) {
        case 0:
            return Mode::Explode;
        case 2:
            return Mode::Shatter;
        default:
            return Mode::Spin;
    }
}

/// The lowest dead row from 3 up to the row before TXplanets' number (rounded)
/// that is not the selected one; -2 when there is none. The search never
/// reaches past TopIndex: rows beyond it are outside the run, where the loop
/// would never move the new world and the selection bar never reach it.
int childRow(const form::World& world) {
    const double from = common::roundHalfEven(val(world.form.TXplanets.text()) - 1);
    const int top = std::min<int>(world.run.TopIndex, physics::kMaxRow);
    const int last = from > top ? top : static_cast<int>(std::max(from, 2.0));
    for (int i = 3; i <= last; ++i)
        if (world.table.Dead[i] == 1 && i != world.run.Focus) return i;
    return -2;
}

void resetScars(physics::BodyTable& t, int i) {
    for (int k = 0; k < physics::kCraterSlots; ++k) {
        t.CraterSize[k][i] = 0;
        t.CraterX[k][i] = 0;
        t.CraterY[k][i] = 0;
    }
    t.Impacts[i] = 0;
    t.ScarLevel[i] = 0;
    t.BodyKind[i] = 0;
}

/// A kick of -25..24 over the divisor, one draw.
double kick(form::World& world, double divisor) {
    const double rnd = world.rng.draw();
    return (common::intFloor(rnd * 50) - 25) / divisor;
}

/// Places the pair d apart across the parent's old place and sets it circling.
void spinPair(physics::BodyTable& t, int code, int r, int f, double d, double v) {
    switch (code) {
        case 0:
            t.PosX[f] = t.PosX[f] - d / 2;
            t.PosX[r] = t.PosX[f] + d;
            t.PosY[r] = t.PosY[f];
            break;
        case 1:
            t.PosY[f] = t.PosY[f] - d / 2;
            t.PosY[r] = t.PosY[f] + d;
            t.PosX[r] = t.PosX[f];
            break;
        case 2:
            t.PosX[f] = t.PosX[f] + d / 2;
            t.PosX[r] = t.PosX[f] - d;
            t.PosY[r] = t.PosY[f];
            break;
        default:
            t.PosY[f] = t.PosY[f] + d / 2;
            t.PosY[r] = t.PosY[f] - d;
            t.PosX[r] = t.PosX[f];
            break;
    }
    t.VelX[r] = t.VelX[f];
    t.VelY[r] = t.VelY[f];
    t.VelZ[r] = t.VelZ[f];
    switch (code) {
        case 0:
            t.VelY[r] = t.VelY[r] - v;
            t.VelY[f] = t.VelY[f] + v;
            break;
        case 1:
            t.VelX[r] = t.VelX[r] + v;
            t.VelX[f] = t.VelX[f] - v;
            break;
        case 2:
            t.VelY[r] = t.VelY[r] + v;
            t.VelY[f] = t.VelY[f] - v;
            break;
        default:
            t.VelX[r] = t.VelX[r] - v;
            t.VelX[f] = t.VelX[f] + v;
            break;
    }
}

/// Shatter: the fragment lands within `spread` of the parent on each axis, two draws
/// per axis; it keeps the parent's velocity.
void scatterFragment(form::World& world, int r, int f, double spread) {
    auto& t = world.table;
    auto axis = [&](double parent) {
        const double r1 = world.rng.draw();
        const double r2 = world.rng.draw();
        return parent + spread * r1 - spread * r2;
    };
    t.PosX[r] = axis(t.PosX[f]);
    t.PosY[r] = axis(t.PosY[f]);
    t.PosZ[r] = axis(t.PosZ[f]);
    t.VelX[r] = t.VelX[f];
    t.VelY[r] = t.VelY[f];
    t.VelZ[r] = t.VelZ[f];
}

std::string worldLine(const form::World& world, const char* heading, int row) {
    return heading + common::withLeadingBlank(row) + "\r" +
           className(world, world.table.WorldType[row]) + "\r" + world.table.BodyName[row];
}

}  // namespace

std::string className(const form::World& world, int worldType) {
    if (worldType < 1 || worldType > 8) return {};
    return world.form.Lapl[static_cast<std::size_t>(worldType)].toolTip();
}

void nova(form::World& world) {
    auto& run = world.run;
    auto& t = world.table;
    auto& f = world.form;
    auto& state = world.nova;

    if (run.Focus < 3) {
        sim::showMessage(world, run.TopIndex < 1 ? "Select ^ System 1-10"
                                                 : "Not enough potential to split the sun. Select "
                                                   "a planet or moon for Nova.");
        return;
    }
    state.NovaChild = static_cast<std::int16_t>(childRow(world));
    if (world.NewObjectCount > 3322) {
        sim::showMessage(world, "Universe depleted. Entropy meltdown.");
        return;
    }
    if (state.NovaChild < 0) {
        sim::showMessage(world, "No new worlds possible. Make more dead worlds at start.");
        return;
    }
    const int child = state.NovaChild;

    f.PicMoon.canvas.clear();
    f.PicSide.canvas.clear();
    const int parent = physics::clampRow(run.Focus);
    const std::string parentName = t.BodyName[parent];

    t.Mass[parent] = t.Mass[parent] / 2;
    t.Mass[child] = t.Mass[parent];
    resetScars(t, parent);
    resetScars(t, child);
    t.CraftClass[child] = 0;

    double s = val(f.TXmo.text());
    if (s < 1) {
        s = 1;
        f.TXmo.setText("1");
    }
    state.NovaSeparation = s;
    const double k = run.ContactScale;
    const double v = 250 * std::sqrt((t.Mass[parent] + t.Mass[child]) / (k * k) / s);

    const Mode mode = selectedMode(f);
    t.PosZ[child] = t.PosZ[parent];
    if (mode == Mode::Shatter) {
        scatterFragment(world, child, parent, k * val(f.TXmo.text()) / 100);
    } else {
        const double rnd = world.rng.draw();
        const int code = static_cast<int>(common::intFloor(rnd * 4));
        spinPair(t, code, child, parent, k * s / 500, v);
    }

    if (mode != Mode::Spin) {
        const double mo = val(f.TXmo.text());
        double divisor = mode == Mode::Explode ? mo / 3 : mo * 3;
        if (divisor == 0) divisor = 1000;
        state.NovaKickDivisor = divisor;
        for (int row : {child, parent}) {
            t.VelX[row] = t.VelX[row] + kick(world, divisor);
            t.VelY[row] = t.VelY[row] + kick(world, divisor);
            t.VelZ[row] = t.VelZ[row] + kick(world, divisor);
        }
    }
    t.Dead[child] = 0;

    nameNovaPair(world, parentName, child, parent);
    if (t.CraftClass[parent] > 0) {
        nameWreckage(world, child, parent);
        t.BodyKind[child] = 9;
        t.BodyKind[parent] = 9;
        t.CraftClass[child] = static_cast<std::int16_t>(-t.CraftClass[child]);
        t.CraftClass[parent] = static_cast<std::int16_t>(-t.CraftClass[parent]);
    }

    f.Command6.press();
    if (state.NovaRound == 1 && f.TimAfrica.enabled())
        state.DominantPlanet = static_cast<std::int16_t>(child);
    f.Hcelest.setValue(child);
    f.Hcelest.setValue(2);
    f.Hcelest.setValue(parent);

    sim::showMessage(world, worldLine(world, "New world", child));
    run.LastMessage = state.NovaModeWord + " " + parentName + " to form " + t.BodyName[parent] +
                      " + " + className(world, t.WorldType[child]) + " " + t.BodyName[child];
    sim::appendStampedLine(world, run.LastMessage);
    sim::noteEvent(
        world, {form::RunEventKind::Nova, parent, child, t.BodyName[parent], t.BodyName[child]});
    ++world.counts.novas;
    addNewObject(world, child);

    const auto child16 = static_cast<std::int16_t>(child);
    const auto parent16 = static_cast<std::int16_t>(parent);
    run.BurstSlots[2] = child16;
    run.BurstSlots[3] = parent16;
    run.BurstSlots[4] = child16;
    run.BurstSlots[5] = parent16;
}

void novaModeClicked(form::World& world, int index) {
    world.nova.NovaModeWord = world.form.OpExIm[static_cast<std::size_t>(index)].caption();
}

void separationLeft(form::World& world) {
    auto& box = world.form.TXmo;
    const auto whole = common::wholeNumber(box.text());
    double s = val(box.text());
    if (s < 1) s = 1;
    world.nova.NovaSeparation = s;
    if (!whole || *whole < 1) box.setText(common::numToText(s));
}

void multipleNovaClicked(form::World& world) {
    auto& f = world.form;
    auto& state = world.nova;
    f.Command10.setBackColour(f.Command11.backColour());
    f.Command11.setBackColour(f.Text13.backColour());

    // The timer takes 0..65535 ms; a gap outside is limited, and the box shows
    // the interval in use.
    constexpr double kLongestGapMs = 65535;
    const double gap = common::roundHalfEven(val(f.TXgap.text()));
    const double ms = gap < 0 ? 0 : (gap > kLongestGapMs ? kLongestGapMs : gap);
    if (ms != gap) f.TXgap.setText(common::numToText(ms));
    f.TimAfrica.setInterval(static_cast<int>(ms));

    if (world.run.Focus <= 2) return;
    if (f.TimAfrica.enabled()) {
        f.TimAfrica.setEnabled(false);
        return;
    }
    f.TimAfrica.setEnabled(true);
    state.NovaRound = 1;
    // A sequence whose first nova is refused has no dominant planet of its own.
    state.DominantPlanet = 0;
}

void multipleNovaTick(form::World& world) {
    auto& f = world.form;
    auto& state = world.nova;
    if (val(f.TXbanana.text()) >= state.NovaRound) {
        f.Command11.press();
        if (state.NovaRound < std::numeric_limits<std::int16_t>::max()) ++state.NovaRound;
        return;
    }
    // Without a dominant planet the selection stays and the status line keeps
    // the refusal of the last nova.
    const int dominant = state.DominantPlanet;
    if (dominant >= 3) {
        f.Hcelest.setValue(dominant);
        sim::showMessage(world, worldLine(world, "Dominant planet", physics::clampRow(dominant)));
    }
    f.Command11.setBackColour(f.Command10.backColour());
    f.Command10.setBackColour(f.Text13.backColour());
    f.TimAfrica.setEnabled(false);
}

}  // namespace interventions
