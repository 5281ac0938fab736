#include "SolutionCounter.h"

#include "Cells.h"

#include <array>
#include <bit>
#include <cstring>
#include <utility>

namespace karvelo::engine {

namespace {

using State = SolutionCounter::State;

constexpr std::uint32_t kBand = 0x7FFFFFF;  // the 27 cells of a band
constexpr std::uint32_t kRow = 0x1FF;       // the cells of a band's row 0
constexpr std::uint32_t kEachRow = 0x40201; // times a set of columns: those columns in all 3 rows

// A 3 x 3 matrix of bits (bit 3 * i + j for row i, column j) -> the bits that lie on some
// permutation wholly inside it, one bit in each row and each column; 0 when none does.
constexpr auto kOnPermutation = [] {
    constexpr int kPermutations[6][3] = {{0, 1, 2}, {0, 2, 1}, {1, 0, 2},
                                         {1, 2, 0}, {2, 0, 1}, {2, 1, 0}};
    std::array<std::uint16_t, 512> t{};
    for (unsigned m = 0; m < 512; ++m)
        for (const auto& column : kPermutations) {
            const unsigned bits = 1u << column[0] | 1u << (3 + column[1]) | 1u << (6 + column[2]);
            if ((m & bits) == bits)
                t[m] = static_cast<std::uint16_t>(t[m] | bits);
        }
    return t;
}();

// --- step 1: bands ----------------------------------------------------------------------------

// The boxes that a row of a band word (9 bits) has cells in: bit x for box x.
constexpr auto kBoxesOfRow = [] {
    std::array<std::uint8_t, 512> t{};
    for (unsigned row = 0; row < 512; ++row)
        for (unsigned x = 0; x < 3; ++x)
            if ((row >> (3 * x) & 7u) != 0)
                t[row] = static_cast<std::uint8_t>(t[row] | 1u << x);
    return t;
}();

// Indexed by the minirows of a band word that hold a cell (bit 3 * row + box), the cells of the
// minirows that some arrangement of rows with boxes uses; 0 when no arrangement is left.
constexpr auto kArranged = [] {
    std::array<std::uint32_t, 512> t{};
    for (unsigned held = 0; held < 512; ++held)
        for (unsigned minirow = 0; minirow < 9; ++minirow)
            if ((kOnPermutation[held] >> minirow & 1u) != 0)
                t[held] |= 7u << (3 * minirow);
    return t;
}();

// The cells of the units (rows or boxes of a band) in a 3-bit set: unit i is `first` moved up by
// i * `step`.
constexpr std::array<std::uint32_t, 8> UnitsCells(std::uint32_t first, int step) {
    std::array<std::uint32_t, 8> t{};
    for (unsigned units = 0; units < 8; ++units)
        for (int i = 0; i < 3; ++i)
            if ((units >> i & 1u) != 0)
                t[units] |= first << (i * step);
    return t;
}
constexpr auto kRowsCells = UnitsCells(kRow, 9);
constexpr auto kBoxesCells = UnitsCells(7 * kEachRow, 3);

inline bool HasOneCell(std::uint32_t row) {
    return (row & (row - 1)) == 0;
}

// The rows (bit r) of a word that hold a single cell; every row holds at least one, so taking
// one from each row borrows nothing from the next.
inline std::uint32_t SingleRows(std::uint32_t x) {
    const std::uint32_t rest = x & (x - kEachRow); // each row without its lowest cell
    return static_cast<std::uint32_t>((rest & kRow) == 0) |
           static_cast<std::uint32_t>((rest >> 9 & kRow) == 0) << 1 |
           static_cast<std::uint32_t>((rest >> 18) == 0) << 2;
}

// Narrows the word of digit D in band B to its arrangements and fixes the digit in the rows left
// with a single cell. False when no arrangement is left.
template <int D, int B> inline bool NarrowBand(State& s) {
    std::uint32_t x = s.may[D][B];
    x &= kArranged[kBoxesOfRow[x & kRow] | kBoxesOfRow[x >> 9 & kRow] << 3 |
                   kBoxesOfRow[x >> 18] << 6];
    if (x == 0)
        return false;
    s.may[D][B] = s.seen[D][B] = x;
    const std::uint32_t rows = SingleRows(x) & s.openRows[B] >> (3 * D) & 7u;
    if (rows == 0)
        return true;
    const std::uint32_t fixed = x & kRowsCells[rows];
    s.openRows[B] &= ~(rows << (3 * D));
    s.open[B] &= ~fixed;
    for (int d = 0; d < 9; ++d)
        if (d != D)
            s.may[d][B] &= ~fixed;
    const std::uint32_t columns = (fixed | fixed >> 9 | fixed >> 18) & kRow;
    const std::uint32_t elsewhere = ~(columns * kEachRow);
    s.may[D][(B + 1) % 3] &= elsewhere;
    s.may[D][(B + 2) % 3] &= elsewhere;
    return true;
}

// Narrows each word that changed since the band step last left it, until none did. False on a
// contradiction.
template <std::size_t... W> bool NarrowBands(State& s, std::index_sequence<W...>) {
    for (;;) {
        bool changed = false;
        const bool live = ((s.may[W / 3][W % 3] == s.seen[W / 3][W % 3] ||
                            (changed = true, NarrowBand<W / 3, W % 3>(s))) &&
                           ...);
        if (!live)
            return false;
        if (!changed)
            return true;
    }
}
bool NarrowBands(State& s) {
    return NarrowBands(s, std::make_index_sequence<27>{});
}

// --- step 2: cells ----------------------------------------------------------------------------

// Keeps only `cells` in their rows of the word `x`; false if two of them share a row.
inline bool KeepInRows(std::uint32_t& x, std::uint32_t cells) {
    for (int shift = 0; shift < 27; shift += 9) {
        const std::uint32_t row = cells >> shift & kRow;
        if (row == 0)
            continue;
        if (!HasOneCell(row))
            return false;
        x = (x & ~(kRow << shift)) | row << shift;
    }
    return true;
}

enum class Cells { Dead, Filled, Solved, Open };

// An open cell to branch on: band and bit.
struct Branch {
    int band = -1, bit = -1;
};

// The open cell with the fewest digits left, for a grid with no cell of two: on a sparse grid
// that has no solution, branching on the first open cell instead walks the empty rows' countless
// fillings before it meets the contradiction elsewhere (seconds where this takes milliseconds).
Branch Fewest(const State& s) {
    Branch best;
    int fewest = 10;
    for (int b = 0; b < 3; ++b)
        for (std::uint32_t open = s.open[b]; open != 0; open &= open - 1) {
            const std::uint32_t cell = open & (0u - open);
            int n = 0;
            for (const auto& digit : s.may)
                n += (digit[b] & cell) != 0;
            if (n < fewest) {
                fewest = n;
                best = {b, std::countr_zero(cell)};
            }
        }
    return best;
}

// Looks at the open cells: one left without a digit is a contradiction; those left with a single
// digit get it. When there are none of either, picks the cell to branch on: the first with two
// digits, or the open one with the fewest.
Cells FillCells(State& s, Branch& branch) {
    bool filled = false;
    Branch pair;
    bool open = false;
    for (int b = 0; b < 3; ++b) {
        // Bit-sliced tallies over the nine digits: the cells with at least one, two, three.
        std::uint32_t one = 0, two = 0, three = 0;
        for (const auto& digit : s.may) {
            three |= two & digit[b];
            two |= one & digit[b];
            one |= digit[b];
        }
        if (one != kBand)
            return Cells::Dead;
        if (const std::uint32_t singles = one & ~two & s.open[b]; singles != 0) {
            filled = true;
            for (auto& digit : s.may)
                if (const std::uint32_t mine = singles & digit[b];
                    mine != 0 && !KeepInRows(digit[b], mine))
                    return Cells::Dead;
        }
        if (const std::uint32_t pairs = two & ~three & s.open[b]; pairs != 0 && pair.band < 0)
            pair = {b, std::countr_zero(pairs)};
        open = open || s.open[b] != 0;
    }
    if (filled)
        return Cells::Filled;
    if (!open)
        return Cells::Solved;
    branch = pair.band >= 0 ? pair : Fewest(s);
    return Cells::Open;
}

// --- step 3: stacks ---------------------------------------------------------------------------
//
// The columns of one digit, bit 9 * band + column when the band's word has a cell in the column;
// stack t is the 3 x 3 matrix of bits 9 * band + 3 * t + j (band by the stack's column j):
//
//     bit 26          18 17           9 8            0
//       +----+----+----+----+----+----+----+----+----+
//       | s2 | s1 | s0 | s2 | s1 | s0 | s2 | s1 | s0 |   sT: the three columns of stack T
//       +----+----+----+----+----+----+----+----+----+
//       |<-- band 2 -->|<-- band 1 -->|<-- band 0 -->|

constexpr std::uint32_t kStackBits = 0x1C0E07; // stack 0's matrix in the column word

inline std::uint32_t StackMatrix(std::uint32_t columns, int t) {
    const std::uint32_t y = columns >> (3 * t) & kStackBits;
    return (y & 7) | (y >> 6 & 0x38) | (y >> 12 & 0x1C0);
}
inline std::uint32_t StackBits(std::uint32_t matrix, int t) {
    return ((matrix & 7) | (matrix & 0x38) << 6 | (matrix & 0x1C0) << 12) << (3 * t);
}

// Each digit whose words changed since this step last looked keeps, in each band, the columns
// that some arrangement of its stacks uses. False on a contradiction; `changed` when a word lost
// a cell.
bool NarrowStacks(State& s, bool& changed) {
    for (int d = 0; d < 9; ++d) {
        std::uint32_t* may = s.may[d];
        std::uint32_t* seen = s.stackSeen[d];
        if (may[0] == seen[0] && may[1] == seen[1] && may[2] == seen[2])
            continue;
        std::uint32_t columns = 0;
        for (int b = 0; b < 3; ++b)
            columns |= ((may[b] | may[b] >> 9 | may[b] >> 18) & kRow) << (9 * b);
        std::uint32_t arranged = 0;
        for (int t = 0; t < 3; ++t) {
            const std::uint32_t onPermutation = kOnPermutation[StackMatrix(columns, t)];
            if (onPermutation == 0)
                return false;
            arranged |= StackBits(onPermutation, t);
        }
        for (int b = 0; b < 3; ++b) {
            const std::uint32_t keep = (arranged >> (9 * b) & kRow) * kEachRow;
            changed = changed || (may[b] & ~keep) != 0;
            seen[b] = may[b] &= keep;
        }
    }
    return true;
}

// The three steps in turn until none changes anything. False on a contradiction; otherwise
// `branch` is the cell to branch on, or none (band -1) when the grid is solved.
bool Propagate(State& s, Branch& branch) {
    for (;;) {
        if (!NarrowBands(s))
            return false;
        switch (FillCells(s, branch)) {
        case Cells::Dead:
            return false;
        case Cells::Filled:
            continue;
        case Cells::Solved:
            branch = {};
            return true;
        case Cells::Open:
            break;
        }
        bool changed = false;
        if (!NarrowStacks(s, changed))
            return false;
        if (!changed)
            return true;
    }
}

} // namespace

void SolutionCounter::Found(const State& s) {
    if (++m_found != 1)
        return;
    for (int d = 0; d < 9; ++d)
        for (int b = 0; b < 3; ++b)
            for (std::uint32_t x = s.may[d][b]; x != 0; x &= x - 1)
                m_first[27 * b + std::countr_zero(x)] = static_cast<std::uint8_t>(d + 1);
}

void SolutionCounter::Search(State& s) {
    Branch branch;
    if (!Propagate(s, branch))
        return;
    if (branch.band < 0) {
        Found(s);
        return;
    }
    const std::uint32_t cell = 1u << branch.bit;
    int digits[9], n = 0;
    for (int d = 0; d < 9; ++d)
        if ((s.may[d][branch.band] & cell) != 0)
            digits[n++] = d;
    for (int i = 0; i < n; ++i) {
        State copy;
        State& child = i == n - 1 ? s : (copy = s); // the last digit may use this level's state
        KeepInRows(child.may[digits[i]][branch.band], cell);
        Search(child);
        if (m_found >= m_limit)
            return;
    }
}

int SolutionCounter::Count(const std::uint8_t grid[81], int limit) {
    m_limit = limit;
    m_found = 0;
    if (limit <= 0)
        return 0;

    // Per digit, the rows, columns and boxes that hold it (bit per unit) and its cells.
    std::uint32_t rows[9] = {}, columns[9] = {}, boxes[9] = {}, placed[9][3] = {};
    std::uint32_t empty[3] = {kBand, kBand, kBand};
    for (int k = 0; k < 81; ++k)
        if (const int digit = grid[k]; digit != 0) {
            const int d = digit - 1, band = k / 27;
            const std::uint32_t cell = 1u << (k % 27);
            rows[d] |= 1u << kRowOf[k];
            columns[d] |= 1u << kColumnOf[k];
            boxes[d] |= 1u << kBoxOf[k];
            placed[d][band] |= cell;
            empty[band] &= ~cell;
        }
    State s;
    for (int d = 0; d < 9; ++d)
        for (int b = 0; b < 3; ++b)
            s.may[d][b] =
                (kRowsCells[~rows[d] >> (3 * b) & 7u] & kBoxesCells[~boxes[d] >> (3 * b) & 7u] &
                 (~columns[d] & kRow) * kEachRow & empty[b]) |
                placed[d][b];
    std::memset(s.seen, 0xFF, sizeof s.seen); // no band word has all 32 bits: each is narrowed
    std::memset(s.stackSeen, 0xFF, sizeof s.stackSeen);
    for (int b = 0; b < 3; ++b)
        s.open[b] = s.openRows[b] = kBand;
    Search(s);
    return m_found;
}

} // namespace karvelo::engine
