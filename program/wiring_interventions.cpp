// Wiring of the interventions controls to their handlers: the census, the
// selection bar and its shortcuts, the nova, the launch and the launch pad,
// the planet strip, help, the web page and the close button.
#include "interventions/census.h"
#include "interventions/help.h"
#include "interventions/launch.h"
#include "interventions/launch_pad.h"
#include "interventions/nova.h"
#include "interventions/planet_strip.h"
#include "interventions/selection.h"
#include "program/wiring.h"

namespace program {

// Each assignment replaces the control's earlier handler; every lambda holds a reference to
// `world`, which must outlive the form.
void wireInterventions(form::World& world) {
    namespace iv = interventions;
    form::Form& f = world.form;

    f.Command6.onClick = [&world] { iv::census(world); };

    // Hcelest takes the callable that selectionHandler returns, made once while wiring, and not a
    // lambda written here.
    f.Hcelest.onChange = iv::selectionHandler(world);
    f.Command13.onClick = [&world] { iv::selectPrevious(world); };
    f.Command66.onClick = [&world] { iv::selectLargest(world); };
    f.Command9.onClick = [&world] { iv::selectSmallest(world); };
    f.Command7.onClick = [&world] { iv::selectRandom(world); };
    f.LabWorld.onClick = [&world] { iv::selectFirstPlanet(world); };
    f.LaMass.onClick = [&world] { iv::toggleMassReference(world); };

    f.Command11.onClick = [&world] { iv::nova(world); };
    f.Command10.onClick = [&world] { iv::multipleNovaClicked(world); };
    f.TimAfrica.onTick = [&world] { iv::multipleNovaTick(world); };
    // One handler for each option, each capturing its own index as the mode: OpExIm[2] calls
    // novaModeClicked(world, 2).
    for (std::size_t k = 0; k < f.OpExIm.size(); ++k)
        f.OpExIm[k].onClick = [&world, k] { iv::novaModeClicked(world, static_cast<int>(k)); };
    // The separation is read when TXmo loses focus, not on each keystroke.
    f.TXmo.onLostFocus = [&world] { iv::separationLeft(world); };

    f.Command14.onClick = [&world] { iv::showGeneralHelp(world); };
    f.cdQuest.onClick = [&world] { iv::showStartingAngleHelp(world); };
    f.Label13.onClick = [&world] { iv::hideHelp(world); };
    f.Command3.onClick = [&world] { iv::openWebPage(world); };
    f.Command1.onClick = [&world] { iv::closeToSplash(world); };

    // The planet strip runs on TimWo's ticks; its zoom box reacts both to changes and to a double
    // click.
    f.TimWo.onTick = [&world] { iv::stripTick(world); };
    f.TXbzOO.onChange = [&world] { iv::stripZoomChanged(world); };
    f.TXbzOO.onDoubleClick = [&world] { iv::stripZoomDoubleClicked(world); };
    f.Text14.onLostFocus = [&world] { iv::stripPeriodLeft(world); };

    // The launch button and then the launch pad's timer, scroll bars and boxes.
    f.Command12.onClick = [&world] { iv::launchCraft(world); };
    f.TimWheel.onTick = [&world] { iv::padTick(world); };
    f.ScrAngle.onChange = [&world] { iv::scrAngleChanged(world); };
    f.ScrStation.onChange = [&world] { iv::scrStationChanged(world); };
    f.Text12.onLostFocus = [&world] { iv::text12Left(world); };
    f.SCRpowER.onChange = [&world] { iv::scrPowerChanged(world); };
    // TXpower runs the same handler on each change and again on losing focus, so typed text takes
    // effect at once and is applied once more on leaving.
    f.TXpower.onChange = [&world] { iv::txPowerChanged(world); };
    f.TXpower.onLostFocus = [&world] { iv::txPowerChanged(world); };
    f.ScrVert.onChange = [&world] { iv::scrVertChanged(world); };
    f.Text10.onLostFocus = [&world] { iv::text10Left(world); };
    f.ChTH.onClick = [&world] { iv::thrustDirectionClicked(world); };
    f.CHtee.onClick = [&world] { iv::fire1Clicked(world); };
    f.ChtracK.onClick = [&world] { iv::trackClicked(world); };
    f.txNewMass.onLostFocus = [&world] { iv::newMassLeft(world); };
    f.txNewMass.onDoubleClick = [&world] { iv::newMassDoubleClicked(world); };
    f.TXfieX.onDoubleClick = [&world] { iv::launchesDoubleClicked(world); };
    // Both trigger boxes share triggersLeft, so leaving either one reads the triggers the same
    // way.
    f.TXtrigger.onLostFocus = [&world] { iv::triggersLeft(world); };
    f.TXtrig3.onLostFocus = [&world] { iv::triggersLeft(world); };
}

}  // namespace program
