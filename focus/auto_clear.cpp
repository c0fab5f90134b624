// Every picture draws cumulatively; these are the only ways its trails go
// away, apart from a new scenario and a change of the selection.
#include "focus/auto_clear.h"

#include "common/numbers.h"
#include "sim/pause.h"

namespace focus {

namespace {

constexpr int kPeriodMaxSeconds = 30;

void restartAutoClear(form::World& world) {
    form::Form& f = world.form;
    f.Tiball.setEnabled(false);
    f.Tiball.setInterval(autoClearIntervalMs(f.TXref.text()));
    f.Tiball.setEnabled(true);
    sim::holdRestartedAutoClear(world);
}

}  // namespace

void clearMainViews(form::World& world) {
    form::Form& f = world.form;
    f.surface.clear();
    f.PiZY.canvas.clear();
    f.PiZX.canvas.clear();
    f.Label13.setVisible(false);
}

void picMoonClicked(form::World& world) {
    world.form.PicMoon.canvas.clear();
    world.focusView.FocusLabelPass = 1;
}

void picSideClicked(form::World& world) {
    world.form.PicSide.canvas.clear();
}

void miniatureClicked(form::World& world) {
    form::Form& f = world.form;
    f.LOxy.canvas.clear();
    f.LoZX.canvas.clear();
    f.LoZY.canvas.clear();
}

int autoClearIntervalMs(std::string_view text) {
    const double seconds = common::val(text);
    // A negative period has no meaning: the shortest whole period instead.
    // A period of 0 (or an empty box) is an interval of 0, which stops the wipes.
    if (seconds < 0) return 1000;
    if (seconds > kPeriodMaxSeconds) return kPeriodMaxSeconds * 1000;
    return common::toInt32(seconds * 1000);
}

void chacsClicked(form::World& world) {
    form::Form& f = world.form;
    f.CHaX.setValue(f.CHacs.value());
    if (f.CHacs.checked()) {
        f.TXref.setVisible(true);
        restartAutoClear(world);
    } else {
        f.TXref.setVisible(false);
        f.Tiball.setEnabled(false);
    }
}

void chaxClicked(form::World& world) {
    world.form.CHacs.setValue(world.form.CHaX.value());
}

void txrefLeft(form::World& world) {
    form::Form& f = world.form;
    const double seconds = common::val(f.TXref.text());
    if (seconds > kPeriodMaxSeconds) f.TXref.setText("30");
    if (seconds < 0) f.TXref.setText("1");
    if (f.CHacs.checked()) restartAutoClear(world);
}

void autoClearTick(form::World& world) {
    // A paused run keeps its picture; the countdown goes on after the pause.
    if (world.pause.paused) return;
    form::Form& f = world.form;
    // This order: the main views first, the wide view last.
    f.surface.clear();
    f.PiZY.canvas.clear();
    f.PiZX.canvas.clear();
    f.PicSide.canvas.clear();
    f.PicMoon.canvas.clear();
    f.PiVo.canvas.clear();
    f.PiWo.canvas.clear();
    world.focusView.FocusLabelPass = 1;
    world.run.LabelPass = 7;
}

}  // namespace focus
