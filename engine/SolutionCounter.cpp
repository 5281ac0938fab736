#include "SolutionCounter.h"

#include <cstring>

namespace karvelo::engine {

namespace {

void Assign(Board& b, int k, int digit) {
    const Mask bit = Bit(digit);
    b.cell[k] = static_cast<std::uint8_t>(digit);
    b.cand[k] = 0;
    --b.empty;
    for (std::uint8_t p : kGeometry.peers[k])
        b.cand[p] = static_cast<Mask>(b.cand[p] & ~bit);
}

// Fills forced cells and hidden singles until neither is left. False on a contradiction: an empty
// cell without a candidate, or a unit with a digit that fits nowhere.
bool Propagate(Board& b) {
    for (bool changed = true; changed;) {
        changed = false;
        for (int k = 0; k < 81; ++k) {
            if (b.cell[k] != 0)
                continue;
            Mask c = b.cand[k];
            if (c == 0)
                return false;
            if (WithoutLowest(c) == 0) {
                Assign(b, k, LowestDigit(c));
                changed = true;
            }
        }
        if (b.empty == 0)
            return true;
        for (const auto& unit : kGeometry.units) {
            Mask once = 0, twice = 0, placed = 0;
            for (std::uint8_t k : unit) {
                if (b.cell[k] != 0) {
                    placed |= Bit(b.cell[k]);
                } else {
                    twice |= once & b.cand[k];
                    once |= b.cand[k];
                }
            }
            if ((once | placed) != kAllDigits)
                return false;
            for (Mask hidden = once & ~twice & ~placed; hidden != 0;
                 hidden = WithoutLowest(hidden)) {
                const int digit = LowestDigit(hidden);
                int at = -1;
                for (std::uint8_t k : unit)
                    if (b.cand[k] & Bit(digit))
                        at = k;
                if (at < 0) // taken by another hidden single of this unit in the same cell
                    return false;
                Assign(b, at, digit);
                changed = true;
            }
        }
    }
    return true;
}

} // namespace

int SolutionCounter::Count(const Board& start, int limit) {
    m_limit = limit;
    m_found = 0;
    if (limit <= 0)
        return 0;
    Board b = start;
    Search(b);
    return m_found;
}

void SolutionCounter::Search(Board& b) {
    if (!Propagate(b))
        return;
    if (b.empty == 0) {
        if (++m_found == 1)
            std::memcpy(m_first, b.cell, sizeof m_first);
        return;
    }
    int branch = -1, fewest = 10;
    for (int k = 0; k < 81; ++k)
        if (b.cell[k] == 0 && CountDigits(b.cand[k]) < fewest) {
            fewest = CountDigits(b.cand[k]);
            branch = k;
            if (fewest == 2)
                break;
        }
    for (Mask m = b.cand[branch]; m != 0; m = WithoutLowest(m)) {
        Board child = b;
        Assign(child, branch, LowestDigit(m));
        Search(child);
        if (m_found >= m_limit)
            return;
    }
}

} // namespace karvelo::engine
