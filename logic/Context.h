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
// Whether a set holds two cells or more (cheaper than counting them).
constexpr bool TwoOrMore(CellSet s) {
    return (s.lo & (s.lo - 1)) != 0 || (s.hi & (s.hi - 1)) != 0 || (s.lo != 0 && s.hi != 0);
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

// When what the searches read last changed on a thread: each context built there is one
// generation, and a unit, a digit's places (with its placed count) and a digit's places in a band
// or stack carry the generation of their last change. A search's memory of where it found
// nothing holds while what it read has not changed since the generation it remembered at. The
// owner tells the threads apart (generations of two threads are not comparable).
struct ChangeStamps {
    std::uint64_t owner = 0;
    std::uint64_t generation = 0;
    std::array<std::uint64_t, kUnitCount> unit{};
    std::array<std::uint64_t, 10> digit{};
    std::array<std::array<std::uint64_t, 6>, 10> group{}; // bands 0-2, stacks 3-5
};

struct Context {
    explicit Context(const Grid& g);

    const Grid& grid;
    const ChangeStamps& stamps; // of this thread, as they stand now
    // The constructor sets all of these.
    std::uint64_t generation;                           // this context's
    std::array<std::array<Mask, 9>, kUnitCount> where;  // where[u][d - 1]
    std::array<std::uint8_t, kUnitCount> empty;         // empty cells of each unit
    std::array<std::uint8_t, 10> placed;                // how often each digit is placed
    // withPlaces[u][n]: the digits (bit d - 1) with exactly n places in unit u, for n up to 4.
    std::array<std::array<Mask, 5>, kUnitCount> withPlaces;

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
    // Whether what carries `stamp` (the generation of its last change on the thread) is the same
    // here as at generation `remembered`: it is when it last changed at or before both, whether
    // this context is the thread's newest or not.
    bool SameAs(std::uint64_t remembered, std::uint64_t stamp) const {
        return stamp <= remembered && stamp <= generation;
    }
};

// The digits a search that reads only one digit's places at a time (and how often it is placed)
// found nothing for, each with the generation it did so at: while the digit's places have not
// changed since, the search finds nothing for it again and can pass it over. Most rating steps
// change the places of one digit or a few, so a search that runs and fails on every step before
// the chains does most of its work once. Keep one per search and thread.
class DigitMisses {
public:
    bool Knows(const Context& c, int digit) const {
        return m_known >> digit & 1 && m_owner == c.stamps.owner &&
               c.SameAs(m_generation[digit], c.stamps.digit[digit]);
    }
    void Remember(const Context& c, int digit) {
        if (m_owner != c.stamps.owner) {
            m_owner = c.stamps.owner;
            m_known = 0;
        }
        m_generation[digit] = c.generation;
        m_known |= 1u << digit;
    }
    // For a search that runs over all digits: the digits it knows (bit d for digit d), and after a
    // search that found nothing at all, the others remembered.
    unsigned Known(const Context& c) const {
        unsigned known = 0;
        for (int d = 1; d <= 9; ++d)
            if (Knows(c, d))
                known |= 1u << d;
        return known;
    }
    void RememberOthers(const Context& c, unsigned known) {
        for (int d = 1; d <= 9; ++d)
            if (!(known >> d & 1))
                Remember(c, d);
    }

private:
    std::array<std::uint64_t, 10> m_generation{};
    std::uint64_t m_owner = 0;
    unsigned m_known = 0;
};

// The same for a search that reads one unit at a time (its cells' candidates and values): the units
// it found nothing in.
class UnitMisses {
public:
    bool Knows(const Context& c, int unit) const {
        return m_known >> unit & 1 && m_owner == c.stamps.owner &&
               c.SameAs(m_generation[unit], c.stamps.unit[unit]);
    }
    void Remember(const Context& c, int unit) {
        if (m_owner != c.stamps.owner) {
            m_owner = c.stamps.owner;
            m_known = 0;
        }
        m_generation[unit] = c.generation;
        m_known |= 1u << unit;
    }

private:
    std::array<std::uint64_t, kUnitCount> m_generation{};
    std::uint64_t m_owner = 0;
    std::uint32_t m_known = 0;
};

inline constexpr CellSet kAllCells{~std::uint64_t{0}, (std::uint32_t{1} << 17) - 1};

// The grid a whole search last found nothing on, so that the next can tell what changed since and
// pass over the patterns a change cannot reach. Keep one per search and thread.
struct LastMiss {
    bool known = false;
    std::array<Mask, 81> candidates{};

    void Remember(const Context& c) {
        known = true;
        candidates = c.grid.candidates;
    }
    // The cells whose candidates differ now (every cell while nothing is known), and of those
    // the ones that gained a candidate.
    void Compare(const Context& c, CellSet& changed, CellSet& gained) const {
        if (!known) {
            changed = gained = kAllCells;
            return;
        }
        changed = gained = CellSet{};
        for (int k = 0; k < 81; ++k) {
            const Mask before = candidates[k], now = c.Candidates(k);
            if (before == now)
                continue;
            changed.Add(k);
            if (now & ~before)
                gained.Add(k);
        }
    }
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
