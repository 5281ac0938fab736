// Internal vocabulary of the engine: cells and units as Units.h numbers them, digit sets as 9-bit
// masks (bit d-1 for digit d), and lookup tables for the hot loops (no divisions, no library
// popcount).
#pragma once

#include "Random.h"
#include "Units.h"

#include <array>
#include <bit>
#include <cstdint>

namespace karvelo::engine {

using Mask = std::uint16_t;
inline constexpr Mask kAllDigits = 0x1FF;

constexpr Mask Bit(int digit) {
    return static_cast<Mask>(1u << (digit - 1));
}
inline int LowestDigit(Mask m) {
    return std::countr_zero(static_cast<unsigned>(m)) + 1;
}
inline Mask WithoutLowest(Mask m) {
    return static_cast<Mask>(m & (m - 1));
}

namespace detail {
template <class F> constexpr std::array<std::uint8_t, 81> PerCell(F f) {
    std::array<std::uint8_t, 81> t{};
    for (int k = 0; k < 81; ++k)
        t[k] = static_cast<std::uint8_t>(f(k));
    return t;
}
} // namespace detail

inline constexpr auto kRowOf = detail::PerCell([](int k) { return UnitOf(UnitKind::Row, k); });
inline constexpr auto kColumnOf =
    detail::PerCell([](int k) { return UnitOf(UnitKind::Column, k); });
inline constexpr auto kBoxOf = detail::PerCell([](int k) { return UnitOf(UnitKind::Box, k); });

inline constexpr auto kDigitCount = [] {
    std::array<std::uint8_t, 512> t{};
    for (unsigned m = 0; m < 512; ++m)
        t[m] = static_cast<std::uint8_t>(std::popcount(m));
    return t;
}();
inline int CountDigits(Mask m) {
    return kDigitCount[m];
}

struct Geometry {
    // Peers of each cell in the order the exclusion table visits them: the 8 column peers top to
    // bottom, the 8 row peers left to right, then the 4 box cells outside that row and column.
    std::array<std::array<std::uint8_t, 20>, 81> peers{};

    constexpr Geometry() {
        for (int k = 0; k < 81; ++k) {
            const int row = UnitOf(UnitKind::Row, k), column = UnitOf(UnitKind::Column, k);
            int n = 0;
            for (int i = 0; i < 9; ++i)
                if (i != row)
                    peers[k][n++] =
                        static_cast<std::uint8_t>(UnitCell(UnitKind::Column, column, i));
            for (int i = 0; i < 9; ++i)
                if (i != column)
                    peers[k][n++] = static_cast<std::uint8_t>(UnitCell(UnitKind::Row, row, i));
            for (int i = 0; i < 9; ++i)
                if (const int p = UnitCell(UnitKind::Box, UnitOf(UnitKind::Box, k), i);
                    UnitOf(UnitKind::Row, p) != row && UnitOf(UnitKind::Column, p) != column)
                    peers[k][n++] = static_cast<std::uint8_t>(p);
        }
    }
};
inline constexpr Geometry kGeometry;

// The branching candidates of the search, in trial order: the digits of `cand` ascending, then,
// with `shuffle`, reordered by Rand() — n - 1 draws, the i-th swapping entry i with one of
// entries i .. n-2, so the largest candidate always stays last. Returns how many there are.
inline int TrialOrder(Mask cand, bool shuffle, int list[9]) {
    int n = 0;
    for (Mask m = cand; m != 0; m = WithoutLowest(m))
        list[n++] = LowestDigit(m);
    if (shuffle && n >= 2)
        for (int i = 0; i <= n - 2; ++i) {
            const int j = i + Rand() % (n - 1 - i);
            const int t = list[i];
            list[i] = list[j];
            list[j] = t;
        }
    return n;
}

// Digits placed in each row, column and box of a grid given as 81 consecutive values (0..9).
struct UnitMasks {
    Mask row[9] = {}, column[9] = {}, box[9] = {};
    bool clash = false; // some digit stands twice in one unit

    explicit UnitMasks(const int* cells) {
        for (int k = 0; k < 81; ++k)
            if (int v = cells[k]; v != 0) {
                Mask b = Bit(v);
                Mask& r = row[kRowOf[k]];
                Mask& c = column[kColumnOf[k]];
                Mask& x = box[kBoxOf[k]];
                clash = clash || ((r | c | x) & b) != 0;
                r |= b;
                c |= b;
                x |= b;
            }
    }
    // Digits that no cell of k's row, column or box holds.
    Mask Candidates(int k) const {
        return static_cast<Mask>(~(row[kRowOf[k]] | column[kColumnOf[k]] | box[kBoxOf[k]]) &
                                 kAllDigits);
    }
};

// The working state of a search: each cell's digit (0 when empty) and, for an empty cell, the
// mask of its candidates (0 for a filled cell).
struct Board {
    std::uint8_t cell[81];
    Mask cand[81];
    int empty;

    void Init(const int* cells, const UnitMasks& masks) {
        empty = 0;
        for (int k = 0; k < 81; ++k) {
            cell[k] = static_cast<std::uint8_t>(cells[k]);
            cand[k] = cells[k] != 0 ? Mask{0} : masks.Candidates(k);
            empty += cells[k] == 0;
        }
    }
};

} // namespace karvelo::engine
