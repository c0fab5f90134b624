// The table of shortcuts a script can press. It grows with the window's
// shortcuts; a name not listed here is an unknown key.
#include "app/script_keys.h"

#include <array>

namespace app {

namespace {

constexpr std::array<ScriptKey, 0> kKeys{};

}  // namespace

const ScriptKey* findScriptKey(std::string_view name) {
    for (const ScriptKey& key : kKeys)
        if (key.name == name) return &key;
    return nullptr;
}

}  // namespace app
