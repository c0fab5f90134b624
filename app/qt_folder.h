// Where events.txt and tallyho.txt go: the program's own folder when it can
// be written, otherwise the user's data folder for the program.
#pragma once

#include <string>

namespace app {

/// True when a file can be created (and removed again) in `folder`.
bool folderWritable(const std::string& folder);

/// The folder of the program's files; created when it is the user's one.
std::string dataFolder();

}  // namespace app
