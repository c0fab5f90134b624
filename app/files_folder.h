// Where events.txt and tallyho.txt go: the program's own folder only when the
// program runs from a writable folder of its own (unpacked by hand); a program
// installed in a folder the system or a prefix owns (/usr/bin, /opt/...,
// ~/.local/bin), or one in the build tree (which `make clean` removes), uses
// the user's data folder for the program, even when run as root.
#pragma once

#include <string>

namespace app {

/// True when a file can be created (and removed again) in `folder`.
bool folderWritable(const std::string& folder);

/// True when `folder` is `tree` or lies inside it.
bool insideFolder(const std::string& folder, const std::string& tree);

/// True when a program in `folder` is installed: the folder lies under one the
/// system owns (/usr, /opt, /bin, /sbin, /snap), or it is the bin folder of a
/// prefix (any folder named bin or sbin, such as ~/.local/bin).
bool installedFolder(const std::string& folder);

/// The folder of the files for a program in `programFolder`: that folder when
/// it is the program's own (not installed, not inside `buildTree`, writable),
/// otherwise `userFolder`.
std::string filesFolderFor(const std::string& programFolder, const std::string& userFolder,
                           const std::string& buildTree);

/// The folder of this program's files, as dataFolder() gives it, but not
/// created. Needs no QCoreApplication.
std::string dataFolderPath();

/// The folder of this program's files; created when it is the user's one.
/// Needs no QCoreApplication.
std::string dataFolder();

}  // namespace app
