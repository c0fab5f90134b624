// Reading a text file's lines one at a time, as the file readers do.
#pragma once

#include <string_view>

namespace common {

/// Takes the next line (without its end) off `rest`; false when there is none.
inline bool takeLine(std::string_view& rest, std::string_view& line) {
    const std::size_t end = rest.find('\n');
    if (end == std::string_view::npos) return false;
    line = rest.substr(0, end);
    rest.remove_prefix(end + 1);
    return true;
}

}  // namespace common
