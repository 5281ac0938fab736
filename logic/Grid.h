// The human-style solver's view of a puzzle: each cell's digit, and for an empty cell the digits
// still possible there (its candidates), as 9-bit masks (bit d-1 for digit d).
//
// Cells are numbered k = 9 * row + column as everywhere in the program. The solver's 27 units
// are numbered 0..26: the boxes 0..8, then the rows 9..17, then the columns 18..26 (the order
// the techniques search them in); kUnitCells lists each unit's cells in reading order.
#pragma once

#include "Units.h"

#include <array>
#include <bit>
#include <cstdint>

namespace karvelo::logic {

using Mask = std::uint16_t;
inline constexpr Mask kAllDigits = 0x1FF;

constexpr Mask DigitBit(int digit) {
    return static_cast<Mask>(1u << (digit - 1));
}
inline int DigitCount(Mask m) {
    return std::popcount(static_cast<unsigned>(m));
}
inline int LowestDigit(Mask m) {
    return std::countr_zero(static_cast<unsigned>(m)) + 1;
}

enum : int { kBoxUnits = 0, kRowUnits = 9, kColumnUnits = 18, kUnitCount = 27 };

inline constexpr auto kUnitCells = [] {
    std::array<std::array<std::uint8_t, 9>, kUnitCount> t{};
    for (int u = 0; u < 9; ++u)
        for (int i = 0; i < 9; ++i) {
            t[kBoxUnits + u][i] = static_cast<std::uint8_t>(UnitCell(UnitKind::Box, u, i));
            t[kRowUnits + u][i] = static_cast<std::uint8_t>(UnitCell(UnitKind::Row, u, i));
            t[kColumnUnits + u][i] = static_cast<std::uint8_t>(UnitCell(UnitKind::Column, u, i));
        }
    return t;
}();

// The three units of each cell: its box, row and column.
inline constexpr auto kCellUnits = [] {
    std::array<std::array<std::uint8_t, 3>, 81> t{};
    for (int k = 0; k < 81; ++k)
        t[k] = {static_cast<std::uint8_t>(kBoxUnits + UnitOf(UnitKind::Box, k)),
                static_cast<std::uint8_t>(kRowUnits + UnitOf(UnitKind::Row, k)),
                static_cast<std::uint8_t>(kColumnUnits + UnitOf(UnitKind::Column, k))};
    return t;
}();

// A set of cells (bit k of the 81).
struct CellSet {
    std::uint64_t lo = 0; // cells 0..63
    std::uint32_t hi = 0; // cells 64..80

    constexpr void Add(int k) {
        if (k < 64)
            lo |= std::uint64_t{1} << k;
        else
            hi |= std::uint32_t{1} << (k - 64);
    }
    constexpr void Remove(int k) {
        if (k < 64)
            lo &= ~(std::uint64_t{1} << k);
        else
            hi &= ~(std::uint32_t{1} << (k - 64));
    }
    constexpr bool Has(int k) const {
        return k < 64 ? (lo >> k & 1) != 0 : (hi >> (k - 64) & 1) != 0;
    }
    constexpr bool Empty() const { return lo == 0 && hi == 0; }
    int Count() const { return std::popcount(lo) + std::popcount(hi); }
    constexpr friend bool operator==(const CellSet&, const CellSet&) = default;
};

// The board the techniques work on. A filled cell has no candidates.
struct Grid {
    std::array<std::uint8_t, 81> value{};  // 0 for an empty cell
    std::array<Mask, 81> candidates{};     // 0 for a filled cell
};

} // namespace karvelo::logic
