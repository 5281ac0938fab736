#include "SolutionCounter.h"

#include "Candidates.h"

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
// The six permutations of such a matrix: bit 3 * i + column[i] for each row i.
constexpr auto kPermutations = [] {
    constexpr int kColumns[6][3] = {{0, 1, 2}, {0, 2, 1}, {1, 0, 2},
                                    {1, 2, 0}, {2, 0, 1}, {2, 1, 0}};
    std::array<std::uint16_t, 6> t{};
    for (int p = 0; p < 6; ++p)
        t[p] = static_cast<std::uint16_t>(1u << kColumns[p][0] | 1u << (3 + kColumns[p][1]) |
                                          1u << (6 + kColumns[p][2]));
    return t;
}();

// The permutations that lie wholly inside each matrix, and how many there are.
struct Inside {
    std::uint8_t count = 0;
    std::uint16_t bits[6] = {};
};
constexpr auto kInside = [] {
    std::array<Inside, 512> t{};
    for (unsigned m = 0; m < 512; ++m)
        for (const std::uint16_t bits : kPermutations)
            if ((m & bits) == bits)
                t[m].bits[t[m].count++] = bits;
    return t;
}();

constexpr auto kOnPermutation = [] {
    std::array<std::uint16_t, 512> t{};
    for (unsigned m = 0; m < 512; ++m)
        for (int p = 0; p < kInside[m].count; ++p)
            t[m] = static_cast<std::uint16_t>(t[m] | kInside[m].bits[p]);
    return t;
}();

// Records the lines of digit d in band or stack u, and marks the unit for step 4 when they
// changed.
inline void SetLines(State& s, int u, int d, unsigned lines) {
    if (s.lines[u][d] != lines) {
        s.lines[u][d] = static_cast<std::uint16_t>(lines);
        s.linesDue |= 1u << u;
    }
}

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

// The minirows of a band word that hold a cell: bit 3 * row + box.
inline unsigned HeldMinirows(std::uint32_t x) {
    return kBoxesOfRow[x & kRow] | kBoxesOfRow[x >> 9 & kRow] << 3 | kBoxesOfRow[x >> 18] << 6;
}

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
    const unsigned held = HeldMinirows(x);
    SetLines(s, B, D, kOnPermutation[held]);
    x &= kArranged[held];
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

enum class CellScan { Dead, Filled, Solved, Open };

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
CellScan FillCells(State& s, Branch& branch) {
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
            return CellScan::Dead;
        if (const std::uint32_t singles = one & ~two & s.open[b]; singles != 0) {
            filled = true;
            for (auto& digit : s.may)
                if (const std::uint32_t mine = singles & digit[b];
                    mine != 0 && !KeepInRows(digit[b], mine))
                    return CellScan::Dead;
        }
        if (const std::uint32_t pairs = two & ~three & s.open[b]; pairs != 0 && pair.band < 0)
            pair = {b, std::countr_zero(pairs)};
        open = open || s.open[b] != 0;
    }
    if (filled)
        return CellScan::Filled;
    if (!open)
        return CellScan::Solved;
    branch = pair.band >= 0 ? pair : Fewest(s);
    return CellScan::Open;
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

