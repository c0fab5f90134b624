// The resident size from /proc/self/statm: its second field, in pages.
#include "batch/resident_memory.h"

#include <unistd.h>

#include <fstream>

namespace batch {

std::optional<long long> residentKilobytes() {
    std::ifstream statm("/proc/self/statm");
    long long size = 0;
    long long resident = 0;
    if (!(statm >> size >> resident)) return std::nullopt;
    const long page = ::sysconf(_SC_PAGESIZE);
    if (page <= 0) return std::nullopt;
    return resident * (page / 1024);
}

}  // namespace batch
