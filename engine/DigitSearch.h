// The documented search on digit bit boards.
//
// The search branches on the first empty cell (row-major) with the fewest candidates, tries its
// candidates in ascending or drawn order, and after each placement fills every cell left with a
// single candidate until none is left. That is what the exclusion-table algorithm does whenever
// its table is exact (the largest entry is the fewest candidates, an entry of 8 a single one), so
// this search visits the same tree, draws the same random numbers and finds the same solutions in
// the same order; it just keeps, for each digit, the set of empty cells that may still take it,
// and each cell's number of candidates, bit-sliced, so that a placement, the search for forced
// cells and the choice of the branching cell are a few word operations each.
#pragma once

#include "Cells.h"
#include "SolutionCounter.h"

#include <cstddef>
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

    void Init(const Board& b);
    // Each cell's digit into `grid`, 0 for an empty cell.
    void Digits(std::uint8_t grid[81]) const;
    Mask Candidates(int k) const;
    // The empty cells with exactly n candidates.
    CellBits WithCount(int n) const {
        return open & (n & 1 ? count[0] : ~count[0]) & (n & 2 ? count[1] : ~count[1]) &
               (n & 4 ? count[2] : ~count[2]) & (n & 8 ? count[3] : ~count[3]);
    }
};

// Solution counts of positions whose subtree an unshuffled search walked in full. The same
// position (the same candidates left in the same empty cells) can be reached along different
// paths — on a puzzle with many solutions, again and again — and its subtree then holds the same
// number of solutions. Kept on the caller's stack: nothing is allocated.
class PositionMemo {
public:
    bool Find(const CellBits (&may)[9], std::uint64_t hash, int& count) const;
    void Store(const CellBits (&may)[9], std::uint64_t hash, int count);
    static std::uint64_t Hash(const CellBits (&may)[9]);

private:
    static constexpr int kSlotBits = 10;
    static constexpr int kSize = 1 << kSlotBits;
    static std::size_t Slot(std::uint64_t hash) {
        return static_cast<std::size_t>(hash >> (64 - kSlotBits));
    }
    struct Entry { // plain words, so that the table costs nothing to set up
        std::uint64_t may[9][2];
        int count;
    };
    Entry m_entries[kSize];        // each read only once marked valid
    std::uint64_t m_hashes[kSize]; // checked first: a miss then touches nothing else
    std::uint64_t m_valid[kSize / 64] = {};
};

class DigitSearch {
public:
    // Stops once `stopAt` solutions were reached. A `pruner`, if given, is asked before each
    // descent and skips subtrees without a solution (sound only while no random draw depends on
    // the shape of the tree). With a `patience`, the search gives up (Abandoned()) after that many
    // placements in a row that found no solution.
    // A `memo` (unshuffled only) lets the search count a position's subtree once.
    DigitSearch(bool shuffle, int stopAt, SolutionCounter* pruner = nullptr, long patience = 0,
                PositionMemo* memo = nullptr)
        : m_shuffle(shuffle), m_stopAt(stopAt), m_pruner(pruner), m_memo(memo),
          m_patience(patience) {}

    // One level of the search on `s`: at the limit `s` holds the complete grid that reached it;
    // below the limit it is left as the last trial left it.
    void Level(DigitBoards& s);

    int Solutions() const { return m_found; }
    bool Stopped() const { return m_found >= m_stopAt || m_abandoned; }
    bool Abandoned() const { return m_abandoned; }
    const std::uint8_t* First() const { return m_first; }

    enum class Fill { Dead, Complete, EmptyLeft };
    static Fill FillForced(DigitBoards& s, CellBits forced, int digit);
    static int BranchCell(const DigitBoards& s);

private:
    // Asks the pruner whether `s` has a solution.
    bool HasSolution(const DigitBoards& s) const;
    void Tally(const DigitBoards& s);
    // Whether `more` solutions on top of those found stay below the limit. Written without the
    // sum, which would overflow for limits near the top of int: m_found never exceeds m_stopAt.
    bool StaysBelowLimit(int more) const { return more < m_stopAt - m_found; }

    bool m_shuffle;
    int m_stopAt;
    SolutionCounter* m_pruner;
    PositionMemo* m_memo;
    long m_patience;
    long m_fruitless = 0;
    bool m_abandoned = false;
    int m_found = 0;
    std::uint8_t m_first[81] = {};
};

// The unshuffled walk with the counter's narrowing beside it (experimental).
class PrunedWalk {
public:
    PrunedWalk(int stopAt, PositionMemo* memo, long patience)
        : m_stopAt(stopAt), m_memo(memo), m_patience(patience) {}
    void Level(DigitBoards& s, const SolutionCounter::State* c);
    int Solutions() const { return m_found; }
    bool Stopped() const { return m_found >= m_stopAt; }
    const std::uint8_t* First() const { return m_first; }
    const std::uint8_t* Last() const { return m_last; }

private:
    void Tally(const std::uint8_t* grid);
    void Tally(const SolutionCounter::State& solved);
    bool StaysBelowLimit(int more) const { return more < m_stopAt - m_found; }
    int m_stopAt;
    PositionMemo* m_memo;
    long m_patience;
    long m_fruitless = 0;
    int m_found = 0;
    std::uint8_t m_first[81] = {};
    std::uint8_t m_last[81] = {};
};

} // namespace karvelo::engine
