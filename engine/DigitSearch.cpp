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
    // Eighteen independent products, added up: the multiplications overlap instead of waiting
    // on each other. Every input bit reaches the top bits, which pick the slot.
    static constexpr std::uint64_t kOdd[18] = {
        0x9E3779B97F4A7C15u, 0xC2B2AE3D27D4EB4Fu, 0x165667B19E3779F9u, 0xD6E8FEB86659FD93u,
        0xFF51AFD7ED558CCDu, 0xC4CEB9FE1A85EC53u, 0x94D049BB133111EBu, 0xBF58476D1CE4E5B9u,
        0x2545F4914F6CDD1Du, 0x9FB21C651E98DF25u, 0xA0761D6478BD642Fu, 0xE7037ED1A0B428DBu,
        0x8EBC6AF09C88C6E3u, 0x589965CC75374CC3u, 0x1D8E4E27C47D124Fu, 0xCBF29CE484222325u,
        0x87C37B91114253D5u, 0x4CF5AD432745937Fu};
    std::uint64_t h[3] = {};
    for (int d = 0; d < 9; ++d) {
        h[d % 3] += may[d].v[0] * kOdd[2 * d];
        h[d % 3] += may[d].v[1] * kOdd[2 * d + 1];
    }
    return h[0] + h[1] + h[2];
}

bool PositionMemo::Find(const CellBits (&may)[9], std::uint64_t hash, int& count) const {
    const std::size_t i = Slot(hash);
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
    const std::size_t i = Slot(hash);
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
