// The body table: every body of the simulation is one row of these parallel
// arrays, indexed by body index 0..9999. Rows are never freed or renumbered.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace physics {

inline constexpr int kRows = 10000;
inline constexpr int kCraterSlots = 100;
inline constexpr int kMaxRow = kRows - 1;

/// Keeps an index inside the table (0..9999).
constexpr int clampRow(int i) {
    return i < 0 ? 0 : (i > kMaxRow ? kMaxRow : i);
}

template <typename T>
using Column = std::array<T, kRows>;

struct BodyTable {
    Column<double> PosX{}, PosY{}, PosZ{};  ///< position units of 500,000 km
    Column<double> VelX{}, VelY{}, VelZ{};  ///< position units per time unit
    Column<double> Mass{};                  ///< solar masses
    Column<double> BodyKind{};              ///< 0, 1, 2, 3, 9, 11
    Column<std::int16_t> CraftClass{};      ///< 0, 11, -11
    Column<float> ScarLevel{};              ///< 0, 17, 111, 222
    Column<float> ColR{}, ColG{}, ColB{};   ///< 0..255
    Column<std::int16_t> Dead{};            ///< 0 active, 1 inactive
    Column<std::int16_t> WorldType{};       ///< size class 1..8
    Column<std::string> BodyName{};
    Column<std::int16_t> Impacts{};    ///< 0..99, index of the latest crater
    Column<double> CollisionRadius{};  ///< radius-model value / 3333
    Column<double> ViewRadius{};       ///< radius as the focus view uses it

    /// Crater records, first index the impact number k = 0..99.
    std::array<Column<std::int16_t>, kCraterSlots> CraterSize{};
    std::array<Column<double>, kCraterSlots> CraterX{};
    std::array<Column<double>, kCraterSlots> CraterY{};
};

}  // namespace physics