// The column word of a digit's three band words.
inline std::uint32_t ColumnsOf(const std::uint32_t* may) {
    std::uint32_t columns = 0;
    for (int b = 0; b < 3; ++b)
        columns |= ((may[b] | may[b] >> 9 | may[b] >> 18) & kRow) << (9 * b);
    return columns;
}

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
        const std::uint32_t columns = ColumnsOf(may);
        std::uint32_t arranged = 0;
        for (int t = 0; t < 3; ++t) {
            const unsigned matrix = StackMatrix(columns, t);
            const std::uint32_t onPermutation = kOnPermutation[matrix];
            if (onPermutation == 0)
                return false;
            SetLines(s, 3 + t, d, onPermutation);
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

// --- step 4: minirows -------------------------------------------------------------------------
//
// The three cells of a minirow (or of a minicolumn: one column of a stack inside one box) take
// three different digits. A digit certainly takes one when, in its box, the band's arrangements
// leave it that line only; four digits certain of one line, or fewer than three that may take it,
// is a contradiction. The other steps look at one digit at a time and would not see it.

// The lines a digit certainly takes, from its lines in a band (bit 3 * row + box: the only row
// left in its box) or in a stack (bit 3 * band + column: the only column left in its box).
constexpr std::array<std::uint16_t, 512> CertainLines(bool stack) {
    std::array<std::uint16_t, 512> t{};
    for (unsigned m = 0; m < 512; ++m)
        for (unsigned box = 0; box < 3; ++box) {
            const unsigned lines = stack ? (m >> (3 * box) & 7u) << (3 * box) // a row of m
                                         : (m >> box & 0x49u) << box;         // a column of m
            if (lines != 0 && (lines & (lines - 1)) == 0)
                t[m] = static_cast<std::uint16_t>(t[m] | lines);
        }
    return t;
}
constexpr auto kCertainInBand = CertainLines(false);
constexpr auto kCertainInStack = CertainLines(true);

// Removes digit d from `out`, lines of band or stack u it may not take, and keeps it, in each
// box of `in`, to that line alone (lines as in State::lines).
void NarrowLinesOf(State& s, int u, int d, unsigned out, unsigned in) {
    for (unsigned m = out; m != 0; m &= m - 1) {
        const int i = std::countr_zero(m);
        if (u < 3)
            s.may[d][u] &= ~(7u << (9 * (i / 3) + 3 * (i % 3)));
        else
            s.may[d][i / 3] &= ~((1u << (3 * (u - 3) + i % 3)) * kEachRow);
    }
    for (unsigned m = in; m != 0; m &= m - 1) {
        const int i = std::countr_zero(m);
        if (u < 3) {
            const std::uint32_t box = (7u << (3 * (i % 3))) * kEachRow;
            s.may[d][u] &= ~(box & ~(7u << (9 * (i / 3) + 3 * (i % 3))));
        } else {
            const std::uint32_t others = (7u << (3 * (u - 3))) & ~(1u << (3 * (u - 3) + i % 3));
            s.may[d][i / 3] &= ~(others * kEachRow);
        }
    }
}

// Each band or stack whose lines changed: a line with four certain digits, or fewer than three
// that may take it, is a contradiction (false); a line with three certain digits is closed to
// the others; a line that only three digits may take gets all three. `changed` when a word lost
// a cell.
bool NarrowLines(State& s, bool& changed) {
    for (std::uint32_t due = s.linesDue; due != 0; due &= due - 1) {
        const int u = std::countr_zero(due);
        const auto& certainOf = u < 3 ? kCertainInBand : kCertainInStack;
        // Bit-sliced tallies over the digits: the lines with at least one, two, three, four
        // certain digits, and with at least one .. four digits that may take them.
        unsigned c1 = 0, c2 = 0, c3 = 0, c4 = 0, m1 = 0, m2 = 0, m3 = 0, m4 = 0;
        for (const std::uint16_t lines : s.lines[u]) {
            const unsigned c = certainOf[lines];
            c4 |= c3 & c;
            c3 |= c2 & c;
            c2 |= c1 & c;
            c1 |= c;
            m4 |= m3 & lines;
            m3 |= m2 & lines;
            m2 |= m1 & lines;
            m1 |= lines;
        }
        if (c4 != 0 || m3 != 0x1FF)
            return false;
        const unsigned closed = c3, taken = m3 & ~m4 & ~c3;
        if ((closed | taken) == 0)
            continue;
        for (int d = 0; d < 9; ++d) {
            const unsigned lines = s.lines[u][d], uncertain = lines & ~certainOf[lines];
            if ((uncertain & (closed | taken)) != 0) {
                NarrowLinesOf(s, u, d, uncertain & closed, uncertain & taken);
                changed = true;
            }
        }
    }
    s.linesDue = 0;
    return true;
}

// The three steps in turn until none changes anything. False on a contradiction; otherwise
// `branch` is the cell to branch on, or none (band -1) when the grid is solved.
bool Propagate(State& s, Branch& branch) {
    for (;;) {
        if (!NarrowBands(s))
            return false;
        switch (FillCells(s, branch)) {
        case CellScan::Dead:
            return false;
        case CellScan::Filled:
            continue;
        case CellScan::Solved:
            branch = {};
            return true;
        case CellScan::Open:
            break;
        }
        bool changed = false;
        if (!NarrowStacks(s, changed))
            return false;
        if (changed)
            continue;
        if (!NarrowLines(s, changed))
            return false;
        if (!changed)
            return true;
    }
}

// --- branching --------------------------------------------------------------------------------
//
// A position that the steps leave as it is splits one of two ways:
//
//   by arrangements: one digit's arrangements in one band or stack, a child for each (at most
//       three), which fixes the digit's three minirows (or columns) there at once. The band or
//       stack is the one with the fewest arrangements over its nine digits, the digit the one with
//       the fewest in it. On hard puzzles this halves the positions looked at;
//   by cells: the first open cell with two digits, or the open one with the fewest, a child for
//       each digit.
//
// Arrangements are tried only on grids left with at most kMostOpenCellsToSplit open cells after
// the first narrowing: on a sparse grid the fixed arrangements of a few digits can clash far
// below the split, where even the minirow step does not see it, and the search then walks huge
// subtrees without solution. The fuzzer found such a grid: 17 givens, more than 1000 solutions,
// 0.7 s to count them by arrangements, 0.6 ms by cells. Cells keep sparse grids quick, and the
// sets of sparse puzzles (17 givens and fewer) count as fast either way.

constexpr int kMostOpenCellsToSplit = 60;
constexpr int kMostArrangements = 3;

inline int OpenCells(const State& s) {
    return std::popcount(s.open[0]) + std::popcount(s.open[1]) + std::popcount(s.open[2]);
}

struct Split {
    bool stack = false;
    int unit = -1, digit = -1; // band or stack 0..2, digit 0..8
    unsigned matrix = 0;       // the digit's minirows in the band, or its band-by-column matrix
};

// False when no band or stack has a digit with two or three arrangements to split.
bool ChooseSplit(const State& s, Split& split) {
    int unit = -1, fewest = 0;
    for (int u = 0; u < 6; ++u) {
        int total = 0;
        for (const std::uint16_t lines : s.lines[u])
            total += kInside[lines].count;
        if (total > 9 && (unit < 0 || total < fewest)) { // 9: every digit fixed there
            fewest = total;
            unit = u;
        }
    }
    if (unit < 0)
        return false;
    int least = kMostArrangements + 1;
    for (int d = 0; d < 9 && least > 2; ++d)
        if (const int n = kInside[s.lines[unit][d]].count; n >= 2 && n < least) {
            least = n;
            split.digit = d;
        }
    if (split.digit < 0)
        return false;
    split.stack = unit >= 3;
    split.unit = unit % 3;
    split.matrix = s.lines[unit][split.digit];
    return true;
}

// Keeps only the arrangement `bits` (a permutation inside the split's matrix) of the split digit.
void Keep(State& s, const Split& split, unsigned bits) {
    std::uint32_t* may = s.may[split.digit];
    if (!split.stack) {
        std::uint32_t cells = 0;
        for (unsigned m = bits; m != 0; m &= m - 1)
            cells |= 7u << (3 * std::countr_zero(m));
        may[split.unit] &= cells;
        return;
    }
    const std::uint32_t stackColumns = 7u << (3 * split.unit);
    for (int b = 0; b < 3; ++b) {
        const std::uint32_t column = (bits >> (3 * b) & 7u) << (3 * split.unit);
        may[b] &= ((kRow & ~stackColumns) | column) * kEachRow;
    }
}

} // namespace

