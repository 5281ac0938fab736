#include "DigitSearch.h"

#include <cstdlib>
#include <cstring>

namespace karvelo::engine {

namespace {

// For each cell, its peers and every cell but it and its peers, side by side.
struct PeerBits {
    struct {
        CellBits peers, rest;
    } of[81];
    constexpr PeerBits() {
        for (int k = 0; k < 81; ++k) {
            for (std::uint8_t p : kGeometry.peers[k])
                of[k].peers |= CellBits::Of(p);
            of[k].rest = ~(of[k].peers | CellBits::Of(k));
        }
    }
};
constexpr PeerBits kPeerBits;

// Bit-sliced counts: adds the cells of `add` (one each), or takes them away.
inline void CountUp(CellBits (&count)[4], CellBits add) {
    for (auto& slice : count) {
        const CellBits carry = slice & add;
        slice ^= add;
        add = carry;
    }
}
inline void CountDown(CellBits (&count)[4], CellBits lose) {
    for (auto& slice : count) {
        const CellBits borrow = lose & ~slice;
        slice ^= lose;
        lose = borrow;
    }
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
    for (auto& slice : count)
        slice = {};
    for (const auto& m : may)
        CountUp(count, m);
}

Mask DigitBoards::Candidates(int k) const {
    Mask m = 0;
    for (int d = 0; d < 9; ++d)
        if (may[d].Has(k))
            m = static_cast<Mask>(m | 1u << d);
    return m;
}

void DigitBoards::Digits(std::uint8_t grid[81]) const {
    std::memcpy(grid, cell, sizeof cell);
    for (CellBits empty = open; empty.Any(); empty = empty.WithoutLowest())
        grid[empty.Lowest()] = 0;
}

// Fills the forced cells — cells with a single candidate, which every board but their digit's has
// left — then every cell left with a single candidate, round after round, until none is left:
// all of a round's forced cells together. Dead as soon as an empty cell has no candidate, or two
// forced cells of one unit need the same digit. The outcome does not depend on the order of the
// fills, so filling a round together gives what filling its cells one by one gives.
//
// A filled cell leaves its digit's board with its peers, whose counts drop by one; the cells
// whose count drops to one are the next round's forced cells. A forced cell waiting its turn in
// the round is such a peer too: when a forced cell of its unit takes its digit, its count drops
// to none, which is how a clash shows. The counts live in registers meanwhile, and go back into
// `s` only when empty cells are left: a dead or complete trial ends where it is.
DigitSearch::Fill DigitSearch::FillForced(DigitBoards& s, CellBits forced, int digit) {
    CellBits count[4] = {s.count[0], s.count[1], s.count[2], s.count[3]};
    CellBits open = s.open;
    CellBits touched; // cells that lost a candidate in the current round
    const auto fill = [&](int f, int d) {
        const auto& around = kPeerBits.of[f];
        const CellBits lose = s.may[d] & around.peers;
        s.may[d] &= around.rest;
        s.cell[f] = static_cast<std::uint8_t>(d + 1);
        CountDown(count, lose);
        touched |= lose;
    };
    // Ends a round: false when a cell is left without candidates; otherwise the cells left with
    // one are the next round's.
    const auto next = [&]() {
        open &= ~forced;
        const CellBits several = count[1] | count[2] | count[3];
        const bool live = !(touched & ~(count[0] | several)).Any();
        forced = touched & count[0] & ~several;
        touched = {};
        return live;
    };

    if (digit != 0) { // a single forced cell whose digit is known
        fill(forced.Lowest(), digit - 1);
        if (!next())
            return Fill::Dead;
    }
    while (forced.Any()) {
        // The digit of a forced cell, bit by bit: the boards of the digits with that bit set.
        const CellBits index[4] = {s.may[1] | s.may[3] | s.may[5] | s.may[7],
                                   s.may[2] | s.may[3] | s.may[6] | s.may[7],
                                   s.may[4] | s.may[5] | s.may[6] | s.may[7], s.may[8]};
        for (int lane = 0; lane < 2; ++lane) {
            const std::uint64_t i0 = index[0].v[lane], i1 = index[1].v[lane], i2 = index[2].v[lane],
                                i3 = index[3].v[lane];
            for (std::uint64_t m = forced.v[lane]; m != 0; m &= m - 1) {
                const int bit = std::countr_zero(m);
                fill(lane * 64 + bit,
                     static_cast<int>((i0 >> bit & 1) | (i1 >> bit & 1) << 1 |
                                      (i2 >> bit & 1) << 2 | (i3 >> bit & 1) << 3));
            }
        }
        if (!next())
            return Fill::Dead;
    }
    if (!open.Any())
        return Fill::Complete;
    std::memcpy(s.count, count, sizeof count);
    s.open = open;
    return Fill::EmptyLeft;
}

// The first empty cell with the fewest candidates, or -1 when no cell is empty.
int DigitSearch::BranchCell(const DigitBoards& s) {
    if (!s.open.Any())
        return -1;
    for (int n = 1; n <= 9; ++n)
        if (const CellBits match = s.WithCount(n); match.Any())
            return match.Lowest();
    return s.open.Lowest(); // an empty cell without a candidate: never in a live state
}

bool DigitSearch::HasSolution(const DigitBoards& s) const {
    std::uint8_t grid[81];
    s.Digits(grid);
    return m_pruner->Count(grid, 1) > 0;
}

void DigitSearch::Tally(const DigitBoards& s) {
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
        if (m_memo->Find(s.may, hash, count) && StaysBelowLimit(count)) {
            m_found += count; // its first solution, if any, was reached before
            if (count > 0)
                m_fruitless = 0;
            return;
        }
    }

