// Wiring of the sim controls to their handlers.
#include "app/wiring.h"

namespace app {

void wireSim(form::World& world) { (void)world; }

}  // namespace app
