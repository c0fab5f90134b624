// Where events.txt and tallyho.txt go: the program's own folder when it can
// be written and is not the build tree (which `make clean` removes), otherwise
// the user's data folder for the program.
#pragma once

#include <string>

namespace app {

/// True when a file can be created (and removed again) in `folder`.
bool folderWritable(const std::string& folder);

/// True when `folder` is `tree` or lies inside it.
bool insideFolder(const std::string& folder, const std::string& tree);

/// The folder of the program's files; created when it is the user's one.
std::string dataFolder();

}  // namespace app
