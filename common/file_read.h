// The one way the program reads a whole file (a saved run, a recording, the
// parameter file, a script). Where a file is expected only a regular file is
// read: a folder, a FIFO or a device is refused with the reason and never
// waited on. Where a stream is the point (a script given as "-" or
// /dev/stdin), the stream is read to its end. Every kind has its size cap.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "common/file_result.h"

namespace common {

/// What a reader expects to find at a path.
struct FileKind {
    std::string_view name;  ///< "a saved run": said in the reasons
    std::size_t maxBytes;   ///< a larger file is refused, and the reason names the cap
    /// "-", /dev/stdin and the names of this process's open descriptors
    /// (/dev/fd/N) are read as streams; any other path must be a regular file.
    bool streams = false;
};

/// The whole file at `path` into `bytes` (empty on a failure). The result's
/// reason is a phrase such as "it is a folder" or "it is larger than 64 KiB,
/// the most a parameter file can be"; its error names the path too.
FileResult readWholeFile(const std::string& path, const FileKind& kind, std::string& bytes);

/// "64 KiB", "256 MiB", "1 GiB", or a count of bytes: a size cap for a reason.
std::string sizeText(std::size_t bytes);

}  // namespace common
