#include "SolutionCounter.h"

#include <cstring>

namespace karvelo::engine {

namespace {

// For each cell: its three units (row, column, box) and its position inside each.
struct Membership {
    std::uint8_t unit[81][3];
    std::uint8_t index[81][3];
    constexpr Membership() : unit{}, index{} {
        for (int k = 0; k < 81; ++k) {
            int r = k / 9, c = k % 9;
            unit[k][0] = static_cast<std::uint8_t>(r);
            index[k][0] = static_cast<std::uint8_t>(c);
            unit[k][1] = static_cast<std::uint8_t>(9 + c);
            index[k][1] = static_cast<std::uint8_t>(r);
            unit[k][2] = static_cast<std::uint8_t>(18 + r / 3 * 3 + c / 3);
            index[k][2] = static_cast<std::uint8_t>(r % 3 * 3 + c % 3);
        }
    }
};
constexpr Membership kMembership;

bool Single(Mask m) {
    return m != 0 && WithoutLowest(m) == 0;
}

} // namespace

// Takes `digit` out of empty cell k's candidates and out of k's places in its units. False when
// that leaves k without a candidate or the digit without a place in one of k's units.
bool SolutionCounter::Remove(State& s, int k, int digit) {
    const Mask cand = static_cast<Mask>(s.cand[k] & ~Bit(digit));
    s.cand[k] = cand;
    if (cand == 0)
        return false;
    if (Single(cand))
        Push(k, LowestDigit(cand));
    for (int j = 0; j < 3; ++j) {
        const int u = kMembership.unit[k][j];
        Mask& where = s.where[u][digit - 1];
        where = static_cast<Mask>(where & ~(1u << kMembership.index[k][j]));
        if (where == 0)
            return false;
        if (Single(where))
            Push(kGeometry.units[u][LowestDigit(where) - 1], digit);
    }
    return true;
}

bool SolutionCounter::Assign(State& s, int k, int digit) {
    const Mask bit = Bit(digit);
    const Mask others = static_cast<Mask>(s.cand[k] & ~bit);
    s.cell[k] = static_cast<std::uint8_t>(digit);
    s.cand[k] = 0;
    --s.empty;
    // The other digits lose this cell as a place.
    for (Mask m = others; m != 0; m = WithoutLowest(m)) {
        const int other = LowestDigit(m);
        for (int j = 0; j < 3; ++j) {
            const int u = kMembership.unit[k][j];
            Mask& where = s.where[u][other - 1];
            where = static_cast<Mask>(where & ~(1u << kMembership.index[k][j]));
            if (where == 0)
                return false;
            if (Single(where))
                Push(kGeometry.units[u][LowestDigit(where) - 1], other);
        }
    }
    // The peers lose the digit. Cell k keeps its place in its own units until they are closed.
    for (std::uint8_t p : kGeometry.peers[k])
        if ((s.cand[p] & bit) != 0 && !Remove(s, p, digit))
            return false;
    for (int j = 0; j < 3; ++j)
        s.where[kMembership.unit[k][j]][digit - 1] = 0;
    return true;
}

// Makes the queued placements, and the ones they force, until none is left.
bool SolutionCounter::Drain(State& s) {
    while (m_pendingSize > 0) {
        const int entry = m_pending[--m_pendingSize];
        const int k = entry >> 4, digit = entry & 15;
        // A stale entry: the cell was filled meanwhile, or lost the digit (which was then caught
        // as a contradiction where it happened, had it mattered).
        if (s.cell[k] != 0 || (s.cand[k] & Bit(digit)) == 0)
            continue;
        if (!Assign(s, k, digit)) {
            m_pendingSize = 0;
            return false;
        }
    }
    return true;
}

int SolutionCounter::Count(const Board& start, int limit) {
    m_limit = limit;
    m_found = 0;
    m_pendingSize = 0;
    if (limit <= 0)
        return 0;

    State s;
    std::memcpy(s.cell, start.cell, sizeof s.cell);
    std::memcpy(s.cand, start.cand, sizeof s.cand);
    s.empty = start.empty;
    for (int u = 0; u < 27; ++u) {
        Mask placed = 0;
        for (int d = 0; d < 9; ++d)
            s.where[u][d] = 0;
        for (int i = 0; i < 9; ++i) {
            const int k = kGeometry.units[u][i];
            if (s.cell[k] != 0)
                placed |= Bit(s.cell[k]);
            for (Mask m = s.cand[k]; m != 0; m = WithoutLowest(m))
                s.where[u][LowestDigit(m) - 1] |= static_cast<Mask>(1u << i);
        }
        for (int d = 1; d <= 9; ++d) {
            const Mask where = s.where[u][d - 1];
            if (where == 0 && (placed & Bit(d)) == 0)
                return 0; // a digit with no place left in this unit
            if (Single(where))
                Push(kGeometry.units[u][LowestDigit(where) - 1], d);
        }
    }
    for (int k = 0; k < 81; ++k) {
        if (s.cell[k] != 0)
            continue;
        if (s.cand[k] == 0)
            return 0;
        if (Single(s.cand[k]))
            Push(k, LowestDigit(s.cand[k]));
    }
    Search(s);
    return m_found;
}

void SolutionCounter::Search(State& s) {
    if (!Drain(s))
        return;
    if (s.empty == 0) {
        if (++m_found == 1)
            std::memcpy(m_first, s.cell, sizeof m_first);
        return;
    }
    int branch = -1, fewest = 10;
    for (int k = 0; k < 81; ++k)
        if (s.cand[k] != 0 && CountDigits(s.cand[k]) < fewest) {
            fewest = CountDigits(s.cand[k]);
            branch = k;
            if (fewest == 2)
                break;
        }
    for (Mask m = s.cand[branch]; m != 0; m = WithoutLowest(m)) {
        State child = s;
        if (Assign(child, branch, LowestDigit(m)))
            Search(child);
        else
            m_pendingSize = 0;
        if (m_found >= m_limit)
            return;
    }
}

} // namespace karvelo::engine
