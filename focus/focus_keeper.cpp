// One step of the focus keeper per tick: at most one row of the walk, so the
// selection creeps upwards at the timer's pace until it finds a live body.
#include "focus/focus_keeper.h"

#include "common/colour.h"

namespace focus {

void focusKeeperTick(form::World& world) {
    auto& f = world.form;
    const auto& t = world.table;
    const int focusRow = physics::clampRow(world.run.Focus);
    if (t.Dead[focusRow] != 0) {
        auto& bar = f.Hcelest;
        bar.setValue(bar.value() < bar.max() ? bar.value() + 1 : 2);
        return;
    }
    f.Laplace.setForeColour(
        common::rgbClamped(t.ColR[focusRow], t.ColG[focusRow], t.ColB[focusRow]));
    f.TXnewton.setForeColour(f.Laplace.foreColour());
    f.Laplace.repaint();
}

}  // namespace focus
