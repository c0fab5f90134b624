// What a check, reader or writer that has nothing else to give answers: the
// reason it failed, or nothing when it went well. A std::optional<std::string>
// elsewhere in the program is always a value that may be missing.
#pragma once

#include <optional>
#include <string>
#include <utility>

namespace common {

struct [[nodiscard]] Reason : std::optional<std::string> {
    using std::optional<std::string>::optional;
    Reason() = default;
    Reason(std::optional<std::string> why) : std::optional<std::string>(std::move(why)) {}
    // Two reasons compare as what they hold (the optional's own comparisons
    // cannot choose between their forms for a derived type).
    friend bool operator==(const Reason& a, const Reason& b) {
        return static_cast<const std::optional<std::string>&>(a) ==
               static_cast<const std::optional<std::string>&>(b);
    }
};

}  // namespace common
