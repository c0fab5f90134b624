// Reading a small file by the program's one rule for reading files.
#include "controls/desktop.h"

#include "common/file_read.h"

namespace controls {

std::optional<std::string> Desktop::readSmallFile(const std::string& path, std::size_t maxBytes) {
    std::string text;
    if (!common::readWholeFile(path, common::FileKind{"this file", maxBytes}, text))
        return std::nullopt;
    return text;
}

}  // namespace controls
