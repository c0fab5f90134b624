// Whether the window can be shown at all: Qt aborts the program when its
// platform finds no display, so the program asks first.
#pragma once

#include <string>

namespace desktop {

/// True when the platform plugin named by `platform` (QT_QPA_PLATFORM, empty
/// for Qt's choice) has a display to show the window on, given the values of
/// DISPLAY and WAYLAND_DISPLAY. Platforms that need none (offscreen, vnc,
/// linuxfb, ...) always have one.
bool displayAvailable(const std::string& platform, const std::string& x11Display,
                      const std::string& waylandDisplay);

/// Whether an X server answers at `display` (a DISPLAY value such as ":0",
/// "unix:1.0", "localhost:10.0" or "/path/to/socket:0"): its socket accepts a
/// connection. A form this does not know counts as reachable, for Qt to try.
bool x11DisplayReachable(const std::string& display);

/// Whether a Wayland compositor listens at `name` (WAYLAND_DISPLAY: a socket
/// in `runtimeDir`, or an absolute path).
bool waylandDisplayReachable(const std::string& name, const std::string& runtimeDir);

/// The same for this process's environment: a display variable whose server
/// does not answer (a stale DISPLAY in a remote shell) counts as unset.
bool displayAvailable();

/// The one line printed when there is none.
inline constexpr const char* kNoDisplayMessage =
    "tavlen: no display found; use --batch to run without a window";

}  // namespace desktop
