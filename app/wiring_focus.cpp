// Wiring of the focus controls to their handlers.
#include "app/wiring.h"

namespace app {

void wireFocus(form::World& world) { (void)world; }

}  // namespace app
