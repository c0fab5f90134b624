// Looking for a display in the environment, as Qt's platforms do.
#include "app/display_check.h"

#include <cstdlib>

namespace app {

namespace {

std::string env(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
}

bool startsWith(const std::string& s, const char* prefix) {
    return s.rfind(prefix, 0) == 0;
}

}  // namespace

bool displayAvailable(const std::string& platform, const std::string& x11Display,
                      const std::string& waylandDisplay) {
    // The platform may list fallbacks ("wayland;xcb"): any one that works will do.
    std::string rest = platform;
    bool any = false;
    while (true) {
        const std::size_t cut = rest.find(';');
        const std::string one = rest.substr(0, cut);
        if (one.empty()) {
            any = any || !x11Display.empty() || !waylandDisplay.empty();
        } else if (startsWith(one, "xcb")) {
            any = any || !x11Display.empty();
        } else if (startsWith(one, "wayland")) {
            any = any || !waylandDisplay.empty();
        } else {
            any = true;
        }
        if (cut == std::string::npos) break;
        rest = rest.substr(cut + 1);
    }
    return any;
}

bool displayAvailable() {
    return displayAvailable(env("QT_QPA_PLATFORM"), env("DISPLAY"), env("WAYLAND_DISPLAY"));
}

}  // namespace app
