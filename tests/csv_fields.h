// Splitting a CSV line of plain fields (no quotes) for the tests that read
// the program's series.
#pragma once

#include <string>
#include <vector>

namespace testsupport {

inline std::vector<std::string> csvFields(const std::string& line) {
    std::vector<std::string> out(1);
    for (char c : line) {
        if (c == ',')
            out.emplace_back();
        else
            out.back() += c;
    }
    return out;
}

}  // namespace testsupport
