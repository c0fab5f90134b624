// Wiring of the scenario buttons, the start panel, the time-rate controls, the
// parameter buttons, the quick selections and the start-up timer.
#include "program/wiring.h"

#include "scenario/parameter_file.h"
#include "scenario/parameter_reset.h"
#include "scenario/quick_selections.h"
#include "scenario/scenario_builder.h"
#include "scenario/start_panel.h"
#include "scenario/window_load.h"

namespace program {

void wireScenario(form::World& world) {
    form::Form& f = world.form;
    // A pointer to the World, captured by value in each lambda below.
    form::World* w = &world;

    // One button for each scenario: Cdp[k] builds scenario k, so the number of buttons sets the
    // number of scenarios that can be built.
    for (std::size_t k = 0; k < f.Cdp.size(); ++k)
        f.Cdp[k].onClick = [w, k] { scenario::buildScenario(*w, static_cast<int>(k)); };

    f.TXplanets.onLostFocus = [w] { scenario::txplanetsLeft(*w); };
    f.TxTenner.onLostFocus = [w] { scenario::txtennerLeft(*w); };
    f.TxTenner.onDoubleClick = [w] { scenario::txtennerDoubleClicked(*w); };
    f.TXdead.onLostFocus = [w] { scenario::txdeadLeft(*w); };
    f.Text1.onLostFocus = [w] { scenario::text1Left(*w); };
    f.Txxx.onLostFocus = [w] { scenario::txxxLeft(*w); };
    f.Txspread.onLostFocus = [w] { scenario::txspreadLeft(*w); };
    f.TXnewton.onLostFocus = [w] { scenario::txnewtonLeft(*w); };
    // The font rule runs on every change of TXTsword and again when it loses focus.
    f.TXTsword.onChange = [w] { scenario::txtswordFontRule(*w); };
    f.TXTsword.onLostFocus = [w] { scenario::txtswordFontRule(*w); };

    f.Hspac.onChange = [w] { scenario::hspacChanged(*w); };
    f.TXspac.onChange = [w] { scenario::txspacChanged(*w); };
    // A change of TXspac and its losing focus call different handlers: txspacChanged and Skill.
    f.TXspac.onLostFocus = [w] { scenario::Skill(*w); };
    // Each speed option passes its own index: Oplank[1] calls speedOptionClicked with 1.
    for (std::size_t k = 0; k < f.Oplank.size(); ++k)
        f.Oplank[k].onClick = [w, k] { scenario::speedOptionClicked(*w, static_cast<int>(k)); };

    f.cmdReset.onClick = [w] { scenario::resetParameters(*w); };
    f.LabForce.onClick = [w] { scenario::forceParameters(*w); };
    f.CDsave.onClick = [w] { scenario::Outfile(*w); };
    f.Command8.onClick = [w] { scenario::Remfile(*w); };

    // Each quick-selection button passes its index to quickSelection.
    for (std::size_t k = 0; k < f.CmdMars.size(); ++k)
        f.CmdMars[k].onClick = [w, k] { scenario::quickSelection(*w, static_cast<int>(k)); };

    // The start-up work runs on Tr's ticks.
    f.Tr.onTick = [w] { scenario::startupTick(*w); };
}

}  // namespace program
