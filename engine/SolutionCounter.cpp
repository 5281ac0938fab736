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

bool SolutionCounter::Assign(State& s, int k, int digit) {
    const Mask bit = Bit(digit);
    const Mask others = static_cast<Mask>(s.cand[k] & ~bit);
    s.cell[k] = static_cast<std::uint8_t>(digit);
    s.cand[k] = 0;
    --s.empty;
    // The other digits lose this cell as a place.
    for (Mask m = others; m != 0; m = WithoutLowest(m)) {
        const int other = LowestDigit(m);
        for (int j = 0; j < 3; ++j)
            if (!Unplace(s, kMembership.unit[k][j], kMembership.index[k][j], other))
                return false;
    }
    // The digit is settled in k's three units; the cells of those units that could still hold it
    // (found from its places, not by visiting all peers) lose it, and with it their places in
    // their other units.
    const std::uint32_t ownUnits =
        1u << kMembership.unit[k][0] | 1u << kMembership.unit[k][1] | 1u << kMembership.unit[k][2];
    for (int j = 0; j < 3; ++j) {
        const int u = kMembership.unit[k][j];
        Mask places = static_cast<Mask>(s.where[u][digit - 1] & ~(1u << kMembership.index[k][j]));
        s.where[u][digit - 1] = 0;
        for (; places != 0; places = WithoutLowest(places)) {
            const int p = kGeometry.units[u][LowestDigit(places) - 1];
            if ((s.cand[p] & bit) == 0)
                continue; // reached already through another of k's units
            const Mask cand = static_cast<Mask>(s.cand[p] & ~bit);
            s.cand[p] = cand;
            if (cand == 0)
                return false;
            if (Single(cand))
                Push(p, LowestDigit(cand));
            for (int i = 0; i < 3; ++i) {
                const int v = kMembership.unit[p][i];
                if (((ownUnits >> v) & 1u) == 0 && !Unplace(s, v, kMembership.index[p][i], digit))
                    return false;
            }
        }
    }
    return true;
}

// Takes the i-th cell of unit u away from the places of `digit`. False when none is left; a last
// place left is queued.
bool SolutionCounter::Unplace(State& s, int u, int i, int digit) {
    Mask& where = s.where[u][digit - 1];
    where = static_cast<Mask>(where & ~(1u << i));
    if (where == 0)
        return false;
    if (Single(where))
        Push(kGeometry.units[u][LowestDigit(where) - 1], digit);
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
        const bool last = WithoutLowest(m) == 0;
        State copy;
        State& child = last ? s : (copy = s); // the last candidate may use this level's state
        if (Assign(child, branch, LowestDigit(m)))
            Search(child);
        else
            m_pendingSize = 0;
        if (m_found >= m_limit)
            return;
    }
}

} // namespace karvelo::engine
