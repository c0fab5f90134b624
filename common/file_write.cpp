// Writing a whole file by the program's one rule, on POSIX calls so that the
// kind of what a path names (link, regular file, device, FIFO) is seen exactly.
#include "common/file_write.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>

namespace common {

namespace {

/// More links than this in a row is a loop, as the kernel counts them.
constexpr int kMaxLinks = 40;

FileWriteResult failure(std::string_view what, int error) {
    std::string reason = error == ENXIO ? "no process reads the FIFO" : std::strerror(error);
    std::string text = "cannot write ";
    text.append(what);
    text += ": ";
    text += reason;
    return {false, std::move(text), std::move(reason)};
}

/// Writes everything to `fd`, waiting while a non-blocking descriptor is full.
int writeAll(int fd, std::string_view contents) {
    const char* at = contents.data();
    std::size_t left = contents.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, at, left);
        if (n > 0) {
            at += n;
            left -= static_cast<std::size_t>(n);
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            pollfd p{fd, POLLOUT, 0};
            if (::poll(&p, 1, -1) < 0 && errno != EINTR) return errno;
        } else {
            return n < 0 ? errno : EIO;
        }
    }
    return 0;
}

std::string parentOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

/// The digits at `at` in `text` as a number, moving `at` past them; the
/// kernel's own reading of a name of /proc: no sign, no leading zero.
std::optional<long> numberAt(std::string_view text, std::size_t& at) {
    const std::size_t end = text.find_first_not_of("0123456789", at);
    const std::string_view digits = text.substr(at, end == std::string_view::npos ? end : end - at);
    if (digits.empty() || (digits.size() > 1 && digits.front() == '0')) return std::nullopt;
    long n = -1;
    const auto r = std::from_chars(digits.data(), digits.data() + digits.size(), n);
    if (r.ec != std::errc()) return std::nullopt;
    at += digits.size();
    return n;
}

/// Whether task `id` (a process or thread id) is one of this process's threads.
bool ownTask(long id) {
    if (id == ::getpid()) return true;
    const std::string task = "/proc/self/task/" + std::to_string(id);
    return ::access(task.c_str(), F_OK) == 0;
}

/// Whether `folder`, its links followed, is the table of this process's open
/// descriptors, whichever name it goes by: /dev/fd, /proc/self/fd,
/// /proc/thread-self/fd, /proc/PID/fd, /proc/PID/task/TID/fd (all threads
/// share one table), spelled with "." and ".." or through links.
bool ownDescriptorFolder(const std::string& folder) {
    char* real = ::realpath(folder.c_str(), nullptr);
    if (!real) return false;
    const std::string path = real;
    std::free(real);
    constexpr std::string_view kProc = "/proc/", kTask = "/task/", kFd = "/fd";
    if (path.compare(0, kProc.size(), kProc) != 0) return false;
    std::size_t at = kProc.size();
    const auto process = numberAt(path, at);
    if (!process || !ownTask(*process)) return false;
    if (path.compare(at, kTask.size(), kTask) == 0) {
        at += kTask.size();
        const auto thread = numberAt(path, at);
        if (!thread || !ownTask(*thread)) return false;
    }
    return path.compare(at, std::string::npos, kFd) == 0;
}

/// N when `path` names open descriptor N of this process: the number N in a
/// folder that ownDescriptorFolder() takes.
std::optional<int> descriptorNamed(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    std::size_t at = slash == std::string::npos ? 0 : slash + 1;
    const auto fd = numberAt(path, at);
    if (!fd || at != path.size() || *fd > INT_MAX) return std::nullopt;
    if (!ownDescriptorFolder(parentOf(path))) return std::nullopt;
    return static_cast<int>(*fd);
}

struct Target {
    std::string path;       ///< the file at the end of the links (may not exist yet)
    std::optional<int> fd;  ///< set when the links end at an open descriptor
    int error = 0;          ///< set when the links cannot be followed
};

/// Follows the symlinks of `path` one by one, as the kernel would.
Target followLinks(const std::string& path) {
    Target t{path, std::nullopt, 0};
    for (int hops = 0;; ++hops) {
        if (auto fd = descriptorNamed(t.path)) {
            t.fd = fd;
            return t;
        }
        struct stat st {};
        if (::lstat(t.path.c_str(), &st) != 0) {
            if (errno != ENOENT) t.error = errno;
            return t;
        }
        if (!S_ISLNK(st.st_mode)) return t;
        if (hops >= kMaxLinks) {
            t.error = ELOOP;
            return t;
        }
        std::string link(4096, '\0');
        const ssize_t n = ::readlink(t.path.c_str(), link.data(), link.size());
        if (n < 0 || static_cast<std::size_t>(n) >= link.size()) {
            t.error = n < 0 ? errno : ENAMETOOLONG;
            return t;
        }
        link.resize(static_cast<std::size_t>(n));
        t.path = link.front() == '/' ? link : parentOf(t.path) + "/" + link;
    }
}