    const int before = m_found;
    // Each trial starts from the position as it came: only the candidates and their counts
    // change, since a cell's digit is written whenever it is filled and read only while it is.
    CellBits savedMay[9], savedCount[4];
    std::memcpy(savedMay, s.may, sizeof savedMay);
    std::memcpy(savedCount, s.count, sizeof savedCount);
    const CellBits savedOpen = s.open;
    const int branch = BranchCell(s);
    if (branch < 0) { // nothing left to branch on: the grid is a solution by itself
        Tally(s);
    } else {
        int list[9];
        const int n = TrialOrder(s.Candidates(branch), m_shuffle, list);
        // The branch cell keeps only the digit tried. With a single candidate it is one of the
        // grid's own forced cells (only where a search starts): all of them are filled at once.
        const CellBits forced = n == 1 ? s.WithCount(1) : CellBits::Of(branch);
        const CellBits others = n == 1 ? ~CellBits{} : ~forced;
        int found[9]; // solutions each trial counted
        for (int i = 0; i < n; ++i) {
            // Two digits that may go in exactly the same cells are interchangeable here: trying
            // the second counts what trying the first did — unless the limit falls inside that
            // count, and only without shuffling, where no random draw depends on the subtrees.
            const CellBits& mine = savedMay[list[i] - 1];
            int mirror = -1;
            for (int j = 0; j < i && mirror < 0 && !m_shuffle; ++j)
                if (savedMay[list[j] - 1] == mine)
                    mirror = j;
            if (mirror >= 0 && StaysBelowLimit(found[mirror])) {
                m_found += found[mirror];
                if (found[mirror] > 0)
                    m_fruitless = 0;
                found[i] = found[mirror];
                continue;
            }
            const int start = m_found;
            for (int d = 0; d < 9; ++d)
                s.may[d] = savedMay[d] & others;
            s.may[list[i] - 1] = savedMay[list[i] - 1];
            std::memcpy(s.count, savedCount, sizeof savedCount);
            s.open = savedOpen;
            switch (FillForced(s, forced, n == 1 ? 0 : list[i])) {
            case Fill::Complete:
                Tally(s);
                break;
            case Fill::EmptyLeft:
                if (Stopped())
                    return;
                if (m_pruner == nullptr || HasSolution(s))
                    Level(s);
                break;
            case Fill::Dead:
                break;
            }
            found[i] = m_found - start;
            if (m_patience > 0 && ++m_fruitless > m_patience)
                m_abandoned = true;
            if (Stopped())
                return;
        }
    }
    if (m_memo != nullptr && !Stopped())
        m_memo->Store(savedMay, hash, m_found - before);
}

void PrunedWalk::Tally(const std::uint8_t* grid) {
    m_fruitless = 0;
    if (++m_found == 1)
        std::memcpy(m_first, grid, sizeof m_first);
    if (m_found == m_stopAt)
        std::memcpy(m_last, grid, sizeof m_last);
}

void PrunedWalk::Tally(const SolutionCounter::State& solved) {
    m_fruitless = 0;
    if (++m_found == 1)
        SolutionCounter::Digits(solved, m_first);
    if (m_found == m_stopAt)
        SolutionCounter::Digits(solved, m_last);
}

void PrunedWalk::Level(DigitBoards& s, const SolutionCounter::State* c) {
    using Fill = DigitSearch::Fill;
    std::uint64_t hash = 0;
    if (m_memo != nullptr) {
        hash = PositionMemo::Hash(s.may);
        int count;
        if (m_memo->Find(s.may, hash, count) && StaysBelowLimit(count)) {
            m_found += count;
            if (count > 0)
                m_fruitless = 0;
            return;
        }
    }
    // The plain walk went a while without a solution: narrow from here on.
    SolutionCounter::State fresh;
    if (c == nullptr && m_fruitless > m_patience) {
        std::uint8_t grid[81];
        s.Digits(grid);
        SolutionCounter::Start(grid, fresh);
        switch (SolutionCounter::Narrow(fresh)) {
        case SolutionCounter::Narrowed::Dead:
            if (m_memo != nullptr)
                m_memo->Store(s.may, hash, 0);
            return;
        case SolutionCounter::Narrowed::Solved:
            Tally(fresh);
            if (m_memo != nullptr && !Stopped())
                m_memo->Store(s.may, hash, 1);
            return;
        case SolutionCounter::Narrowed::Open:
            c = &fresh;
            break;
        }
    }
    const int before = m_found;
    CellBits savedMay[9], savedCount[4];
    std::memcpy(savedMay, s.may, sizeof savedMay);
    std::memcpy(savedCount, s.count, sizeof savedCount);
    const CellBits savedOpen = s.open;
    const int branch = DigitSearch::BranchCell(s);
    int list[9];
    const int n = TrialOrder(s.Candidates(branch), false, list);
    const CellBits forced = n == 1 ? s.WithCount(1) : CellBits::Of(branch);
    const CellBits others = n == 1 ? ~CellBits{} : ~forced;
    int found[9];
    for (int i = 0; i < n; ++i) {
        const int digit = list[i];
        found[i] = 0;
        if (c != nullptr && !SolutionCounter::Allows(*c, branch, digit))
            continue;
        const CellBits& mine = savedMay[digit - 1];
        int mirror = -1;
        for (int j = 0; j < i && mirror < 0; ++j)
            if (savedMay[list[j] - 1] == mine)
                mirror = j;
        if (mirror >= 0 && StaysBelowLimit(found[mirror])) {
            m_found += found[mirror];
            if (found[mirror] > 0)
                m_fruitless = 0;
            found[i] = found[mirror];
            continue;
        }
        const int start = m_found;
        // A cell the counter has settled leaves its position as it is.
        SolutionCounter::State child;
        const SolutionCounter::State* next = c;
        if (c != nullptr && !SolutionCounter::Settled(*c, branch)) {
            child = *c;
            SolutionCounter::Place(child, branch, digit);
            next = &child;
            const auto narrowed = SolutionCounter::Narrow(child);
            if (narrowed == SolutionCounter::Narrowed::Dead)
                continue;
            if (narrowed == SolutionCounter::Narrowed::Solved) {
                Tally(child);
                found[i] = 1;
                if (Stopped())
                    return;
                continue;
            }
        }
        for (int d = 0; d < 9; ++d)
            s.may[d] = savedMay[d] & others;
        s.may[digit - 1] = savedMay[digit - 1];
        std::memcpy(s.count, savedCount, sizeof savedCount);
        s.open = savedOpen;
        switch (DigitSearch::FillForced(s, forced, n == 1 ? 0 : digit)) {
        case Fill::Complete:
            Tally(s.cell);
            break;
        case Fill::EmptyLeft:
            Level(s, next);
            break;
        case Fill::Dead:
            break;
        }
        found[i] = m_found - start;
        if (c == nullptr && found[i] == 0)
            ++m_fruitless;
        if (Stopped())
            return;
    }
    if (m_memo != nullptr)
        m_memo->Store(savedMay, hash, m_found - before);
}

} // namespace karvelo::engine
