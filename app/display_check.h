// Whether the window can be shown at all: Qt aborts the program when its
// platform finds no display, so the program asks first.
#pragma once

#include <string>

namespace app {

/// True when the platform plugin named by `platform` (QT_QPA_PLATFORM, empty
/// for Qt's choice) has a display to show the window on, given the values of
/// DISPLAY and WAYLAND_DISPLAY. Platforms that need none (offscreen, vnc,
/// linuxfb, ...) always have one.
bool displayAvailable(const std::string& platform, const std::string& x11Display,
                      const std::string& waylandDisplay);

/// The same for this process's environment.
bool displayAvailable();

/// The one line printed when there is none.
inline constexpr const char* kNoDisplayMessage =
    "tavlen: no display found; use --batch to run without a window";

}  // namespace app
