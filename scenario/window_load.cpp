// The window load step and the start-up animation. The seed of the first
// scenario is the number of start-up ticks, so it is in effect the time the
// user waited before pressing a scenario button.
#include "scenario/window_load.h"

#include <algorithm>

#include "common/numbers.h"
#include "common/text_format.h"
#include "scenario/parameter_file.h"

namespace scenario {

void windowLoad(form::World& world) {
    form::Form& f = world.form;
    physics::RunState& run = world.run;

    run.ForceSetting = 10.0;
    world.focusView.Magnification = common::val(f.txZZ.text());
    f.Hippo.setValue(2);
    f.Hippo.setValue(1);

    f.FrameB.move(0, 0);
    f.LaMass.setCaption("Sol");
    f.SCRpowER.setValue(common::clampInt32(common::intFloor(common::val(f.TXpower.text()))));

    f.PicWorld.move(f.PicWorld.place().left, 11280);
    const controls::Font georgia12{"Georgia", 12, false};
    const controls::Font georgia10{"Georgia", 10, false};
    f.surface.font = georgia12;
    f.PicWorld.canvas.font = georgia12;
    f.PicMoon.canvas.font = georgia10;
    f.PicSide.canvas.font = georgia10;

    const std::string& mo = f.TXmo.text();
    world.nova.NovaSeparation = common::wholeNumber(mo).value_or(common::val(mo));
    world.PiValue = 3.14159265358979;

    f.Command1.move(30, 0);
    f.ZkrolHorz.setValue(f.FraMoon.place().left);
    f.ZkrolVert.setValue(f.FraMoon.place().top);

    // No test for 0 here: the first change of Hspac (or the first build) does it.
    run.TimeStep = common::val(f.TXspac.text()) / 10;
    f.Hspac.setValue(common::toInt32(run.TimeStep * 10));

    Remfile(world);
}

void startupTick(form::World& world) {
    form::Form& f = world.form;
    world.StartCounter = static_cast<std::int16_t>(world.StartCounter + 1);
    if (world.StartCounter > 32000) world.StartCounter = -32000;
    f.TXran.setText(common::numToText(world.StartCounter));
    world.SeedValue = world.StartCounter;

    world.AttractPhase = world.AttractPhase + 0.1;
    if (world.AttractPhase > 10 && world.AttractPhase < 20) {
        f.Labill.setForeColour(f.Command2.backColour());
        return;
    }
    f.Labill.setForeColour(f.Command3.backColour());
    if (world.AttractPhase >= 20) world.AttractPhase = 0;
    const auto button = [&](double x) -> form::Button& {
        const double i = std::clamp(common::roundHalfEven(x), 0.0, 11.0);
        return f.Cdp[static_cast<std::size_t>(i)];
    };
    button(world.AttractPhase + 1).setBackColour(f.Command2.backColour());
    button(world.AttractPhase).setBackColour(f.Command3.backColour());
}

}  // namespace scenario
