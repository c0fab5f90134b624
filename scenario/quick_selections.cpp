// The quick selections act only through Hcelest, TxTag and ScrStation, whose
// own handlers select, tag and set the launch altitude.
#include "scenario/quick_selections.h"

namespace scenario {

namespace {

// Only ever raises ScrStation: a value already at or above atLeast is left as it is. With atLeast
// 180, a value of 100 becomes 180 and a value of 200 stays 200.
void raiseStation(form::Form& f, int atLeast) {
    if (f.ScrStation.value() < atLeast) f.ScrStation.setValue(atLeast);
}

}  // namespace

// Each pair toggles on the current Hcelest value. If the pair's first-listed body is already
// selected, its partner is selected and the first body is tagged; otherwise the reverse. For k 2
// with Hcelest at 21, this selects 6 and tags 21. A k outside 0..2 only clears the two canvases.
void quickSelection(form::World& world, int k) {
    form::Form& f = world.form;
    f.PicSide.canvas.clear();
    f.PicMoon.canvas.clear();
    const int s = f.Hcelest.value();
    switch (k) {
        case 2:
            if (s == 21) {
                f.Hcelest.setValue(6);
                f.TxTag.setText("21");
            } else {
                f.Hcelest.setValue(21);
                f.TxTag.setText("6");
                // ScrStation is raised only in the selecting branch, not when a repeat press swaps
                // the pair.
                raiseStation(f, 180);
            }
            f.Labill.setCaption("Mars-Ceres selected");
            break;
        case 1:
            if (s == 4) {
                f.Hcelest.setValue(27);
                f.TxTag.setText("4");
            } else {
                f.Hcelest.setValue(4);
                f.TxTag.setText("27");
                raiseStation(f, 330);
            }
            f.Labill.setCaption("Earth-Moon system selected");
            break;
        case 0:
            if (s == 15) {
                f.Hcelest.setValue(16);
                f.TxTag.setText("15");
                // Only this branch of case 0 sets the status caption; the other branch leaves
                // Labill unchanged.
                f.Labill.setCaption("Urania or Lutetia (astroids)");
            } else {
                f.Hcelest.setValue(15);
                f.TxTag.setText("16");
            }
            break;
        default:
            break;
    }
}

}  // namespace scenario
