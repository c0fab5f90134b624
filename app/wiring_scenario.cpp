// Wiring of the scenario controls to their handlers.
#include "app/wiring.h"

namespace app {

void wireScenario(form::World& world) { (void)world; }

}  // namespace app
