// The keyboard shortcuts of the window as a batch script names them: one
// small table from a key's name to what pressing it does.
#pragma once

#include <string_view>

#include "form/world.h"

namespace app {

struct ScriptKey {
    std::string_view name;
    void (*press)(form::World& world);
};

/// The shortcut called `name`, or null.
const ScriptKey* findScriptKey(std::string_view name);

}  // namespace app
