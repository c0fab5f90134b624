// Wiring of "Go", the read-out's box and labels, the label options and the
// read-out timer to the simulation core's handlers.
#include "program/wiring.h"

#include "sim/pause.h"
#include "sim/proximity_readout.h"
#include "sim/run_start.h"

namespace program {

void wireSim(form::World& world) {
    auto& f = world.form;
    f.Command2.onClick = [&world] {
        sim::go(world);
        sim::showPausedStart(world);
    };
    f.TxTag.onChange = [&world] { sim::tagChanged(world); };
    f.Label4.onClick = [&world] { sim::distanceUnitClicked(world); };
    f.Lashh.onClick = [&world] { sim::gapUnitClicked(world); };
    // The names options act only through the labels that read them.
    for (std::size_t i = 0; i < f.OptUp.size(); ++i)
        f.OptUp[i].onClick = [] {};
    f.TiK.onTick = [&world] { sim::Tiktok(world); };
}

}  // namespace program
