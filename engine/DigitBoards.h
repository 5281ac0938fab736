// The walk's position on digit bit boards, and its two moves: choosing the branching cell, and a
// trial (a digit in that cell, then every cell left with a single candidate filled).
//
// For each digit the board keeps the set of empty cells that may still take it, and for each
// empty cell its number of candidates, bit-sliced, so that a placement, the search for forced cells
// and the choice of the branching cell are a few word operations each. While the exclusion table is
// exact (no empty cell without a candidate), an entry of 9 - n is a cell with n candidates: the
// first cell with the largest entry is the first with the fewest candidates (BranchCell), and an
// entry of 8 is a cell with one (a forced cell). README.md says why the moves here give the
// documented search's.
#pragma once

#include "Candidates.h"

#include <cstdint>

namespace karvelo::engine {

// A set of the 81 cells, in two 64-bit lanes that the compiler keeps in one vector register:
// cell k is bit k of v[0] for k below 64, and bit k - 64 of v[1] from there on.
//
//                  column  0   1   2   3   4   5   6   7   8
//                       +-------------------------------------+
//                 row 0 |  0   1   2   3   4   5   6   7   8  |
//                 row 1 |  9  10  11  12  13  14  15  16  17  |
//                 row 2 | 18  19  20  21  22  23  24  25  26  |
//                 row 3 | 27  28  29  30  31  32  33  34  35  |   v[0], bits 0 .. 63
//                 row 4 | 36  37  38  39  40  41  42  43  44  |
//                 row 5 | 45  46  47  48  49  50  51  52  53  |
//                 row 6 | 54  55  56  57  58  59  60  61  62  |
//                       |    +--------------------------------+
//                 row 7 | 63 | 0   1   2   3   4   5   6   7  |
//                       +----+                                |   v[1], bits 0 .. 16
//                 row 8 |  8   9  10  11  12  13  14  15  16  |
//                       +-------------------------------------+
//
// Bits 17 .. 63 of v[1] stand for no cell. A complement (~) sets them; every such set is narrowed
// by a set of real cells before it is read.
struct CellBits {
    typedef std::uint64_t Word __attribute__((vector_size(16)));
    Word v = Word{0, 0};

    static constexpr CellBits Of(int k) {
        return k < 64 ? CellBits{Word{std::uint64_t{1} << k, 0}}
                      : CellBits{Word{0, std::uint64_t{1} << (k - 64)}};
    }
    bool Has(int k) const { return ((v[k >> 6] >> (k & 63)) & 1u) != 0; }
    bool Any() const { return (v[0] | v[1]) != 0; }
    int Lowest() const { return v[0] != 0 ? std::countr_zero(v[0]) : 64 + std::countr_zero(v[1]); }
    CellBits WithoutLowest() const {
        CellBits r = *this;
        if (r.v[0] != 0)
            r.v[0] &= r.v[0] - 1;
        else
            r.v[1] &= r.v[1] - 1;
        return r;
    }
    bool operator==(const CellBits& o) const { return v[0] == o.v[0] && v[1] == o.v[1]; }
    constexpr CellBits operator&(CellBits o) const { return {v & o.v}; }
    constexpr CellBits operator|(CellBits o) const { return {v | o.v}; }
    constexpr CellBits operator^(CellBits o) const { return {v ^ o.v}; }
    constexpr CellBits operator~() const { return {~v}; }
    constexpr CellBits& operator&=(CellBits o) { return *this = *this & o; }
    constexpr CellBits& operator|=(CellBits o) { return *this = *this | o; }
    constexpr CellBits& operator^=(CellBits o) { return *this = *this ^ o; }
};

// What changes from one trial to the next: the candidates and their counts. A cell's digit is
// written whenever it is filled and read only while it is, so it needs no saving.
struct Position {
    CellBits may[9];
    CellBits count[4];
    CellBits open;
};

struct Branching;

// The search state: fourteen sets of cells (CellBits) and the digit of each filled cell. A cell
// is the same bit in every set, so that its whole state is one column through them; here an empty
// cell k whose candidates are 2, 5 and 9:
//
//                     cell k                              cell k
//                        v                                   v
//        may[0]  . . . . 0 . . .  digit 1      count[0]  . . 1 . .  -+
//        may[1]  . . . . 1 . . .  digit 2      count[1]  . . 1 . .   |  0011: 3 candidates
//        may[2]  . . . . 0 . . .  digit 3      count[2]  . . 0 . .   |
//        may[3]  . . . . 0 . . .  digit 4      count[3]  . . 0 . .  -+
//        may[4]  . . . . 1 . . .  digit 5
//        may[5]  . . . . 0 . . .  digit 6      open      . . 1 . .      empty
//        may[6]  . . . . 0 . . .  digit 7
//        may[7]  . . . . 0 . . .  digit 8      cell[k]   meaningless while k is empty
//        may[8]  . . . . 1 . . .  digit 9
//
// may[d]: the empty cells that may still take digit d + 1 (one "digit board" per digit).
// open: the empty cells. count[i]: bit i of each empty cell's number of candidates, so that a
// placement takes one from the counts of all the cells it touches at once (a borrow ripples up
// the four slices) and the cells with n candidates are one AND over the slices (WithCount).
// A filled cell is in no digit board and not open; cell[k] then holds its digit, and its column
// of counts is meaningless.
struct DigitBoards {
    CellBits may[9];
    CellBits open;
    CellBits count[4]; // bit-sliced candidate counts (the layout above)
    std::uint8_t cell[81];

    enum class Fill { Dead, Complete, EmptyLeft };

    void Init(const Board& b);
    // Each cell's digit into `grid`, 0 for an empty cell.
    void Digits(std::uint8_t grid[81]) const;
    Mask CandidatesOf(int k) const;
    // The empty cells with exactly n candidates.
    CellBits WithCount(int n) const {
        return open & (n & 1 ? count[0] : ~count[0]) & (n & 2 ? count[1] : ~count[1]) &
               (n & 4 ? count[2] : ~count[2]) & (n & 8 ? count[3] : ~count[3]);
    }
    // The first empty cell with the fewest candidates, or -1 when no cell is empty.
    int BranchCell() const;

    Position Save() const;
    // Trial i of `branching` from the position `from`: its digit in the branching cell, then every
    // forced cell filled. At Complete the cells hold a solution; at Dead the boards are
    // meaningless until the next trial.
    Fill Try(const Position& from, const Branching& branching, int i);

private:
    // Fills the forced cells, then every cell that this leaves with one candidate, until none is
    // left. `digit`, when not 0, is the digit of the one forced cell.
    Fill FillForced(CellBits forced, int digit);
};

// A level's branching cell and its candidates in trial order: ascending, or with `shuffle`
// reordered by Rand() (TrialOrder: one draw per candidate but the last).
struct Branching {
    int cell;
    int count;
    int digits[9];
    // The cells each trial fills first, and the candidates kept elsewhere: the branching cell
    // alone, keeping only the digit tried — or, when it has a single candidate (where a search
    // starts, the grid's own forced cells), every cell with one, all at once.
    CellBits forced, keep;

    Branching(const DigitBoards& s, bool shuffle);
};

} // namespace karvelo::engine
