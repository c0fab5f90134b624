// The launch pad's timer and controls. Values typed beyond the range of a
// box's scroll bar are brought to the nearest end of that range, with a word
// on the status line, so the box and its bar always agree.
#include "interventions/launch_pad.h"

#include <cmath>
#include <string>

#include "common/colour.h"
#include "common/numbers.h"
#include "common/text_format.h"
#include "controls/scroll_steps.h"
#include "sim/event_log.h"

namespace interventions {

namespace {

using common::numToText;
using common::val;

/// Largest mass the box keeps, in solar masses; the box is in 10^18 kg.
constexpr double kBoxMassLimit = 5e-8;

/// Brings the number of `box` into lo..hi. Returns the number the box holds
/// afterwards; a number out of range is replaced and the status line says so.
double keepWithin(form::World& world, controls::TextBox& box, double lo, double hi,
                  const char* what) {
    const double v = val(box.text());
    if (v >= lo && v <= hi) return v;
    const double limit = v < lo ? lo : hi;
    box.setText(numToText(limit));
    sim::showMessage(
        world, std::string(what) + " kept within " + numToText(lo) + " .. " + numToText(hi) + ".");
    return limit;
}

void checkNewMass(form::World& world) {
    auto& box = world.form.txNewMass;
    const double mass = val(box.text()) * kExaKg;
    if (mass > kBoxMassLimit) {
        box.setText("5");
    } else if (mass < 0) {
        box.setText("0");
        sim::showMessage(world, "A craft cannot have a negative mass.");
    }
}

constexpr controls::StepBand kAltitudeBands[] = {
    {controls::kBelowAll, 1, 5, 1},
    {21, 10, 50, 10},
    {400, 100, 500, 100},
    {2000, 1000, 5000, 1000},
};
constexpr controls::StepBand kPowerBands[] = {
    {controls::kBelowAll, 1, 100, 1},
    {10, 20, 100, 10},
    {100, 100, 500, 100},
};

}  // namespace

void padTick(form::World& world) {
    auto& f = world.form;
    auto& launch = world.launch;
    world.table.BodyKind[physics::clampRow(world.run.Focus)] = 11;

    f.FraCosmo.setCaption("Launchpad");
    f.Command12.setEnabled(true);
    f.Text12.setVisible(true);
    f.ScrStation.setVisible(true);

    launch.LaunchAngle = val(f.TXangle.text()) / 1000;
    launch.LaunchDirY = 4 * std::sin(launch.LaunchAngle);
    launch.LaunchDirX = 4 * std::cos(launch.LaunchAngle);

    f.LineAngle.setEnds(480, 1240, 480 + 100 * launch.LaunchDirX, 1240 + 100 * launch.LaunchDirY);

    const double power = f.SCRpowER.value();
    const double most = f.SCRpowER.max();
    const double red = common::intFloor(std::sqrt(power / most) * 224) + 30;
    f.LineZth.setForeColour(common::rgbClamped(red, 63, 31));
    f.Label12.setBackColour(common::rgbClamped(red, red, 63));
    f.LineZth.setFirstEnd(f.LineZth.x1(), f.ScrVert.value() + 100);
}

void scrAngleChanged(form::World& world) {
    world.form.TXangle.setText(numToText(world.form.ScrAngle.value()));
}

void scrStationChanged(form::World& world) {
    // The box shows the altitude on the grid; the bar keeps its own value.
    const int a = controls::stepsForValue(world.form.ScrStation, kAltitudeBands);
    world.form.Text12.setText(numToText(a));
}

void text12Left(form::World& world) {
    auto& f = world.form;
    double a = val(f.Text12.text());
    if (a < 1) {
        f.Text12.setText("1");
        a = 1;
    }
    a = keepWithin(world, f.Text12, f.ScrStation.min(), f.ScrStation.max(), "Altitude");
    f.ScrStation.setValue(common::toInt32(a));
}

void scrPowerChanged(form::World& world) {
    auto& bar = world.form.SCRpowER;
    const int p = controls::stepsForValue(bar, kPowerBands);
    bar.setValue(p);
    world.form.TXpower.setText(numToText(p));
}

void txPowerChanged(form::World& world) {
    auto& f = world.form;
    double p = val(f.TXpower.text());
    if (p < 1) {
        f.TXpower.setText("1");
        p = 1;
    }
    p = keepWithin(world, f.TXpower, f.SCRpowER.min(), f.SCRpowER.max(), "Power");
    f.SCRpowER.setValue(common::toInt32(p));
}

void scrVertChanged(form::World& world) {
    world.form.Text10.setText(numToText(world.form.ScrVert.value() - 500));
}

void text10Left(form::World& world) {
    auto& f = world.form;
    const double z = keepWithin(world, f.Text10, f.ScrVert.min() - 500.0, f.ScrVert.max() - 500.0,
                                "Thrust on the Z-Axis");
    f.ScrVert.setValue(common::toInt32(z + 500));
}

void thrustDirectionClicked(form::World& world) {
    auto& box = world.form.ChTH;
    // Dark text stays readable on the orange.
    box.setForeColour(common::Rgb{0, 0, 0});
    if (box.checked()) {
        box.setCaption("Inward");
        box.setBackColour(common::Rgb{255, 127, 0});
    } else {
        box.setCaption("Outward");
        box.setBackColour(common::Rgb{255, 191, 0});
    }
}

void fire1Clicked(form::World& world) {
    if (world.form.CHtee.checked()) world.form.ChtracK.setChecked(false);
}

void trackClicked(form::World& world) {
    if (world.form.ChtracK.checked()) world.form.CHtee.setChecked(false);
}

void newMassLeft(form::World& world) {
    checkNewMass(world);
}

void newMassDoubleClicked(form::World& world) {
    auto& box = world.form.txNewMass;
    box.setText(numToText(val(box.text()) * 10));
    checkNewMass(world);
}

void launchesDoubleClicked(form::World& world) {
    auto& box = world.form.TXfieX;
    const double n = val(box.text()) * 2;
    box.setText(n > 1600 ? "4" : numToText(n));
}

void triggersLeft(form::World& world) {
    auto& f = world.form;
    const double up = val(f.TXtrigger.text());
    if (up >= val(f.TXtrig3.text())) f.TXtrig3.setText(numToText(up + 2));
}

}  // namespace interventions
