// What every technique reads: the grid, and for each unit and digit the places left for the digit
// there (bit i for the unit's cell i, in kUnitCells order). Built once per search for a step.
// Internal to the solver.
#pragma once

#include "Grid.h"
#include "Step.h"

#include <array>
#include <bit>
#include <cstdint>

namespace karvelo::logic {

// Index of each cell within its box, row and column (kCellUnits order).
inline constexpr auto kCellIndexInUnit = [] {
    std::array<std::array<std::uint8_t, 3>, 81> t{};
    for (int u = 0; u < kUnitCount; ++u)
        for (int i = 0; i < 9; ++i) {
            const int k = kUnitCells[u][i];
            t[k][u / 9] = static_cast<std::uint8_t>(i);
        }
    return t;
}();

// The cells of each unit and each cell's peers, as cell sets.
inline constexpr auto kUnitSet = [] {
    std::array<CellSet, kUnitCount> t{};
    for (int u = 0; u < kUnitCount; ++u)
        for (int i = 0; i < 9; ++i)
            t[u].Add(kUnitCells[u][i]);
    return t;
}();

inline constexpr auto kPeerSet = [] {
    std::array<CellSet, 81> t{};
    for (int k = 0; k < 81; ++k) {
        for (int kind = 0; kind < 3; ++kind) {
            const int u = kCellUnits[k][kind];
            for (int i = 0; i < 9; ++i)
                if (kUnitCells[u][i] != k)
                    t[k].Add(kUnitCells[u][i]);
        }
    }
    return t;
}();

// Each cell's 20 peers in ascending order.
inline constexpr auto kPeers = [] {
    std::array<std::array<std::uint8_t, 20>, 81> t{};
    for (int k = 0; k < 81; ++k) {
        int n = 0;
        for (int j = 0; j < 81; ++j)
            if (kPeerSet[k].Has(j))
                t[k][n++] = static_cast<std::uint8_t>(j);
    }
    return t;
}();

constexpr bool Sees(int a, int b) {
    return a != b && kPeerSet[a].Has(b);
}

constexpr CellSet operator&(CellSet a, CellSet b) {
    return {a.lo & b.lo, a.hi & b.hi};
}
constexpr CellSet operator|(CellSet a, CellSet b) {
    return {a.lo | b.lo, a.hi | b.hi};
}
constexpr CellSet Minus(CellSet a, CellSet b) {
    return {a.lo & ~b.lo, a.hi & ~b.hi};
}
// Calls f(k) for each cell of the set, in ascending order.
template <class F> constexpr void ForEachCell(CellSet s, F f) {
    for (std::uint64_t m = s.lo; m; m &= m - 1)
        f(std::countr_zero(m));
    for (std::uint32_t m = s.hi; m; m &= m - 1)
        f(64 + std::countr_zero(m));
}

// Units whose cells overlap (a box and a row or column through it), by unit number.
constexpr bool Crosses(int u1, int u2) {
    return !(kUnitSet[u1] & kUnitSet[u2]).Empty();
}

// Calls f(set) for every subset of `size` bits of the low `bits` bits, in increasing numeric order
// (0b011, 0b101, 0b110, 0b1001, ...), the order the rater walks its tuples in. Stops when f
// returns true, and returns whether it did.
template <class F> bool ForEachCombination(int size, int bits, F f) {
    if (size == 0)
        return bits > 0 && f(0u);
    if (size > bits)
        return false;
    unsigned v = (1u << size) - 1;
    const unsigned end = 1u << bits;
    while (v < end) {
        if (f(v))
            return true;
        const unsigned t = v | (v - 1);
        v = (t + 1) | (((~t & -~t) - 1) >> (std::countr_zero(v) + 1));
    }
    return false;
}

struct Context {
    explicit Context(const Grid& g);

    const Grid& grid;
    std::array<std::array<Mask, 9>, kUnitCount> where{}; // where[u][d - 1]
    std::array<std::uint8_t, kUnitCount> empty{};         // empty cells of each unit
    std::array<std::uint8_t, 10> placed{};                // how often each digit is placed

    Mask Where(int unit, int digit) const { return where[unit][digit - 1]; }
    Mask Candidates(int k) const { return grid.candidates[k]; }
    // The cells of unit u at the positions in `positions`.
    CellSet CellsAt(int unit, Mask positions) const {
        CellSet s;
        for (unsigned m = positions; m; m &= m - 1)
            s.Add(kUnitCells[unit][std::countr_zero(m)]);
        return s;
    }
    // The cells that have candidate d.
    CellSet CellsWith(int digit) const;
};

// Collects a step's eliminations in any order and writes them in cell, then digit order.
struct Eliminations {
    std::array<Mask, 81> digits{};
    bool any = false;

    void Add(int cell, int digit) {
        digits[cell] |= DigitBit(digit);
        any = true;
    }
    void AddMask(int cell, Mask m) {
        if (m) {
            digits[cell] |= m;
            any = true;
        }
    }
    void WriteTo(Step& step) const;
};

// Helpers for filling in a step.
void BeginStep(Step& step, Technique technique, int rating);
void AddUnit(Step& step, int unit);
void Place(Step& step, int cell, int digit);

} // namespace karvelo::logic
