// Rules of the start-panel boxes and the time-rate controls. Out-of-range
// numbers are replaced silently; no rule here shows a message.
#include "scenario/start_panel.h"

#include <algorithm>
#include <array>

#include "common/numbers.h"
#include "common/text_format.h"
#include "controls/scroll_steps.h"
#include "physics/body_table.h"

namespace scenario {

namespace {

using common::Rgb;

/// Puts the number into a box in the general number-to-text form.
void showNumber(form::TextBox& box, double x) {
    box.setText(common::numToText(x));
}

/// Replaces the box's number by `low` or `high` when it lies outside them.
void limitBox(form::TextBox& box, double low, double high) {
    const double v = common::val(box.text());
    if (v < low) showNumber(box, low);
    if (common::val(box.text()) > high) showNumber(box, high);
}

/// TXspac never holds a number below 1 or above 30000.
void limitTimeRateText(form::TextBox& box) {
    if (common::val(box.text()) < 1) box.setText("1");
    if (common::val(box.text()) > 29999) box.setText("30000");
}

void computeStepImpulse(form::World& world) {
    world.run.StepImpulse = common::toInt32(world.run.GravStrength * world.run.TimeStep);
}

constexpr controls::StepBand kTimeStepBands[] = {
    {controls::kBelowAll, 1, 2, 1},
    {10, 5, 50, 5},
    {200, 100, 500, 100},
    {2000, 1000, 2000, 1000},
};

}  // namespace

void Skald(form::World& world) {
    form::Form& f = world.form;
    const int v = f.Hspac.value();
    Rgb back{255, 0, 0};
    if (v <= 74)
        back = {128, 128, 128};
    else if (v <= 222)
        back = {128, 63, 63};
    else if (v <= 777)
        back = {128, 0, 0};
    else if (v <= 2000)
        back = {191, 0, 0};
    f.TXspac.setBackColour(back);
    world.run.TimeStep = v / 10.0;
    if (world.run.TimeStep == 0) world.run.TimeStep = 1.0;
    computeStepImpulse(world);
    showNumber(f.TXspac, world.run.TimeStep * 10);
}

void hspacChanged(form::World& world) {
    form::ScrollBar& bar = world.form.Hspac;
    const int v = controls::stepsForValue(bar, kTimeStepBands);
    // A snapped value runs this handler once more, which then finds v on the grid.
    bar.setValue(v);
    Skald(world);
}

void txspacChanged(form::World& world) {
    limitTimeRateText(world.form.TXspac);
}

void Skill(form::World& world) {
    form::Form& f = world.form;
    world.run.TimeStep = common::val(f.TXspac.text()) / 10;
    if (world.run.TimeStep == 0) world.run.TimeStep = 1.0;
    computeStepImpulse(world);
    limitTimeRateText(f.TXspac);
    // The bar takes 10000 for a larger step; TimeStep keeps the box's value
    // unless the bar's change handling recomputes it.
    f.Hspac.setValue(common::toInt32(world.run.TimeStep * 10));
}

void speedOptionClicked(form::World& world, int k) {
    static constexpr std::array<int, 5> kRates = {1, 10, 50, 200, 1000};
    world.form.Hspac.setValue(kRates[static_cast<std::size_t>(std::clamp(k, 0, 4))]);
}

void Totsi(form::World& world) {
    form::Form& f = world.form;
    physics::RunState& run = world.run;
    run.AttractorTop = physics::attractorTopFrom(common::val(f.TxTenner.text()));

    // A text that is not one number falls back to its leading number.
    const std::string& deadText = f.TXdead.text();
    const double dead = common::wholeTextAsNumber(deadText).value_or(common::val(deadText));
    const double whole = common::intFloor(dead);
    run.ReserveCount = static_cast<std::int16_t>(whole < 1 ? 0 : (whole > 100 ? 100 : whole));
    showNumber(f.TXdead, run.ReserveCount);

    if (common::val(f.TXplanets.text()) < 3) showNumber(f.TXplanets, 3);
    if (common::val(f.TXplanets.text()) > 3333) showNumber(f.TXplanets, 3333);

    const int needed = run.AttractorTop + run.ReserveCount;
    if (common::val(f.TXplanets.text()) < needed) {
        // The table ends at row 9999, whatever the boxes ask for.
        run.TopIndex = static_cast<std::int16_t>(std::min(needed, physics::kMaxRow));
        showNumber(f.TXplanets, run.TopIndex);
    }
}

void txplanetsLeft(form::World& world) {
    Totsi(world);
    form::Form& f = world.form;
    if (common::val(f.TXplanets.text()) <= 990) {
        f.TXplanets.setBackColour(f.TxTenner.backColour());
        f.TXplanets.setForeColour(f.Command2.backColour());
    } else {
        f.TXplanets.setBackColour({255, 0, 0});
        f.TXplanets.setForeColour({255, 222, 188});
    }
}

void txtennerLeft(form::World& world) {
    Totsi(world);
    form::Form& f = world.form;
    if (world.run.AttractorTop <= 300) {
        f.TxTenner.setBackColour(f.Txxx.backColour());
        f.TxTenner.setForeColour(f.Txxx.foreColour());
    } else {
        f.TxTenner.setBackColour({128, 0, 0});
        f.TxTenner.setForeColour({255, 155, 55});
    }
}

void txtennerDoubleClicked(form::World& world) {
    form::TextBox& box = world.form.TxTenner;
    showNumber(box, common::val(box.text()) + 1);
}

void txdeadLeft(form::World& world) {
    world.run.ReserveCount = common::toInt16(common::val(world.form.TXdead.text()));
    Totsi(world);
}

void text1Left(form::World& world) {
    limitBox(world.form.Text1, 10, 6000);
}

void txxxLeft(form::World& world) {
    limitBox(world.form.Txxx, 1, 20);
}

void txspreadLeft(form::World& world) {
    form::TextBox& box = world.form.Txspread;
    if (common::val(box.text()) > 9) showNumber(box, 9);
    if (common::val(box.text()) < 2) showNumber(box, 2);
}

void txnewtonLeft(form::World& world) {
    form::Form& f = world.form;
    const double v = common::val(f.TXnewton.text());
    if (v < 2 || v > f.Hcelest.max()) showNumber(f.TXnewton, 2);
    f.Hcelest.setValue(common::toInt32(common::val(f.TXnewton.text())));
}

void txtswordFontRule(form::World& world) {
    form::TextBox& box = world.form.TXTsword;
    const double v = common::val(box.text());
    box.setFontSize(v == common::intFloor(v) ? 8 : 7);
}

}  // namespace scenario
