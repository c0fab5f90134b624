// The lock file: flock() on a file that holds the process number of its
// holder, for the message a second program gives.
#include "app/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string_view>

namespace app {

namespace {

/// The holder's process number as it wrote it; empty when unreadable.
std::string holderOf(int fd) {
    char buffer[32] = {};
    const ssize_t n = pread(fd, buffer, sizeof buffer - 1, 0);
    if (n <= 0) return {};
    std::string_view text(buffer, static_cast<std::size_t>(n));
    while (!text.empty() && (text.back() == '\n' || text.back() == ' '))
        text.remove_suffix(1);
    for (char c : text)
        if (c < '0' || c > '9') return {};
    return std::string(text);
}

/// Whether `path` names the file open as `fd`: a lock on a file that was
/// removed (or removed and made anew) guards nothing.
bool namesFile(const std::string& path, int fd) {
    struct stat opened {};
    struct stat named {};
    return fstat(fd, &opened) == 0 && stat(path.c_str(), &named) == 0 &&
           opened.st_dev == named.st_dev && opened.st_ino == named.st_ino;
}

/// How often a claim takes the lock of a file that its holder removed as it
/// ended, before it gives up.
constexpr int kClaimTries = 100;

}  // namespace

FolderLock::~FolderLock() {
    // Removed while still held, so that no other program can take the file
    // that is going away; a folder left as it was found between runs. A file
    // someone removed and another program made anew is that program's.
    if (namesFile(path_, fd_)) unlink(path_.c_str());
    close(fd_);
}

FolderClaim claimFolder(const std::string& folder) {
    const std::string path = (std::filesystem::path(folder) / kLockFileName).string();
    int fd = -1;
    for (int tries = 0; fd < 0; ++tries) {
        if (tries == kClaimTries) return {};
        fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        if (fd < 0) return {};
        int locked = 0;
        do {
            locked = flock(fd, LOCK_EX | LOCK_NB);
        } while (locked != 0 && errno == EINTR);
        if (locked != 0) {
            const bool held = errno == EWOULDBLOCK;
            const std::string holder = held ? holderOf(fd) : std::string();
            close(fd);
            if (!held) return {};
            return {nullptr, "another Tavlen" +
                                 (holder.empty() ? std::string() : " (process " + holder + ")") +
                                 " is using the files folder " + folder +
                                 "; one program at a time keeps its files there"};
        }
        // The holder may have ended between the open and the lock, removing
        // the file: then the next program makes a new one, so take that.
        if (!namesFile(path, fd)) {
            close(fd);
            fd = -1;
        }
    }
    const std::string pid = std::to_string(getpid()) + "\n";
    if (ftruncate(fd, 0) == 0) {
        [[maybe_unused]] const ssize_t wrote = pwrite(fd, pid.data(), pid.size(), 0);
    }
    return {std::make_unique<FolderLock>(fd, path), {}};
}

}  // namespace app
