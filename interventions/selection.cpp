// The selection handler and the information panel it fills, with the panel's
// shortcuts to the previous, largest, smallest and a random body.
#include "interventions/selection.h"

#include <algorithm>
#include <memory>

#include "common/colour.h"
#include "common/numbers.h"
#include "common/text_format.h"
#include "physics/radius_model.h"

namespace interventions {

namespace {

using common::intFloor;
using common::withLeadingBlank;

// The components are passed through rgbClamped.
common::Rgb bodyColour(const physics::BodyTable& t, int i) {
    return common::rgbClamped(t.ColR[i], t.ColG[i], t.ColB[i]);
}

// TopIndex is capped at kMaxRow so that the loops below never read past the table.
int lastRow(const form::World& world) {
    return std::min<int>(world.run.TopIndex, physics::kMaxRow);
}

// An out-of-range bar value is clamped to a row before Dead is read.
bool isLive(const form::World& world, int i) {
    return world.table.Dead[physics::clampRow(i)] == 0;
}

void clearFocusPictures(form::World& world) {
    world.form.PicSide.canvas.clear();
    world.form.PicMoon.canvas.clear();
}

/// Fills the panel for live row i (the value of the bar).
void showSelection(form::World& world, int i) {
    auto& t = world.table;
    auto& run = world.run;
    auto& f = world.form;

    // Orbit count and quadrant start again whenever the focus moves to row i.
    run.OrbitCount = 0;
    run.FocusQuadrant = 0;
    run.Focus = static_cast<std::int16_t>(i);

    double m = t.Mass[i];
    // Table masses are in Sun masses. With the "Mars" reference, a mass of 1 shows as
    // 3112676.05633803.
    if (f.LaMass.caption() == "Mars") m = t.Mass[i] * kSunInMarsMasses;
    f.Text2.setText(massText(m));
    f.Text2.setToolTip(common::numToText(m));

    // The text background is a third of the body colour, and TXnewton copies it below.
    f.Text2.setBackColour(common::rgbClamped(t.ColR[i] / 3.0, t.ColG[i] / 3.0, t.ColB[i] / 3.0));
    // Row 0's colour lies halfway between the body colour and white. For example, ColR 100 gives
    // 177.5.
    t.ColR[0] = static_cast<float>((t.ColR[i] + 255.0) / 2);
    t.ColG[0] = static_cast<float>((t.ColG[i] + 255.0) / 2);
    t.ColB[0] = static_cast<float>((t.ColB[i] + 255.0) / 2);

    f.Laplace.setCaption(common::numToText(i));
    f.TXnewton.setText(common::numToText(i));
    f.TXnewton.setBackColour(f.Text2.backColour());
    f.LaFocal.setCaption(withLeadingBlank(i));
    f.LaFocal.setToolTip(withLeadingBlank(t.Impacts[i]) + " impacts");
    f.TXtypical.setText(common::numToText(t.WorldType[i]));

    const common::Rgb colour = bodyColour(t, i);
    f.LaFocal.setForeColour(colour);
    f.LabWorld.setForeColour(colour);
    f.LabFoc.setForeColour(colour);
    f.LabWorld.setCaption(t.BodyName[i]);
    f.LabFoc.setCaption(t.BodyName[i]);

    clearFocusPictures(world);

    // The radius model's value is stored divided by 100 as the view radius. It is multiplied by 15
    // and passed to radiusText, which reads it in thousands of km.
    const double r = physics::Squash(t.Mass[i], t.BodyName[i], i, t);
    t.ViewRadius[i] = 10 * r / 1000;
    f.Text6.setText(radiusText(15 * r));

    // Whatever TxTag holds is parsed and clamped, so the tool tip always names some row.
    const int tag = physics::clampRow(common::toInt32(common::val(f.TxTag.text())));
    f.TxTag.setToolTip("Distance between " + t.BodyName[tag] + " and " + t.BodyName[i]);
}

/// One visit of the handler: the census, then the row of the bar. A dead row
/// moves the bar on, which asks for another visit.
void visit(form::World& world) {
    auto& bar = world.form.Hcelest;
    // The gap is reset before Command6 is pressed, so the census starts from 6e9.
    world.run.MinSurfaceGap = 6e9;
    world.form.Command6.press();

    const int i = bar.value();
    if (!isLive(world, i)) {
        // A dead row moves the bar on, wrapping from the maximum to 2. The new value re-enters the
        // handler, which only marks it as moved.
        bar.setValue(i >= bar.max() ? 2 : i + 1);
        return;
    }
    showSelection(world, physics::clampRow(i));
}

// walking is set while a visit runs. moved records that the bar changed during that visit.
struct WalkState {
    bool walking = false;
    bool moved = false;
};

}  // namespace

// The tests run from large to small and each overrides the one before, so the last threshold
// passed chooses the picture. For example, 0.0005 ends with the eight-decimal picture.
std::string massText(double m) {
    std::string text = withLeadingBlank(m);
    if (m < 1) text = common::formatPicture(m, "0.00000");
    if (m < 0.001) text = common::formatPicture(m, "0.00000000");
    if (m < 1e-6) text = common::formatPicture(m, "0.00000000000");
    if (m < 1e-9) text = common::formatPicture(m, "0.00000000000000");
    if (m < 1e-14) text = common::formatPicture(m, "0.00000000000000000000");
    return text;
}

std::string radiusText(double d) {
    // Each rule works on the value the one before left, so 10.5 thousand km
    // passes the first two and reads " 10000 km"; kept as the panel shows it.
    std::string text;
    if (d > 10) {
        d = intFloor(d);
        text = withLeadingBlank(d) + " kkm";
    }
    if (d <= 10 && d >= 0.003) {
        // 0.5 thousand km gives 500 km. The meters and mm rules below add one after flooring.
        d = intFloor(d * 1000);
        text = withLeadingBlank(d) + " km";
    }
    if (d < 0.003 && d >= 3e-6) {
        d = intFloor(d * 1e6) + 1;
        text = withLeadingBlank(d) + " meters";
    }
    if (d < 3e-6) {
        d = intFloor(d * 1e9) + 1;
        text = withLeadingBlank(d) + " mm";
    }
    return text;
}

controls::Handler selectionHandler(form::World& world) {
    // The state sits behind a shared pointer, so every copy of the handler sees the same walk.
    auto state = std::make_shared<WalkState>();
    return [&world, state] {
        if (state->walking) {
            // Moved on from inside a visit: the loop below takes the new row.
            state->moved = true;
            return;
        }
        state->walking = true;
        // Every row and the wrap to the Sun once: beyond that no row is live.
        int visitsLeft = physics::kRows + 2;
        do {
            state->moved = false;
            visit(world);
        } while (state->moved && --visitsLeft > 0);
        state->walking = false;
    };
}

void selectPrevious(form::World& world) {
    // The search stops at the Sun even when row 2 is dead. max keeps a focus at or below 2 on row
    // 2.
    int j = world.run.Focus - 1;
    while (j > 2 && !isLive(world, j))
        --j;
    world.form.Hcelest.setValue(std::max(j, 2));
}

void selectLargest(form::World& world) {
    clearFocusPictures(world);
    world.form.Command6.press();
    world.form.Labill.setCaption("Largest Planet");
    const auto& t = world.table;
    int best = 2;
    bool found = false;
    // The search starts at row 3, so best stays 2 (the Sun) only when no live world is found.
    for (int i = 3; i <= lastRow(world); ++i) {
        if (t.Dead[i] != 0) continue;
        if (!found || t.Mass[i] > t.Mass[best]) best = i;
        found = true;
    }
    world.form.Hcelest.setValue(best);
}

void selectSmallest(form::World& world) {
    clearFocusPictures(world);
    world.form.Command6.press();
    const auto& t = world.table;
    // Row 3's mass is the starting bound whether row 3 is live or not. The <= lets the last of
    // equal masses win.
    int found = 3;
    double smallest = t.Mass[3];
    for (int i = 3; i <= lastRow(world); ++i) {
        if (t.Dead[i] == 0 && t.Mass[i] <= smallest) {
            found = i;
            smallest = t.Mass[i];
        }
    }
    // Setting 2 first makes the next value a change, so the panel refills even when found was
    // already selected.
    world.form.Hcelest.setValue(2);
    world.form.Hcelest.setValue(found);
    world.form.Labill.setCaption("Smallest body selected");
}

void selectRandom(form::World& world) {
    clearFocusPictures(world);
    world.form.Command6.press();
    auto& bar = world.form.Hcelest;
    const int top = std::max(lastRow(world), 0);
    // After top - 1 misses the search stops and shows "nyet" instead of selecting.
    const int giveUpAfter = top - 1;
    int misses = 0;
    int row = 0;
    for (;;) {
        const double rnd = world.rng.draw();
        // row falls in 0 to top - 1. A row that is dead or already selected counts as a miss.
        row = static_cast<int>(intFloor(rnd * top));
        if (isLive(world, row) && row != bar.value()) break;
        if (++misses >= giveUpAfter) {
            world.form.Text2.setText("nyet");
            return;
        }
    }
    // A row beyond the bar's maximum is not set. A message box is shown instead.
    if (row > bar.max())
        world.desktop.messageBox("Tavlen", "hicup", controls::MessageIcon::Information);
    else
        bar.setValue(row);
    world.form.Labill.setCaption("Random world selected");
}

void selectFirstPlanet(form::World& world) {
    world.form.Hcelest.setValue(3);
}

void toggleMassReference(form::World& world) {
    auto& label = world.form.LaMass;
    label.setCaption(label.caption() == "Mars" ? "Sol" : "Mars");
    auto& bar = world.form.Hcelest;
    const int previous = bar.value();
    // Passing through 1 makes the return to previous a change, so the panel redraws in the new
    // unit.
    bar.setValue(1);
    bar.setValue(previous);
}

}  // namespace interventions