void SolutionCounter::Digits(const State& s, std::uint8_t grid[81]) {
    for (int d = 0; d < 9; ++d)
        for (int b = 0; b < 3; ++b)
            for (std::uint32_t x = s.may[d][b]; x != 0; x &= x - 1)
                grid[27 * b + std::countr_zero(x)] = static_cast<std::uint8_t>(d + 1);
}

void SolutionCounter::Tally(const State& s) {
    if (++m_solutions == 1)
        Digits(s, m_first);
}

void SolutionCounter::Search(State& s) {
    Branch branch;
    if (!Propagate(s, branch))
        return;
    if (branch.band < 0) {
        Tally(s);
        return;
    }
    if (Split split; m_splits && ChooseSplit(s, split)) {
        const Inside& inside = kInside[split.matrix];
        for (int i = 0; i < inside.count; ++i) {
            State copy;
            State& child = i == inside.count - 1 ? s : (copy = s);
            Keep(child, split, inside.bits[i]);
            Search(child);
            if (m_solutions >= m_limit)
                return;
        }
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
        if (m_solutions >= m_limit)
            return;
    }
}

void SolutionCounter::Start(const std::uint8_t grid[81], State& s) {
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
    for (int d = 0; d < 9; ++d)
        for (int b = 0; b < 3; ++b)
            s.may[d][b] =
                (kRowsCells[~rows[d] >> (3 * b) & 7u] & kBoxesCells[~boxes[d] >> (3 * b) & 7u] &
                 (~columns[d] & kRow) * kEachRow & empty[b]) |
                placed[d][b];
    std::memset(s.seen, 0xFF, sizeof s.seen); // no band word has all 32 bits: each is narrowed
    std::memset(s.lines, 0, sizeof s.lines); // and each of these written then
    s.linesDue = 0x3F;
    std::memset(s.stackSeen, 0xFF, sizeof s.stackSeen);
    for (int b = 0; b < 3; ++b)
        s.open[b] = s.openRows[b] = kBand;
}

SolutionCounter::Narrowed SolutionCounter::Narrow(State& s) {
    Branch branch;
    if (!Propagate(s, branch))
        return Narrowed::Dead;
    return branch.band < 0 ? Narrowed::Solved : Narrowed::Open;
}

bool SolutionCounter::Allows(const State& s, int k, int digit) {
    return (s.may[digit - 1][k / 27] >> (k % 27) & 1u) != 0;
}

void SolutionCounter::Place(State& s, int k, int digit) {
    KeepInRows(s.may[digit - 1][k / 27], 1u << (k % 27));
}

int SolutionCounter::Count(const std::uint8_t grid[81], int limit) {
    m_limit = limit;
    m_solutions = 0;
    if (limit <= 0)
        return 0;
    State s;
    Start(grid, s);
    Branch unused;
    if (!Propagate(s, unused))
        return 0;
    m_splits = OpenCells(s) <= kMostOpenCellsToSplit;
    Search(s);
    return m_solutions;
}

} // namespace karvelo::engine
