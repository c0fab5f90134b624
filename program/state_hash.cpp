// Hashing the state: the table's bits, or the saved run's field lines.
#include "program/state_hash.h"

#include <cstring>
#include <string>
#include <string_view>
#include <unordered_map>

#include "common/checksum.h"
#include "common/lines.h"
#include "savedrun/saved_run.h"
#include "savedrun/saved_run_fields.h"
#include "savedrun/saved_run_state.h"

namespace program {

namespace {

// Feeds the raw bytes of the column's first `rows` entries into the running checksum, chained from
// `h`, so the exact bit pattern of each value counts toward the hash.
template <typename T>
std::uint64_t columnHash(const physics::Column<T>& column, std::size_t rows, std::uint64_t h) {
    return common::checksum(
        std::string_view(reinterpret_cast<const char*>(column.data()), rows * sizeof(T)), h);
}

// The text up to the first blank; a line without a blank is a name only, since substr(0, npos)
// takes the whole line.
std::string_view fieldName(std::string_view line) {
    return line.substr(0, line.find(' '));
}

/// The timers' phases belong to the clock and not to the run.
bool hashed(std::string_view name) {
    // Skips a name only when it starts with "timer.", ends with ".remaining" and is longer than
    // ten characters: "timer.a.remaining" is left out, "timer.a.count" is hashed.
    return !(name.substr(0, 6) == "timer." && name.size() > 10 &&
             name.substr(name.size() - 10) == ".remaining");
}

// A newline after each line keeps the boundaries, so the lines "ab" then "c" hash otherwise than
// "a" then "bc".
std::uint64_t checksumLine(std::string_view line, std::uint64_t h) {
    h = common::checksum(line, h);
    return common::checksum("\n", h);
}

}  // namespace

std::uint64_t tableHash(const form::World& world) {
    const physics::BodyTable& t = world.table;
    const int top = world.run.TopIndex;
    // A negative TopIndex gives no rows; TopIndex 4 gives rows 0 to 4, five rows, when clampRow
    // leaves it at 4.
    const std::size_t rows = top < 0 ? 0 : static_cast<std::size_t>(physics::clampRow(top)) + 1;
    std::uint64_t h = common::kChecksumStart;
    // Each list holds columns of one element type, since the braced list needs a single pointer
    // type; changing the order of the columns changes every hash.
    for (const auto* c : {&t.PosX, &t.PosY, &t.PosZ, &t.VelX, &t.VelY, &t.VelZ, &t.Mass,
                          &t.BodyKind, &t.CollisionRadius, &t.ViewRadius})
        h = columnHash(*c, rows, h);
    for (const auto* c : {&t.CraftClass, &t.Dead, &t.WorldType, &t.Impacts})
        h = columnHash(*c, rows, h);
    for (const auto* c : {&t.ScarLevel, &t.ColR, &t.ColG, &t.ColB})
        h = columnHash(*c, rows, h);
    // Each name is hashed with its terminating zero byte, so the names "ab","c" and "a","bc"
    // differ.
    for (std::size_t i = 0; i < rows; ++i)
        h = common::checksum(std::string_view(t.BodyName[i].c_str(), t.BodyName[i].size() + 1), h);
    return h;
}

std::uint64_t stateHash(form::World& world) {
    savedrun::FieldIo io;
    savedrun::worldFields(io, world);
    std::string_view text = io.text();
    std::uint64_t h = common::kChecksumStart;
    std::string_view line;
    while (common::takeLine(text, line))
        if (hashed(fieldName(line))) h = checksumLine(line, h);
    return h;
}

// The current fields are kept by name, each with the rest of its line, leading blank included;
// emplace keeps the first line for a repeated name.
std::uint64_t stateHash(form::World& world, std::string_view layout) {
    savedrun::FieldIo io;
    savedrun::worldFields(io, world);
    std::unordered_map<std::string_view, std::string_view> now;
    std::string_view text = io.text();
    std::string_view line;
    while (common::takeLine(text, line))
        now.emplace(fieldName(line), line.substr(fieldName(line).size()));

    std::string_view body;
    // For a layout whose header is not accepted, the format is 0 and `body` stays empty: nothing
    // is hashed and the starting value comes back.
    const int format = savedrun::savedRunBody(layout, body);
    std::uint64_t h = common::kChecksumStart;
    while (common::takeLine(body, line)) {
        const std::string_view name = fieldName(line);
        // The clock group's lines are left out as well as the timers' phases.
        if (name.substr(0, 6) == "clock." || !hashed(name)) continue;
        const auto it = now.find(savedrun::currentFieldName(name, format));
        // A field this program does not have: the state cannot be the same.
        if (it == now.end()) return ~h;
        // The old name with the current value and its blank rebuilds a line "name value" as the
        // older layout named it.
        std::string old(name);
        old += it->second;
        h = checksumLine(old, h);
    }
    return h;
}

}  // namespace program
