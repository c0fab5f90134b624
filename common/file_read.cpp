// Reading a whole file by the program's one rule, on POSIX calls: the kind of
// what a path names is taken from the open descriptor itself, so nothing can
// change between the look and the read.
#include "common/file_read.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>

#include "common/descriptor_path.h"

namespace common {

namespace {

FileResult refused(const std::string& path, std::string reason) {
    return {false, "cannot read " + path + ": " + reason, std::move(reason)};
}

std::string errorText(int error) {
    if (error == ENOENT) return "it does not exist";
    if (error == EACCES) return "it may not be read";
    return std::string("it cannot be read (") + std::strerror(error) + ")";
}

std::string tooLarge(const FileKind& kind) {
    return "it is larger than " + sizeText(kind.maxBytes) + ", the most " + std::string(kind.name) +
           " can be";
}

/// Why a path that is no regular file is refused where a file is expected.
std::string notAFile(mode_t mode) {
    if (S_ISDIR(mode)) return "it is a folder";
    if (S_ISFIFO(mode)) return "it is a FIFO, not a file";
    if (S_ISSOCK(mode)) return "it is a socket, not a file";
    return "it is a device, not a file";
}

/// The descriptor a stream's path names: "-" and /dev/stdin are standard input.
std::optional<int> streamNamed(const std::string& path) {
    if (path == "-" || path == "/dev/stdin") return STDIN_FILENO;
    return descriptorNamed(path);
}

/// Reads `fd` to its end, at most `kind.maxBytes`.
FileResult readAll(int fd, const std::string& path, const FileKind& kind, std::string& bytes) {
    char buffer[1 << 16];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n == 0) return {};
        if (n < 0) {
            if (errno == EINTR) continue;
            return refused(path, errorText(errno));
        }
        if (bytes.size() + static_cast<std::size_t>(n) > kind.maxBytes)
            return refused(path, tooLarge(kind));
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
}

}  // namespace

std::string sizeText(std::size_t bytes) {
    constexpr std::size_t kKiB = 1024;
    if (bytes >= kKiB * kKiB * kKiB && bytes % (kKiB * kKiB * kKiB) == 0)
        return std::to_string(bytes / (kKiB * kKiB * kKiB)) + " GiB";
    if (bytes >= kKiB * kKiB && bytes % (kKiB * kKiB) == 0)
        return std::to_string(bytes / (kKiB * kKiB)) + " MiB";
    if (bytes >= kKiB && bytes % kKiB == 0) return std::to_string(bytes / kKiB) + " KiB";
    return std::to_string(bytes) + (bytes == 1 ? " byte" : " bytes");
}

FileResult readWholeFile(const std::string& path, const FileKind& kind, std::string& bytes) {
    bytes.clear();
    if (path.empty()) return refused("\"\"", errorText(ENOENT));
    if (kind.streams) {
        if (const auto fd = streamNamed(path)) {
            FileResult r = readAll(*fd, path, kind, bytes);
            if (!r) bytes.clear();
            return r;
        }
    }
    // Without blocking: a FIFO opens at once and is then refused, never waited on.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return refused(path, errorText(errno));
    struct stat st {};
    FileResult r;
    if (::fstat(fd, &st) != 0) {
        r = refused(path, errorText(errno));
    } else if (!S_ISREG(st.st_mode)) {
        r = refused(path, notAFile(st.st_mode));
    } else if (static_cast<unsigned long long>(st.st_size) > kind.maxBytes) {
        r = refused(path, tooLarge(kind));
    } else {
        bytes.reserve(static_cast<std::size_t>(st.st_size));
        r = readAll(fd, path, kind, bytes);
    }
    ::close(fd);
    if (!r) bytes.clear();
    return r;
}

}  // namespace common