/// Opened without blocking (a FIFO nobody reads fails at once instead of
/// hanging), then written in place. `flags` add to the open's flags.
FileWriteResult writeInPlace(const std::string& path, std::string_view contents,
                             std::string_view what, int flags = 0) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | flags, 0666);
    if (fd < 0) return failure(what, errno);
    const int now = ::fcntl(fd, F_GETFL);
    if (now >= 0) ::fcntl(fd, F_SETFL, now & ~O_NONBLOCK);
    const int wrote = writeAll(fd, contents);
    const int closed = ::close(fd) == 0 ? 0 : errno;
    if (wrote != 0) return failure(what, wrote);
    if (closed != 0 && closed != EINTR) return failure(what, closed);
    return {};
}

FileWriteResult writeToDescriptor(int fd, std::string_view contents, std::string_view what) {
    std::fflush(nullptr);  // what stdio holds for the same descriptor goes first
    if (const int e = writeAll(fd, contents); e != 0) return failure(what, e);
    return {};
}

mode_t newFileMode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

/// A new temporary file beside `target`, with the target's permissions (and,
/// where allowed, owner) or those of a new file; its descriptor, or -1 with errno.
int createTemporary(const std::string& target, std::string& temp) {
    const std::string folder = parentOf(target);
    const std::string name = target.substr(target.rfind('/') + 1);
    temp = folder + "/." + name + ".XXXXXX";
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) return -1;
    struct stat old {};
    if (::stat(target.c_str(), &old) == 0) {
        ::fchmod(fd, old.st_mode & 07777);
        [[maybe_unused]] const int owned = ::fchown(fd, old.st_uid, old.st_gid);
    } else {
        ::fchmod(fd, newFileMode());
    }
    return fd;
}

/// Syncs and closes `fd` (the written `temp`) and renames it over `target`;
/// on failure removes `temp`. Returns 0 or the error.
int putInPlace(int fd, const std::string& temp, const std::string& target) {
    int error = ::fsync(fd) != 0 ? errno : 0;
    if (::close(fd) != 0 && error == 0 && errno != EINTR) error = errno;
    if (error == 0 && ::rename(temp.c_str(), target.c_str()) != 0) error = errno;
    if (error != 0) {
        ::unlink(temp.c_str());
        return error;
    }
    // The new name is in place; syncing the folder makes it survive a crash.
    if (const int dir = ::open(parentOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return 0;
}

/// A temporary file beside `target`, synced, then renamed over it.
FileWriteResult replaceAtomically(const std::string& target, std::string_view contents,
                                  std::string_view what) {
    std::string temp;
    const int fd = createTemporary(target, temp);
    if (fd < 0) return failure(what, errno);
    if (const int error = writeAll(fd, contents); error != 0) {
        ::close(fd);
        ::unlink(temp.c_str());
        return failure(what, error);
    }
    if (const int error = putInPlace(fd, temp, target); error != 0) return failure(what, error);
    return {};
}

}  // namespace

FileWriteResult writeWholeFile(const std::string& path, std::string_view contents) {
    if (path.empty()) return failure("\"\"", ENOENT);
    const Target target = followLinks(path);
    if (target.fd) return writeToDescriptor(*target.fd, contents, path);
    if (target.error != 0) return failure(path, target.error);
    struct stat st {};
    if (::stat(target.path.c_str(), &st) == 0) {
        if (S_ISDIR(st.st_mode)) return failure(path, EISDIR);
        // A device, FIFO or socket is written through, never replaced.
        if (!S_ISREG(st.st_mode)) return writeInPlace(target.path, contents, path);
    }
    return replaceAtomically(target.path, contents, path);
}

StagedFile::StagedFile(const std::string& path) : path_(path) {
    if (path.empty()) {
        opened_ = failure("\"\"", ENOENT);
        return;
    }
    const Target target = followLinks(path);
    if (target.fd) {
        writePath_ = path;
        return;
    }
    if (target.error != 0) {
        opened_ = failure(path, target.error);
        return;
    }
    target_ = target.path;
    struct stat st {};
    if (::stat(target_.c_str(), &st) == 0) {
        if (S_ISDIR(st.st_mode)) {
            opened_ = failure(path, EISDIR);
            return;
        }
        if (!S_ISREG(st.st_mode)) {
            writePath_ = target_;
            return;
        }
    }
    const int fd = createTemporary(target_, temp_);
    if (fd < 0) {
        opened_ = failure(path, errno);
        temp_.clear();
        return;
    }
    ::close(fd);
    writePath_ = temp_;
}

StagedFile::~StagedFile() {
    if (!committed_ && !temp_.empty()) ::unlink(temp_.c_str());
}

FileWriteResult StagedFile::commit() {
    if (!opened_ || committed_) return opened_;
    committed_ = true;
    if (temp_.empty()) return {};
    const int fd = ::open(temp_.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0) {
        const int error = errno;
        ::unlink(temp_.c_str());
        return failure(path_, error);
    }
    if (const int error = putInPlace(fd, temp_, target_); error != 0) return failure(path_, error);
    return {};
}

FileWriteResult appendToFile(const std::string& path, std::string_view contents, bool truncate) {
    if (path.empty()) return failure("\"\"", ENOENT);
    return writeInPlace(path, contents, path, O_CREAT | (truncate ? O_TRUNC : O_APPEND));
}

FileWriteResult writeStandardOutput(std::string_view contents, std::string_view what) {
    return writeToDescriptor(STDOUT_FILENO, contents, what);
}

}  // namespace common
