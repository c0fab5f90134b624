// Hashing the state: the table's bits, or the saved run's field lines.
#include "program/state_hash.h"

#include <cstring>
#include <string_view>

#include "common/checksum.h"
#include "savedrun/saved_run_fields.h"
#include "savedrun/saved_run_state.h"

namespace program {

namespace {

template <typename T>
std::uint64_t columnHash(const physics::Column<T>& column, std::size_t rows, std::uint64_t h) {
    return common::checksum(
        std::string_view(reinterpret_cast<const char*>(column.data()), rows * sizeof(T)), h);
}

}  // namespace

std::uint64_t tableHash(const form::World& world) {
    const physics::BodyTable& t = world.table;
    const int top = world.run.TopIndex;
    const std::size_t rows = top < 0 ? 0 : static_cast<std::size_t>(physics::clampRow(top)) + 1;
    std::uint64_t h = common::kChecksumStart;
    for (const auto* c : {&t.PosX, &t.PosY, &t.PosZ, &t.VelX, &t.VelY, &t.VelZ, &t.Mass,
                          &t.BodyKind, &t.CollisionRadius, &t.ViewRadius})
        h = columnHash(*c, rows, h);
    for (const auto* c : {&t.CraftClass, &t.Dead, &t.WorldType, &t.Impacts})
        h = columnHash(*c, rows, h);
    for (const auto* c : {&t.ScarLevel, &t.ColR, &t.ColG, &t.ColB})
        h = columnHash(*c, rows, h);
    for (std::size_t i = 0; i < rows; ++i)
        h = common::checksum(std::string_view(t.BodyName[i].c_str(), t.BodyName[i].size() + 1), h);
    return h;
}

std::uint64_t stateHash(form::World& world) {
    savedrun::FieldIo io;
    savedrun::worldFields(io, world);
    std::string_view text = io.text();
    std::uint64_t h = common::kChecksumStart;
    while (!text.empty()) {
        std::size_t end = text.find('\n');
        end = end == std::string_view::npos ? text.size() : end + 1;
        const std::string_view line = text.substr(0, end);
        text.remove_prefix(end);
        const bool timerPhase =
            line.substr(0, 6) == "timer." && line.find(".remaining ") != std::string_view::npos;
        if (!timerPhase) h = common::checksum(line, h);
    }
    return h;
}

}  // namespace program
