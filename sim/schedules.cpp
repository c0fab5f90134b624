// The four one-shot schedules. Comparisons with the iteration are exact, so a
// box holding a fraction never fires.
#include "sim/schedules.h"

#include <string>

#include "common/numbers.h"
#include "common/text_format.h"
#include "sim/event_log.h"

namespace sim {

namespace {

using common::val;

// The caption shows the launch number before the increment. Pressing `Command12` runs its handler,
// which performs the launch.
void launch(form::World& world) {
    auto& run = world.run;
    world.form.LaThing.setCaption(common::numToText(run.LaunchCount));
    ++run.LaunchCount;
    world.form.Command12.press();
}

// Ends a sequence: the check box is unchecked and labelled "fin", so the schedule no longer fires.
// The event names sequence 'A' for `CHtee` and 'B' for any other box.
void complete(form::World& world, controls::CheckBox& arm, const std::string& text) {
    arm.setChecked(false);
    arm.setCaption("fin");
    showMessage(world, text);
    appendPlainLine(world, text);
    const char sequence = &arm == &world.form.CHtee ? 'A' : 'B';
    noteEvent(world, {form::RunEventKind::SequenceDone, -1, -1, std::string(1, sequence), {}});
}

// The scroll gets the angle converted to int32, while the text box gets the unrounded value.
void steerBySecondAngle(form::Form& f) {
    const double angle = val(f.TXangL2.text());
    f.ScrAngle.setValue(common::toInt32(angle));
    f.TXangle.setText(common::numToText(angle));
}

void fire1(form::World& world) {
    auto& f = world.form;
    auto& run = world.run;
    // The caption tracks the iteration only below a million.
    if (run.Iteration < 1000000) f.CHtee.setCaption(std::to_string(run.Iteration));
    const double interval = val(f.TXcodo.text());
    // Fires at multiples of `TXcodo`. With "10" and `LaunchCount` 1, the first launch comes at
    // iteration 10, the next at 20, and so on.
    if (run.LaunchCount * interval != run.Iteration) return;
    launch(world);
    // The count now exceeds `TXfieX`. With "55", the 55th launch raises the count to 56 and
    // completes the sequence; the count is then reset to 1.
    if (val(f.TXfieX.text()) < run.LaunchCount) {
        complete(world, f.CHtee,
                 "Launch sequence " + f.LaThing.caption() +
                     " complete:" + common::withLeadingBlank(run.Iteration));
        run.LaunchCount = 1;
    }
}

void fire2(form::World& world) {
    auto& f = world.form;
    auto& run = world.run;
    const double interval = val(f.TXcodo.text());
    // Shares `LaunchCount` with the first sequence but is offset by `TXTrig4`. With 10, 13400 and
    // a count of 5, it fires at iteration 13450. Unlike the first sequence, it does not reset the
    // count.
    if (run.LaunchCount * interval + val(f.TXTrig4.text()) != run.Iteration) return;
    steerBySecondAngle(f);
    launch(world);
    if (val(f.txFI2.text()) < run.LaunchCount) {
        complete(world, f.ChF2,
                 "Launch sequence 2 \r" + f.LaThing.caption() +
                     " complete:" + common::withLeadingBlank(run.Iteration));
    }
}

}  // namespace

// The first two schedules repeat until complete. The rate changes below uncheck their own box, so
// each fires at most once.
void checkSchedules(form::World& world) {
    auto& f = world.form;
    const double iteration = world.run.Iteration;
    if (f.CHtee.checked()) fire1(world);
    if (f.ChF2.checked()) fire2(world);
    // Comparing the double iteration with the box value exactly means a fractional trigger never
    // matches.
    if (f.ChesC.checked() && iteration == val(f.TXtrigger.text())) {
        f.Hspac.setValue(common::toInt32(val(f.TXnurate.text())));
        f.ChGlob.setChecked(false);
        f.Hippo.setValue(1);
        f.ScaleScroll.setValue(30);
        f.ChesC.setChecked(false);
    }
    // The second rate change also re-applies the second angle after restoring the scale.
    if (f.ChSlow.checked() && iteration == val(f.TXtrig3.text())) {
        f.Hspac.setValue(common::toInt32(val(f.TxRate3.text())));
        f.ChGlob.setChecked(true);
        f.Hippo.setValue(7);
        f.ScaleScroll.setValue(1);
        f.ChSlow.setChecked(false);
        steerBySecondAngle(f);
    }
}

}  // namespace sim
