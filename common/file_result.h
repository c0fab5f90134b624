// How reading or writing a whole file went: the one result of the program's
// file readers and writers.
#pragma once

#include <string>

namespace common {

struct FileResult {
    bool ok = true;
    /// One line naming the file and the reason, when `ok` is false.
    std::string error;
    /// The reason alone ("No space left on device", "it is a folder").
    std::string reason;
    explicit operator bool() const { return ok; }
};

}  // namespace common
