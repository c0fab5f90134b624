// Knocking at a display's socket: a server that listens counts, a stale
// DISPLAY or WAYLAND_DISPLAY does not.
#include "desktop/display_check.h"

#include <gtest/gtest.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <string>

#include "tests/qt_test_support.h"

namespace {

/// A listening Unix socket at `path`, closed when the test is done with it.
struct UnixListener {
    // The zero-initialised address keeps sun_path terminated, because strncpy copies at most one
    // byte fewer than the array holds. listening is true only if both bind and listen succeed, and
    // the tests assert it before relying on the socket.
    explicit UnixListener(const std::string& path) {
        fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
        listening = ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
                    ::listen(fd, 4) == 0;
    }
    ~UnixListener() { ::close(fd); }
    int fd = -1;
    bool listening = false;
};

/// A listening TCP socket on the loopback at an X port 6000 + number.
struct XPortListener {
    // Tries display numbers 200 to 899, that is TCP ports 6200 to 7099, keeping the first one that
    // binds and listens and closing each socket that fails. If none works, fd is left at -1.
    XPortListener() {
        for (number = 200; number < 900; ++number) {
            fd = ::socket(AF_INET, SOCK_STREAM, 0);
            sockaddr_in address{};
            address.sin_family = AF_INET;
            address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            address.sin_port = htons(static_cast<std::uint16_t>(6000 + number));
            if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
                ::listen(fd, 4) == 0)
                return;
            ::close(fd);
        }
        fd = -1;
    }
    ~XPortListener() {
        if (fd >= 0) ::close(fd);
    }
    int fd = -1;
    int number = 0;
};

TEST(DisplayCheck, AnX11DisplayCountsOnlyWhenItsServerListens) {
    apptest::TempFolder dir;
    const std::string path = dir.str() + "/X0";
    // A path before the colon names the socket file of a local display, and with no listener at
    // that path the display counts as unreachable.
    EXPECT_FALSE(desktop::x11DisplayReachable(path + ":0")) << "nothing there yet";
    {
        const UnixListener server(path);
        ASSERT_TRUE(server.listening);
        EXPECT_TRUE(desktop::x11DisplayReachable(path + ":0"));
    }
    // Leaving the block destroyed the listener and closed its socket, so the same name no longer
    // counts as reachable.
    EXPECT_FALSE(desktop::x11DisplayReachable(path + ":0")) << "the server has gone";
    EXPECT_FALSE(desktop::x11DisplayReachable(":4711"));
    EXPECT_FALSE(desktop::x11DisplayReachable("unix:4711.0"));

    const XPortListener tcp;
    ASSERT_GE(tcp.fd, 0);
    // The host and "tcp/" forms are checked against the loopback port 6000 plus the display
    // number, with or without a screen suffix.
    EXPECT_TRUE(desktop::x11DisplayReachable("127.0.0.1:" + std::to_string(tcp.number) + ".0"));
    EXPECT_TRUE(desktop::x11DisplayReachable("tcp/localhost:" + std::to_string(tcp.number)));
    // Forms the check does not know are left for Qt to try.
    EXPECT_TRUE(desktop::x11DisplayReachable("no colon"));
    EXPECT_TRUE(desktop::x11DisplayReachable(":x"));
}

// A relative name is looked up in the given runtime folder and an absolute path is used as it
// stands. A relative name with an empty folder, or an empty name, counts as unreachable.
TEST(DisplayCheck, AWaylandDisplayIsASocketInTheRuntimeFolder) {
    apptest::TempFolder dir;
    EXPECT_FALSE(desktop::waylandDisplayReachable("wayland-7", dir.str()));
    const UnixListener server(dir.str() + "/wayland-7");
    ASSERT_TRUE(server.listening);
    EXPECT_TRUE(desktop::waylandDisplayReachable("wayland-7", dir.str()));
    EXPECT_TRUE(desktop::waylandDisplayReachable(dir.str() + "/wayland-7", ""));
    EXPECT_FALSE(desktop::waylandDisplayReachable("wayland-7", ""));
    EXPECT_FALSE(desktop::waylandDisplayReachable("", dir.str()));
}

}  // namespace
