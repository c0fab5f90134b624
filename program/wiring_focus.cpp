// Wiring of the focus timers (the focus view, the run clock and the focus
// keeper), the view controls, the clearing of the views and the wide view.
#include "focus/auto_clear.h"
#include "focus/focus_keeper.h"
#include "focus/focus_view.h"
#include "focus/run_clock.h"
#include "focus/view_controls.h"
#include "focus/wide_view.h"
#include "program/wiring.h"

namespace program {

// Each focus timer's tick runs its handler; the lambdas hold a reference to `world`, so the World
// must outlive the form's handlers.
void wireFocus(form::World& world) {
    world.form.TimZkrol.onTick = [&world] { focus::focusViewTick(world); };
    world.form.TimJonah.onTick = [&world] { focus::runClockTick(world); };
    world.form.Tix.onTick = [&world] { focus::focusKeeperTick(world); };
}

void wireViewControls(form::World& world) {
    form::Form& f = world.form;
    // Captured as a pointer by value, which refers to the same World as a capture by reference.
    form::World* w = &world;

    f.Hippo.onChange = [w] { focus::hippoChanged(*w); };
    f.txZZ.onLostFocus = [w] { focus::txzzLeft(*w); };
    f.ScaleScroll.onChange = [w] { focus::scaleScrollChanged(*w); };
    f.TXmoonzoom.onLostFocus = [w] { focus::txmoonzoomLeft(*w); };
    f.Text13.onLostFocus = [w] { focus::text13Left(*w); };
    f.Text13.onDoubleClick = [w] { focus::text13DoubleClicked(*w); };
    f.TxMscale.onLostFocus = [w] { focus::txmscaleLeft(*w); };
    f.Label12.onClick = [w] { focus::zThrustReset(*w); };

    f.Command4.onClick = [w] { focus::clearMainViews(*w); };
    f.PicMoon.onClick = [w] { focus::picMoonClicked(*w); };
    f.PicSide.onClick = [w] { focus::picSideClicked(*w); };
    // The three miniature pictures share one handler, so a click on any of them acts the same.
    for (form::PictureBox* mini : {&f.LOxy, &f.LoZX, &f.LoZY})
        mini->onClick = [w] { focus::miniatureClicked(*w); };
    f.CHacs.onClick = [w] { focus::chacsClicked(*w); };
    f.CHaX.onClick = [w] { focus::chaxClicked(*w); };
    f.TXref.onLostFocus = [w] { focus::txrefLeft(*w); };
    // The auto clear runs on Tiball's ticks.
    f.Tiball.onTick = [w] { focus::autoClearTick(*w); };

    // The three buttons of the wide view: open, close and clear.
    f.Command16.onClick = [w] { focus::openWideView(*w); };
    f.Command15.onClick = [w] { focus::closeWideView(*w); };
    f.Command17.onClick = [w] { focus::clearWideView(*w); };
}

}  // namespace program
