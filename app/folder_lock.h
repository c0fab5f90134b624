// One program per files folder: the program holds a lock on a file in the
// folder while it runs, so that a second one cannot overwrite its event log
// and parameter file. The kernel lets go of the lock when the holder ends in
// any way, so a folder left by a crashed program is simply taken over.
#pragma once

#include <memory>
#include <string>

namespace app {

/// The lock's file in the files folder while a program holds it; a program
/// that ends removes it, one that crashed leaves it for the next to take.
inline constexpr const char* kLockFileName = ".tavlen-lock";

/// A held lock on a files folder, let go with the object.
class FolderLock {
  public:
    FolderLock(int fd, std::string path) : fd_(fd), path_(std::move(path)) {}
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

  private:
    int fd_;
    std::string path_;
};

struct FolderClaim {
    /// Null when the folder is held, or when no lock file can be made there
    /// (a folder the program cannot write in, where it overwrites nothing).
    std::unique_ptr<FolderLock> lock;
    /// Why the program must not use the folder; empty when it may.
    std::string refusal;
};

/// Takes the lock of `folder` when no running program holds it.
FolderClaim claimFolder(const std::string& folder);

}  // namespace app
