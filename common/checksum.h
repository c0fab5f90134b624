// The files' checksum: 64-bit FNV-1a, written as 16 hexadecimal digits.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

namespace common {

inline constexpr std::uint64_t kChecksumStart = 14695981039346656037ull;

/// Goes on from `h` over `bytes`, so that a checksum can be built in pieces.
inline std::uint64_t checksum(std::string_view bytes, std::uint64_t h = kChecksumStart) {
    for (const char c : bytes) {
        h ^= static_cast<unsigned char>(c);
        h *= 1099511628211ull;
    }
    return h;
}

inline std::string hex64(std::uint64_t v) {
    char buf[17];
    std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(v));
    return buf;
}

}  // namespace common
