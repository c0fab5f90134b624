// Paths that name a descriptor this process has open (/dev/fd/N and its
// kin), which the file readers and writers use as they are instead of
// opening anew.
#pragma once

#include <optional>
#include <string>

namespace common {

/// N when `path` names open descriptor N of this process (/dev/fd/N,
/// /proc/self/fd/N, /proc/PID/task/TID/fd/N, through links too).
std::optional<int> descriptorNamed(const std::string& path);

}  // namespace common
