// How much memory the program holds in RAM right now, for batch mode's
// memory report.
#pragma once

#include <optional>

namespace batch {

/// The resident set size in kB; nothing where the system does not say.
std::optional<long long> residentKilobytes();

}  // namespace batch
