// Distances of the read-out in millions of km (one position unit is half a
// million km) and radii in km from the radius model.
#include "sim/proximity_readout.h"

#include <cmath>
#include <string>

#include "common/colour.h"
#include "common/numbers.h"
#include "common/text_format.h"
#include "physics/radius_model.h"

namespace sim {

namespace {

using common::Rgb;
using common::withLeadingBlank;

// Passed to `tagChanged` as the starting minimum; because it is large, the first gap `Tiktok`
// computes after a tag change replaces it.
constexpr double kFreshMinimum = 6e9;

// Marks the Sun with a cross of twelve points around row 2's position, shifted by fixed offsets.
// The cross is three rings of four points each, at 15, 30 and 45 from the centre: right, left,
// below and above.
void sunCross(form::World& world) {
    const auto& t = world.table;
    const double xo = t.PosX[2] + 7680;
    const double yo = t.PosY[2] + 5760;
    const auto twip = [](double v) {
        // Floors first, then clamps into int32, so a body far off the surface still gives a valid
        // plot coordinate.
        return static_cast<int>(common::clampInt32(common::intFloor(v)));
    };
    // The inner ring is brightest: 0.7, then a half, then a sixth of the Sun's colour.
    const auto shade = [](int ring, float c) {
        // For a channel of 255 this gives 178.5, 127.5 and 42.5 before `rgbClamped`, so the outer
        // ring is faintest.
        return ring == 0 ? c * 0.7 : (ring == 1 ? c / 2.0 : c / 6.0);
    };
    auto& surface = world.form.surface;
    for (int ring = 0; ring < 3; ++ring) {
        const double d = 15.0 * (ring + 1);
        const Rgb colour = common::rgbClamped(shade(ring, t.ColR[2]), shade(ring, t.ColG[2]),
                                              shade(ring, t.ColB[2]));
        surface.plot(twip(xo + d), twip(yo), colour);
        surface.plot(twip(xo - d), twip(yo), colour);
        surface.plot(twip(xo), twip(yo + d), colour);
        surface.plot(twip(xo), twip(yo - d), colour);
    }
}

// One row of the gap display. A gap above `above` km uses this unit and colour.
struct Band {
    double above;
    int unit;  ///< 0 "na", 1 km digits, 2 km with " km", 3 metres
    Rgb colour;
};

// Ordered from the largest threshold down, since `showGap` takes the first band the gap exceeds.
constexpr Band kBands[] = {
    {1e6, 0, {127, 127, 127}}, {100000, 1, {127, 127, 63}}, {10000, 1, {160, 160, 0}},
    {1000, 1, {200, 200, 0}},  {100, 2, {255, 255, 0}},     {10, 3, {255, 127, 0}},
};
// Used for a gap of 10 km or less, negative gaps included, always shown in metres.
constexpr Rgb kTouching{255, 0, 0};

// Picks the first band whose threshold the gap exceeds. For example, 250 km passes the 1e6 through
// 1000 bands and stops at 100, giving unit 2, "250 km" in full yellow. A gap of 5 km matches no
// band, so it stays red and shows as "5000 m". The tooltip always carries the unrounded number.
void showGap(form::World& world, double gap) {
    auto& label = world.form.LaShav;
    int unit = 3;
    Rgb colour = kTouching;
    for (const Band& b : kBands) {
        if (gap > b.above) {
            unit = b.unit;
            colour = b.colour;
            break;
        }
    }
    switch (unit) {
        case 0:
            label.setCaption("na");
            break;
        case 1:
            label.setCaption(withLeadingBlank(common::intFloor(gap)));
            break;
        case 2:
            label.setCaption(withLeadingBlank(common::intFloor(gap)) + " km");
            break;
        default:
            label.setCaption(withLeadingBlank(common::intFloor(gap * 1000)) + " m");
            break;
    }
    label.setForeColour(colour);
    label.repaint();
    label.setToolTip(common::numToText(gap));
}

// The caption of `Lashh`, cycled by `gapUnitClicked`, picks the scale. For "nearness" and "close"
// the km value is divided by 1000 or 1e6 and floored. Any other caption, "surface proximity"
// included, shows whole km.
void showMinimum(form::World& world) {
    const double m = world.run.MinSurfaceGap;
    const std::string& unit = world.form.Lashh.caption();
    auto& label = world.form.LaMin;
    if (unit == "nearness")
        label.setCaption("kkm: " + withLeadingBlank(common::intFloor(m / 1000)));
    else if (unit == "close")
        label.setCaption("mkm: " + withLeadingBlank(common::intFloor(m / 1e6)));
    else
        label.setCaption(common::numToText(common::intFloor(m)));
}

}  // namespace

// Text that is not a number goes through `val` and `toInt16` before `clampRow` keeps it within the
// table.
int tagRow(const form::World& world) {
    return physics::clampRow(common::toInt16(common::val(world.form.TxTag.text())));
}

// Runs the whole read-out in a fixed order: tooltip, live count, Sun cross, then distance, radii
// and gap. The focus row is clamped too, so both rows index the table.
void Tiktok(form::World& world) {
    auto& t = world.table;
    auto& run = world.run;
    auto& f = world.form;
    const int focus = physics::clampRow(run.Focus);
    const int tag = tagRow(world);

    f.TxTag.setToolTip("Distance between " + t.BodyName[focus] + " and " + t.BodyName[tag]);

    const int top = std::min<int>(run.TopIndex, physics::kMaxRow);
    int live = 0;
    // Counts live rows only from 3 up. Rows below 3 are never counted here, unlike the series
    // sample.
    for (int i = 3; i <= top; ++i)
        if (t.Dead[i] == 0) ++live;
    run.LiveCount = static_cast<std::int16_t>(live);
    f.LaPlan.setCaption(std::to_string(live));

    sunCross(world);

    run.TagIndex = static_cast<std::int16_t>(tag);
    // With the same body selected and tagged, there is no distance. The function returns before
    // the minimum and the gap are touched, so the running minimum keeps its value.
    if (tag == focus) {
        f.LaShav.setCaption("~+~");
        f.LaShav.repaint();
        return;
    }

    const double dx = t.PosX[tag] - t.PosX[focus];
    const double dy = t.PosY[tag] - t.PosY[focus];
    const double dz = t.PosZ[tag] - t.PosZ[focus];
    // Position units are half a million km, so halving gives millions of km. For example, a
    // separation of 3 units gives d = 1.5.
    const double d = std::pow(dx * dx + dy * dy + dz * dz, 0.5) / 2;

    // Both branches truncate to three decimals. For d = 1.2345678, "mkm" shows 1.234 (millions);
    // otherwise d * 1000 shows 1234.567 (thousands of km).
    const double shown = f.Label4.caption() == "mkm" ? common::intFloor(d * 1000) / 1000
                                                     : common::intFloor(d * 1e9) / 1e6;
    f.TXau.setText(common::formatPicture(shown, "0000.000"));
    f.TXau.setToolTip(withLeadingBlank(common::intFloor(d * 1e6)) + " km");

    // The radius model's value times 15000 gives km, the unit the gap is measured in.
    run.FocusRadiusKm = physics::Squash(t.Mass[focus], t.BodyName[focus], focus, t) * 15000;
    run.TagRadiusKm = physics::Squash(t.Mass[tag], t.BodyName[tag], tag, t) * 15000;

    // The surface gap in km is the centre distance minus both radii. It goes negative once the
    // bodies overlap.
    const double gap = d * 1e6 - (run.TagRadiusKm + run.FocusRadiusKm);
    if (gap < run.MinSurfaceGap) run.MinSurfaceGap = gap;
    showMinimum(world);
    showGap(world, gap);
}

// The text is first forced into 0..3333, then rewritten as its floored value. So "12.7" becomes
// "12", and "5000" becomes "3333".
void tagChanged(form::World& world) {
    auto& box = world.form.TxTag;
    const double v = common::val(box.text());
    if (v > 3333)
        box.setText("3333");
    else if (v < 0)
        box.setText("0");
    box.setText(common::numToText(common::intFloor(common::val(box.text()))));

    // Changing the tag starts a fresh minimum for the new pair.
    world.run.MinSurfaceGap = kFreshMinimum;
    const auto& t = world.table;
    const int tag = tagRow(world);
    const int focus = physics::clampRow(world.run.Focus);
    box.setToolTip("Distance between " + t.BodyName[tag] + " and " + t.BodyName[focus]);
    world.form.TXTnomTag.setText(t.BodyName[tag]);
}

void distanceUnitClicked(form::World& world) {
    auto& l = world.form.Label4;
    // Any caption other than "mkm" switches to "mkm".
    l.setCaption(l.caption() == "mkm" ? "thousands km" : "mkm");
}

// Cycles surface proximity → nearness → close → surface proximity. An unknown caption restarts the
// cycle.
void gapUnitClicked(form::World& world) {
    auto& l = world.form.Lashh;
    if (l.caption() == "surface proximity")
        l.setCaption("nearness");
    else if (l.caption() == "nearness")
        l.setCaption("close");
    else
        l.setCaption("surface proximity");
}

}  // namespace sim
