// Looking for a display in the environment, as Qt's platforms do, and
// knocking at its socket: Qt aborts when the server it is told of is not there.
#include "desktop/display_check.h"

#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdlib>
#include <cstring>

namespace desktop {

namespace {

std::string env(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
}

bool startsWith(const std::string& s, const char* prefix) {
    return s.rfind(prefix, 0) == 0;
}

/// Connects a new socket of `family` to `address` within a second.
bool connects(int family, const sockaddr* address, socklen_t length) {
    // Non-blocking, so connect returns at once with EINPROGRESS instead of waiting out the
    // system's own timeout; the poll below bounds the wait at 1000 ms.
    const int fd = ::socket(family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    bool ok = ::connect(fd, address, length) == 0;
    if (!ok && errno == EINPROGRESS) {
        pollfd p{fd, POLLOUT, 0};
        int error = 0;
        socklen_t size = sizeof error;
        // POLLOUT only says the attempt has finished, and SO_ERROR says whether it succeeded. A
        // timeout (poll returns 0) or any failure counts as no answer.
        ok = ::poll(&p, 1, 1000) == 1 &&
             ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size) == 0 && error == 0;
    }
    ::close(fd);
    return ok;
}

/// A Unix socket at `path`; with `abstract`, in the abstract namespace.
bool unixSocketAnswers(const std::string& path, bool abstract) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // An abstract socket name begins with a NUL byte, which the zeroed address already holds, so
    // the path is copied one byte further in.
    const std::size_t offset = abstract ? 1 : 0;
    // The path, the leading NUL of an abstract name, and the terminating NUL of a filesystem path
    // must all fit in sun_path. A path too long for that counts as not answering; it is never
    // truncated.
    if (path.size() + offset >= sizeof address.sun_path) return false;
    std::memcpy(address.sun_path + offset, path.data(), path.size());
    // A filesystem path's length counts its terminating NUL. An abstract name's length is exact
    // and has no terminator, since any trailing byte would become part of the name.
    const auto length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + offset +
                                               path.size() + (abstract ? 0 : 1));
    return connects(AF_UNIX, reinterpret_cast<const sockaddr*>(&address), length);
}

bool tcpAnswers(const std::string& host, int port) {
    addrinfo hints{};
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    // The hints name no family, so both IPv4 and IPv6 addresses can come back; a failed lookup
    // counts as no answer.
    if (::getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found) != 0)
        return false;
    bool ok = false;
    // Tries each address in turn and stops at the first one that connects.
    for (const addrinfo* a = found; a != nullptr && !ok; a = a->ai_next)
        ok = connects(a->ai_family, a->ai_addr, a->ai_addrlen);
    ::freeaddrinfo(found);
    return ok;
}

}  // namespace

bool x11DisplayReachable(const std::string& display) {
    // [protocol/]host:number[.screen]
    const std::size_t colon = display.rfind(':');
    // A value with no colon is not a known form, so Qt is left to try it.
    if (colon == std::string::npos) return true;
    std::string host = display.substr(0, colon);
    const std::string rest = display.substr(colon + 1);
    const std::size_t digits = rest.find_first_not_of("0123456789");
    // ":0.1" gives rest "0.1" with digits at 1 and a '.' there, so it is accepted. ":abc" (digits
    // 0) and ":0x" (ends in 'x') are unknown forms and are left to Qt.
    if (digits == 0 || (digits != std::string::npos && rest[digits] != '.')) return true;
    const int number = std::atoi(rest.substr(0, digits).c_str());
    // A host that begins with '/' is the socket's own path, as in "/path/to/socket:0", and the
    // display number is not used.
    if (!host.empty() && host.front() == '/') return unixSocketAnswers(host, false);
    if (const std::size_t slash = host.find('/'); slash != std::string::npos) {
        const std::string protocol = host.substr(0, slash);
        host = host.substr(slash + 1);
        if (protocol != "unix" && protocol != "tcp" && protocol != "inet" && protocol != "inet6")
            return true;
        // "unix/anything:0" means the local socket, whatever host it names.
        if (protocol == "unix") host.clear();
    }
    // ":1" or "unix:1" looks for /tmp/.X11-unix/X1, first in the abstract namespace and then as a
    // file.
    if (host.empty() || host == "unix") {
        const std::string socket = "/tmp/.X11-unix/X" + std::to_string(number);
        return unixSocketAnswers(socket, true) || unixSocketAnswers(socket, false);
    }
    // X servers listen on 6000 plus the display number, so "localhost:10.0" tries port 6010.
    return tcpAnswers(host, 6000 + number);
}

bool waylandDisplayReachable(const std::string& name, const std::string& runtimeDir) {
    if (name.empty()) return false;
    if (name.front() == '/') return unixSocketAnswers(name, false);
    // A relative name is only found inside the runtime directory, so without one there is nowhere
    // to look.
    if (runtimeDir.empty()) return false;
    return unixSocketAnswers(runtimeDir + "/" + name, false);
}

bool displayAvailable(const std::string& platform, const std::string& x11Display,
                      const std::string& waylandDisplay) {
    // The platform may list fallbacks ("wayland;xcb"): any one that works will do.
    std::string rest = platform;
    bool any = false;
    // `any` accumulates over the entries, so "wayland;xcb" with only DISPLAY set is false for the
    // first entry and true for the second.
    while (true) {
        const std::size_t cut = rest.find(';');
        // With no ';' left, cut is npos and substr takes the whole rest.
        const std::string one = rest.substr(0, cut);
        // An empty entry, from an empty platform or ";;", is Qt's own choice, which works with
        // either display.
        if (one.empty()) {
            any = any || !x11Display.empty() || !waylandDisplay.empty();
        } else if (startsWith(one, "xcb")) {
            any = any || !x11Display.empty();
        } else if (startsWith(one, "wayland")) {
            any = any || !waylandDisplay.empty();
        } else {
            // Any other platform needs no display server.
            any = true;
        }
        if (cut == std::string::npos) break;
        rest = rest.substr(cut + 1);
    }
    return any;
}

bool displayAvailable() {
    std::string x11 = env("DISPLAY");
    // A DISPLAY whose server does not answer is dropped before the platform check.
    if (!x11.empty() && !x11DisplayReachable(x11)) x11.clear();
    std::string wayland = env("WAYLAND_DISPLAY");
    if (!wayland.empty() && !waylandDisplayReachable(wayland, env("XDG_RUNTIME_DIR")))
        wayland.clear();
    return displayAvailable(env("QT_QPA_PLATFORM"), x11, wayland);
}

}  // namespace desktop
