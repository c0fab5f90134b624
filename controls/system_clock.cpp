// Local time from the C library.
#include "controls/system_clock.h"

#include <ctime>

namespace controls {

controls::DateTime SystemClock::now() const {
    const std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    return controls::DateTime{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                              local.tm_hour,        local.tm_min,     local.tm_sec};
}

}  // namespace controls
