// A plain scan of the table: ten thousand names take well under a millisecond.
#include "program/find_body.h"

#include <algorithm>

#include "common/text_format.h"

namespace program {

namespace {

// Only ASCII capitals are lowered; other bytes are compared as they stand.
char lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

/// Where `text` (lowered already) first stands in `name`, or npos.
std::size_t foundAt(const std::string& name, const std::string& text) {
    // The lowering goes into a copy, so the table's name is untouched.
    std::string lowered(name.size(), ' ');
    std::transform(name.begin(), name.end(), lowered.begin(), lower);
    return lowered.find(text);
}

}  // namespace

std::vector<int> bodiesNamed(const form::World& world, const std::string& text, std::size_t most) {
    std::vector<int> starting;
    std::vector<int> holding;
    if (text.empty()) return starting;
    std::string wanted(text.size(), ' ');
    std::transform(text.begin(), text.end(), wanted.begin(), lower);
    const controls::ScrollBar& bar = world.form.Hcelest;
    // Rows run from the bar's minimum (at least 0) to the lowest of the bar's maximum, TopIndex
    // and kMaxRow.
    const int last = std::min({bar.max(), static_cast<int>(world.run.TopIndex), physics::kMaxRow});
    for (int row = std::max(bar.min(), 0); row <= last; ++row) {
        if (world.table.Dead[row] != 0) continue;
        const std::size_t at = foundAt(world.table.BodyName[row], wanted);
        // For the text "ma", "Mars" (found at 0) goes first and "Mimas" (found at 2) goes after;
        // npos goes to neither list.
        if (at == 0) starting.push_back(row);
        if (at != 0 && at != std::string::npos) holding.push_back(row);
    }
    starting.insert(starting.end(), holding.begin(), holding.end());
    // The cut comes after the merge, so names that begin with the text fill the quota first.
    if (starting.size() > most) starting.resize(most);
    return starting;
}

std::string bodyEntry(const form::World& world, int row) {
    return world.table.BodyName[row] + ", row " + common::numToText(row);
}

}  // namespace program
