// Connects every subsystem's handlers to the controls of the World.
#include "app/wiring.h"

namespace app {

void wireAll(form::World& world) {
    wireScenario(world);
    wireSim(world);
    wireInterventions(world);
    wireFocus(world);
    wireViewControls(world);
}

}  // namespace app
