// Connects every subsystem's handlers to the controls of the World.
#include "program/wiring.h"

namespace program {

void wireAll(form::World& world) {
    wireScenario(world);
    wireSim(world);
    wireInterventions(world);
    wireFocus(world);
    wireViewControls(world);
}

}  // namespace program
