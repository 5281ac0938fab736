#include "DigitSearch.h"

#include <cstdlib>
#include <cstring>

namespace karvelo::engine {

namespace {

struct PeerBits {
    CellBits of[81];
    constexpr PeerBits() {
        for (int k = 0; k < 81; ++k)
            for (std::uint8_t p : kGeometry.peers[k])
                of[k] |= CellBits::Of(p);
    }
};
constexpr PeerBits kPeerBits;

template <class F> void ForEachCell(CellBits set, F f) {
    for (; set.Any(); set = set.WithoutLowest())
        f(set.Lowest());
}

} // namespace

void DigitBoards::Init(const Board& b) {
    std::memcpy(cell, b.cell, sizeof cell);
    open = {};
    for (auto& m : may)
        m = {};
    for (int k = 0; k < 81; ++k) {
        if (b.cell[k] != 0)
            continue;
        const CellBits bit = CellBits::Of(k);
        open |= bit;
        for (Mask m = b.cand[k]; m != 0; m = WithoutLowest(m))
            may[LowestDigit(m) - 1] |= bit;
    }
}

Mask DigitBoards::Candidates(int k) const {
    Mask m = 0;
    for (int d = 0; d < 9; ++d)
        if (may[d].Has(k))
            m = static_cast<Mask>(m | 1u << d);
    return m;
}

Board DigitBoards::ToBoard() const {
    Board b;
    b.empty = 0;
    for (int k = 0; k < 81; ++k) {
        const bool empty = open.Has(k);
        b.cell[k] = empty ? std::uint8_t{0} : cell[k];
        b.cand[k] = empty ? Candidates(k) : Mask{0};
        b.empty += empty;
    }
    return b;
}

void DigitBoards::Place(int k, int digit) {
    const CellBits others = ~CellBits::Of(k);
    for (auto& m : may)
        m &= others;
    may[digit - 1] &= ~kPeerBits.of[k];
    open &= others;
    cell[k] = static_cast<std::uint8_t>(digit);
}

// Fills cells with a single candidate, round after round, until none is left: all of a round's
// forced cells together. Dead as soon as an empty cell has no candidate, or two
// forced cells of one unit need the same digit. The outcome does not depend on the order of the
// fills, so filling a round together gives what filling its cells one by one gives.
DigitSearch::Fill DigitSearch::FillSingles(DigitBoards& s) {
    CellBits once, twice; // cells with at least one, at least two candidates
    for (const auto& m : s.may) {
        twice |= once & m;
        once |= m;
    }
    for (;;) {
        if ((s.open & ~once).Any())
            return Fill::Dead;
        const CellBits singles = once & ~twice;
        if (!singles.Any())
            return s.open.Any() ? Fill::EmptyLeft : Fill::Complete;
        const CellBits index[4] = {s.may[1] | s.may[3] | s.may[5] | s.may[7],
                                   s.may[2] | s.may[3] | s.may[6] | s.may[7],
                                   s.may[4] | s.may[5] | s.may[6] | s.may[7], s.may[8]};
        for (int lane = 0; lane < 2; ++lane) {
            const std::uint64_t i0 = index[0].v[lane], i1 = index[1].v[lane], i2 = index[2].v[lane],
                                i3 = index[3].v[lane];
            for (std::uint64_t m = singles.v[lane]; m != 0; m &= m - 1) {
                const int bit = std::countr_zero(m), k = lane * 64 + bit;
                const int d = static_cast<int>((i0 >> bit & 1) | (i1 >> bit & 1) << 1 |
                                               (i2 >> bit & 1) << 2 | (i3 >> bit & 1) << 3);
                if (((s.may[d].v[lane] >> bit) & 1u) == 0) // its digit went to a forced peer
                    return Fill::Dead;
                s.may[d] &= ~kPeerBits.of[k];
                s.cell[k] = static_cast<std::uint8_t>(d + 1);
            }
        }
        // The filled cells leave every board; count the candidates again on the way.
        once = twice = CellBits{};
        for (auto& m : s.may) {
            m &= ~singles;
            twice |= once & m;
            once |= m;
        }
        s.open &= ~singles;
    }
}

// The first empty cell with the fewest candidates, or -1 when no cell is empty. The candidate
// counts of all cells are added up bit-sliced, one digit board at a time.
int DigitSearch::BranchCell(const DigitBoards& s) {
    if (!s.open.Any())
        return -1;
    // Usually some cell has one or two candidates: tell those apart first.
    CellBits once, twice, thrice;
    for (const auto& m : s.may) {
        thrice |= twice & m;
        twice |= once & m;
        once |= m;
    }
    if (const CellBits one = s.open & once & ~twice; one.Any())
        return one.Lowest();
    if (const CellBits two = s.open & twice & ~thrice; two.Any())
        return two.Lowest();
    CellBits b0, b1, b2, b3;
    for (const auto& m : s.may) {
        const CellBits c0 = b0 & m;
        b0 ^= m;
        const CellBits c1 = b1 & c0;
        b1 ^= c0;
        const CellBits c2 = b2 & c1;
        b2 ^= c1;
        b3 |= c2;
    }
    for (int n = 3; n <= 9; ++n) {
        const CellBits match = s.open & (n & 1 ? b0 : ~b0) & (n & 2 ? b1 : ~b1) &
                               (n & 4 ? b2 : ~b2) & (n & 8 ? b3 : ~b3);
        if (match.Any())
            return match.Lowest();
    }
    return s.open.Lowest(); // an empty cell without a candidate: never in a live state
}

void DigitSearch::Found(const DigitBoards& s) {
    m_fruitless = 0;
    if (++m_found == 1)
        std::memcpy(m_first, s.cell, sizeof m_first);
}

std::uint64_t PositionMemo::Hash(const CellBits (&may)[9]) {
    std::uint64_t h = 0x9E3779B97F4A7C15u;
    for (const auto& m : may) {
        h = (h ^ m.v[0]) * 0xFF51AFD7ED558CCDu;
        h = (h ^ m.v[1]) * 0xC4CEB9FE1A85EC53u;
    }
    return h ^ (h >> 29);
}

bool PositionMemo::Find(const CellBits (&may)[9], std::uint64_t hash, int& count) const {
    const auto i = static_cast<std::size_t>(hash % kSize);
    if (((m_valid[i / 64] >> (i % 64)) & 1u) == 0 || m_hashes[i] != hash)
        return false;
    const Entry& e = m_entries[i];
    for (int d = 0; d < 9; ++d)
        if (e.may[d][0] != may[d].v[0] || e.may[d][1] != may[d].v[1])
            return false;
    count = e.count;
    return true;
}

void PositionMemo::Store(const CellBits (&may)[9], std::uint64_t hash, int count) {
    const auto i = static_cast<std::size_t>(hash % kSize);
    m_valid[i / 64] |= std::uint64_t{1} << (i % 64);
    m_hashes[i] = hash;
    Entry& e = m_entries[i];
    for (int d = 0; d < 9; ++d)
        e.may[d][0] = may[d].v[0], e.may[d][1] = may[d].v[1];
    e.count = count;
}

void DigitSearch::Level(DigitBoards& s) {
    // A position counted before: take its count, unless the limit falls inside its subtree (then
    // the grid that reaches it is wanted).
    std::uint64_t hash = 0;
    if (m_memo != nullptr) {
        hash = PositionMemo::Hash(s.may);
        int count;
        if (m_memo->Find(s.may, hash, count) && m_found + count < m_stopAt) {
            m_found += count; // its first solution, if any, was reached before
            if (count > 0)
                m_fruitless = 0;
            return;
        }
    }
    const int before = m_found;
    Walk(s);
    if (m_memo != nullptr && !Stopped())
        m_memo->Store(s.may, hash, m_found - before);
}

void DigitSearch::Walk(DigitBoards& s) {
    // Only the candidates need saving: a cell's digit is written whenever it is filled, and read
    // only while it is.
    CellBits savedMay[9];
    std::memcpy(savedMay, s.may, sizeof savedMay);
    const CellBits savedOpen = s.open;
    const int branch = BranchCell(s);
    if (branch < 0) { // nothing left to branch on: the grid is a solution by itself
        Found(s);
        return;
    }

    int list[9];
    const int n = TrialOrder(s.Candidates(branch), m_shuffle, list);

    for (int i = 0; i < n; ++i) {
        s.Place(branch, list[i]);
        switch (FillSingles(s)) {
        case Fill::Complete:
            Found(s);
            break;
        case Fill::EmptyLeft:
            if (Stopped())
                return;
            if (m_pruner == nullptr || m_pruner->Count(s.ToBoard(), 1) > 0)
                Level(s);
            break;
        case Fill::Dead:
            break;
        }
        if (m_patience > 0 && ++m_fruitless > m_patience)
            m_abandoned = true;
        if (Stopped())
            return;
        std::memcpy(s.may, savedMay, sizeof savedMay);
        s.open = savedOpen;
    }
}

} // namespace karvelo::engine
