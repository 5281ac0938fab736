// What every chain search shares: candidates as nodes that are on (the digit is the cell's) or off
// (it is not), the board of candidates a search reads and, in its dynamic forms, writes, and the
// rating a chain earns for its length.
//
// A node is numbered 2 * (9 * cell + digit - 1) + (1 if on): its candidate's number times two,
// plus its state. Sets of candidates are 729-bit sets; sets of nodes are 1458-bit sets.
#pragma once

#include "Grid.h"

#include <array>
#include <bit>
#include <cstdint>
#include <memory>

namespace karvelo::logic::chains {

// A search's working store, one per thread, made on the heap the first time the thread asks for
// it. Thread-local variables themselves are laid out in every thread of the process, the
// toolkit's own included, inside its stack: stores of megabytes there overflow small stacks.
// `Owner` tells apart stores of the same type.
template <class Owner, class T>
T& PerThread() {
    thread_local const std::unique_ptr<T> store = std::make_unique<T>();
    return *store;
}

inline constexpr int kCandidateCount = 729;
inline constexpr int kNodeCount = 2 * kCandidateCount;

constexpr int CandidateOf(int cell, int digit) {
    return cell * 9 + digit - 1;
}
constexpr int NodeOf(int cell, int digit, bool on) {
    return 2 * CandidateOf(cell, digit) + (on ? 1 : 0);
}
// Each node's cell and digit, looked up rather than divided out in the inner loops.
inline constexpr auto kNodeCell = [] {
    std::array<std::uint8_t, 1458> t{};
    for (int n = 0; n < 1458; ++n)
        t[n] = static_cast<std::uint8_t>(n / 18);
    return t;
}();
inline constexpr auto kNodeDigit = [] {
    std::array<std::uint8_t, 1458> t{};
    for (int n = 0; n < 1458; ++n)
        t[n] = static_cast<std::uint8_t>(n / 2 % 9 + 1);
    return t;
}();
constexpr int NodeCell(int node) {
    return kNodeCell[node];
}
constexpr int NodeDigit(int node) {
    return kNodeDigit[node];
}
constexpr bool NodeOn(int node) {
    return (node & 1) != 0;
}
constexpr int Flip(int node) {
    return node ^ 1;
}

// Bit counts without a library call where the target has no population-count instruction.
constexpr int Popcount(std::uint64_t x) {
#if defined(__POPCNT__)
    return std::popcount(x);
#else
    x -= (x >> 1) & 0x5555555555555555u;
    x = (x & 0x3333333333333333u) + ((x >> 2) & 0x3333333333333333u);
    x = (x + (x >> 4)) & 0x0F0F0F0F0F0F0F0Fu;
    return static_cast<int>((x * 0x0101010101010101u) >> 56);
#endif
}
inline constexpr auto kMaskCount = [] {
    std::array<std::uint8_t, 512> t{};
    for (int m = 1; m < 512; ++m)
        t[m] = static_cast<std::uint8_t>(t[m >> 1] + (m & 1));
    return t;
}();
// The number of digits (or unit positions) in a 9-bit mask.
constexpr int Count9(unsigned m) {
    return kMaskCount[m & 0x1FF];
}

// A set of N bits in 64-bit words.
template <int N> struct Bits {
    static constexpr int kWords = (N + 63) / 64;
    std::array<std::uint64_t, kWords> w{};

    constexpr bool Has(int i) const { return (w[i >> 6] >> (i & 63) & 1) != 0; }
    constexpr void Add(int i) { w[i >> 6] |= std::uint64_t{1} << (i & 63); }
    constexpr void Remove(int i) { w[i >> 6] &= ~(std::uint64_t{1} << (i & 63)); }
    constexpr void Clear() { w = {}; }
    int Count() const {
        int n = 0;
        for (const std::uint64_t x : w)
            n += Popcount(x);
        return n;
    }
    bool Empty() const {
        for (const std::uint64_t x : w)
            if (x)
                return false;
        return true;
    }
    void And(const Bits& o) {
        for (int i = 0; i < kWords; ++i)
            w[i] &= o.w[i];
    }
    // Calls f(i) for each bit, lowest first.
    template <class F> void ForEach(F f) const {
        for (int i = 0; i < kWords; ++i)
            for (std::uint64_t m = w[i]; m; m &= m - 1)
                f(i * 64 + std::countr_zero(m));
    }
};
using CandidateBits = Bits<kCandidateCount>;
using NodeBits = Bits<kNodeCount>;

// Why a node follows from its parents: the cell has one candidate left or must lose the others
// (Cell), the digit has one place left in a unit or must leave its other places (Box, Row,
// Column), or a pattern found on the reduced board removes it (Advanced).
enum class Cause : std::uint8_t { None, Cell, Box, Row, Column, Advanced };

// The unit kinds in the order chains visit a cell's units, with the cause each stands for.
inline constexpr int kChainKinds[3] = {kBoxUnits, kRowUnits, kColumnUnits};
inline constexpr Cause kKindCause[3] = {Cause::Box, Cause::Row, Cause::Column};
// The kind index (0 box, 1 row, 2 column) of a unit cause.
constexpr int KindOfCause(Cause c) {
    return c == Cause::Row ? 1 : c == Cause::Column ? 2 : 0;
}

constexpr CellSet And(CellSet a, CellSet b) {
    return {a.lo & b.lo, a.hi & b.hi};
}
constexpr CellSet AndNot(CellSet a, CellSet b) {
    return {a.lo & ~b.lo, a.hi & ~b.hi};
}
template <class F> constexpr void ForEachCell(CellSet s, F f) {
    for (std::uint64_t m = s.lo; m; m &= m - 1)
        f(std::countr_zero(m));
    for (std::uint32_t m = s.hi; m; m &= m - 1)
        f(64 + std::countr_zero(m));
}
inline int FirstCell(CellSet s) {
    return s.lo ? std::countr_zero(s.lo) : 64 + std::countr_zero(s.hi);
}
constexpr int CountCells(CellSet s) {
    return Popcount(s.lo) + Popcount(s.hi);
}
// Whether the set holds exactly one cell.
constexpr bool OneCell(CellSet s) {
    return s.lo ? (s.lo & (s.lo - 1)) == 0 && s.hi == 0 : s.hi != 0 && (s.hi & (s.hi - 1)) == 0;
}

inline constexpr auto kUnitCellSet = [] {
    std::array<CellSet, kUnitCount> t{};
    for (int u = 0; u < kUnitCount; ++u)
        for (int i = 0; i < 9; ++i)
            t[u].Add(kUnitCells[u][i]);
    return t;
}();
// The other cells of each cell's box, row and column: kUnitOthers[cell][0..2].
inline constexpr auto kUnitOthers = [] {
    std::array<std::array<CellSet, 3>, 81> t{};
    for (int k = 0; k < 81; ++k)
        for (int kind = 0; kind < 3; ++kind)
            for (int i = 0; i < 9; ++i)
                if (kUnitCells[kCellUnits[k][kind]][i] != k)
                    t[k][kind].Add(kUnitCells[kCellUnits[k][kind]][i]);
    return t;
}();
// The cells an on node of cell k turns off along each unit kind, each cell once: the rest of its
// box, then of its row and column outside the box.
inline constexpr auto kLinkedCells = [] {
    std::array<std::array<CellSet, 3>, 81> t{};
    for (int k = 0; k < 81; ++k)
        for (int kind = 0; kind < 3; ++kind) {
            t[k][kind] = kUnitOthers[k][kind];
            if (kind > 0)
                t[k][kind] = AndNot(t[k][kind], kUnitOthers[k][0]);
        }
    return t;
}();
inline constexpr auto kPeerCells = [] {
    std::array<CellSet, 81> t{};
    for (int k = 0; k < 81; ++k) {
        for (const auto u : kCellUnits[k])
            for (int i = 0; i < 9; ++i)
                if (kUnitCells[u][i] != k)
                    t[k].Add(kUnitCells[u][i]);
    }
    return t;
}();

// The candidates a search works on. The empty cells and the count of each placed digit stay as
// the grid has them; dynamic chains only remove candidates.
struct Board {
    std::array<Mask, 81> cand{};
    std::array<CellSet, 9> where{}; // where[d - 1]: the cells with candidate d
    CellSet empty;                   // cells without a digit
    std::array<std::uint8_t, 10> placed{};

