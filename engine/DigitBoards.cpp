#include "DigitBoards.h"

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

Mask DigitBoards::CandidatesOf(int k) const {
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

int DigitBoards::BranchCell() const {
    if (!open.Any())
        return -1;
    for (int n = 1; n <= 9; ++n)
        if (const CellBits match = WithCount(n); match.Any())
            return match.Lowest();
    return open.Lowest(); // an empty cell without a candidate: never in a live position
}

Position DigitBoards::Save() const {
    Position c;
    std::memcpy(c.may, may, sizeof c.may);
    std::memcpy(c.count, count, sizeof c.count);
    c.open = open;
    return c;
}

DigitBoards::Fill DigitBoards::Try(const Position& from, const Branching& branching, int i) {
    const int digit = branching.digits[i];
    for (int d = 0; d < 9; ++d)
        may[d] = from.may[d] & branching.keep;
    may[digit - 1] = from.may[digit - 1];
    std::memcpy(count, from.count, sizeof count);
    open = from.open;
    return FillForced(branching.forced, branching.count == 1 ? 0 : digit);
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
// the boards only when empty cells are left: a dead or complete trial ends where it is.
DigitBoards::Fill DigitBoards::FillForced(CellBits forced, int digit) {
    CellBits counts[4] = {count[0], count[1], count[2], count[3]};
    CellBits empty = open;
    CellBits touched; // cells that lost a candidate in the current round
    const auto fill = [&](int f, int d) {
        const auto& around = kPeerBits.of[f];
        const CellBits lose = may[d] & around.peers;
        may[d] &= around.rest;
        cell[f] = static_cast<std::uint8_t>(d + 1);
        CountDown(counts, lose);
        touched |= lose;
    };
    // Ends a round: false when a cell is left without candidates; otherwise the cells left with
    // one are the next round's.
    const auto next = [&]() {
        empty &= ~forced;
        const CellBits several = counts[1] | counts[2] | counts[3];
        const bool live = !(touched & ~(counts[0] | several)).Any();
        forced = touched & counts[0] & ~several;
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
        const CellBits index[4] = {may[1] | may[3] | may[5] | may[7],
                                   may[2] | may[3] | may[6] | may[7],
                                   may[4] | may[5] | may[6] | may[7], may[8]};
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
    if (!empty.Any())
        return Fill::Complete;
    std::memcpy(count, counts, sizeof counts);
    open = empty;
    return Fill::EmptyLeft;
}


Branching::Branching(const DigitBoards& s, bool shuffle) : cell(s.BranchCell()) {
    count = TrialOrder(s.CandidatesOf(cell), shuffle, digits);
    forced = count == 1 ? s.WithCount(1) : CellBits::Of(cell);
    keep = count == 1 ? ~CellBits{} : ~forced;
}

} // namespace karvelo::engine
