// Opening and closing the wide view. The focus view draws into its pictures
// whether it is shown or not, so opening it shows the trails gathered so far.
#include "focus/wide_view.h"

namespace focus {

void openWideView(form::World& world) {
    world.form.FrameB.setVisible(true);
    world.form.FraCosmo.setVisible(false);
}

void closeWideView(form::World& world) {
    world.form.FrameB.setVisible(false);
    world.form.FraCosmo.setVisible(true);
}

void clearWideView(form::World& world) {
    world.form.PiVo.canvas.clear();
    world.form.PiWo.canvas.clear();
}

}  // namespace focus
