// Wiring of the interventions controls to their handlers.
#include "app/wiring.h"

namespace app {

void wireInterventions(form::World& world) { (void)world; }

}  // namespace app