    bool Has(int cell, int digit) const { return (cand[cell] >> (digit - 1) & 1) != 0; }
    bool HasCandidate(int candidate) const { return Has(candidate / 9, candidate % 9 + 1); }
    void Remove(int cell, int digit) {
        cand[cell] = static_cast<Mask>(cand[cell] & ~DigitBit(digit));
        if (cell < 64)
            where[digit - 1].lo &= ~(std::uint64_t{1} << cell);
        else
            where[digit - 1].hi &= ~(std::uint32_t{1} << (cell - 64));
    }
    // The cells of unit u that have candidate d.
    CellSet In(int unit, int digit) const { return And(kUnitCellSet[unit], where[digit - 1]); }
};

Board MakeBoard(const Grid& grid);

double LengthBonusSlow(int complexity);

// The rater's ratings are sums of doubles, compared as doubles and shown to one decimal; the
// same sums are made here so that ties and near-ties fall as they fall there.
// The bonus for chains of up to kLengthTable - 1 nodes, summed once as the rater sums it.
inline constexpr int kLengthTable = 4096;
extern const std::array<double, kLengthTable> kLengthBonus;
inline double LengthBonus(int complexity) {
    return complexity >= 0 && complexity < kLengthTable ? kLengthBonus[complexity]
                                                        : LengthBonusSlow(complexity);
}
inline int Tenths(double difficulty) {
    return static_cast<int>((difficulty + 0.05) * 10);
}

// How the rater orders the steps of one chain family: by difficulty, then by the chain's size
// (its complexity), then by its kind; the first found wins a full tie.
struct HintKey {
    double difficulty = 0;
    int complexity = 0;
    int sortKey = 0;

    friend bool operator<(const HintKey& a, const HintKey& b) {
        if (a.difficulty != b.difficulty)
            return a.difficulty < b.difficulty;
        if (a.complexity != b.complexity)
            return a.complexity < b.complexity;
        return a.sortKey < b.sortKey;
    }
};

// The order in which the rater lists the cells of an elimination: its hash map's, by cell number
// modulo the table size (16, grown by doubling past three quarters full), then insertion.
// Sorts `cells[0..n)` (distinct, in insertion order) into that order.
void HashOrder(std::uint8_t* cells, int n);

} // namespace karvelo::logic::chains
