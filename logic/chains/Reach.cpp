#include "Reach.h"

namespace karvelo::logic::chains {

namespace {

// Cell sets as one 128-bit word: testing and clearing a cell needs no branch on its half.
__extension__ typedef unsigned __int128 Cells;

constexpr Cells Wide(CellSet s) {
    return static_cast<Cells>(s.lo) | static_cast<Cells>(s.hi) << 64;
}
constexpr CellSet Narrow(Cells s) {
    return {static_cast<std::uint64_t>(s), static_cast<std::uint32_t>(s >> 64)};
}
constexpr Cells One(int k) {
    return static_cast<Cells>(1) << k;
}
inline int First(Cells s) {
    const auto lo = static_cast<std::uint64_t>(s);
    return lo ? std::countr_zero(lo) : 64 + std::countr_zero(static_cast<std::uint64_t>(s >> 64));
}

inline constexpr auto kPeers = [] {
    std::array<Cells, 81> t{};
    for (int k = 0; k < 81; ++k)
        t[k] = Wide(kPeerCells[k]);
    return t;
}();
inline constexpr auto kOthers = [] {
    std::array<std::array<Cells, 3>, 81> t{};
    for (int k = 0; k < 81; ++k)
        for (int kind = 0; kind < 3; ++kind)
            t[k][kind] = Wide(kUnitOthers[k][kind]);
    return t;
}();

} // namespace

void ReachFrom(const Board& board, int node, Reach& out) {
    // What is left of the board as the set removes candidates: by digit (bit per cell) and by
    // cell (bit per digit, from 0).
    std::array<Cells, 9> left;
    for (int d = 0; d < 9; ++d)
        left[d] = Wide(board.where[d]);
    std::array<Mask, 81> cell = board.cand;
    std::array<Cells, 9> on{};
    // Members still to follow: cell * 32 + digit (from 0) * 2, plus 1 if on.
    std::array<std::uint16_t, kNodeCount> todo;
    int top = 0;
    out.contradiction = true;

    {
        const int k = NodeCell(node), d = NodeDigit(node) - 1;
        if (NodeOn(node)) {
            on[d] = One(k);
        } else {
            left[d] &= ~One(k);
            cell[k] = static_cast<Mask>(cell[k] & ~(1u << d));
        }
        todo[top++] = static_cast<std::uint16_t>(k * 32 + d * 2 + (NodeOn(node) ? 1 : 0));
    }
    while (top > 0) {
        const int item = todo[--top];
        const int c = item >> 5, d = item >> 1 & 15;
        if (item & 1) {
            // On: the cell's other candidates and the digit's other places go.
            const Cells self = One(c);
            for (Mask m = static_cast<Mask>(cell[c] & ~(1u << d)); m;
                 m = static_cast<Mask>(m & (m - 1))) {
                const int e = std::countr_zero(static_cast<unsigned>(m));
                if (on[e] & self)
                    return;
                left[e] &= ~self;
                todo[top++] = static_cast<std::uint16_t>(c * 32 + e * 2);
            }
            cell[c] = static_cast<Mask>(1u << d);
            const Cells gone = kPeers[c] & left[d];
            if (gone & on[d])
                return;
            left[d] &= ~gone;
            for (auto lo = static_cast<std::uint64_t>(gone); lo; lo &= lo - 1) {
                const int p = std::countr_zero(lo);
                cell[p] = static_cast<Mask>(cell[p] & ~(1u << d));
                todo[top++] = static_cast<std::uint16_t>(p * 32 + d * 2);
            }
            for (auto hi = static_cast<std::uint64_t>(gone >> 64); hi; hi &= hi - 1) {
                const int p = 64 + std::countr_zero(hi);
                cell[p] = static_cast<Mask>(cell[p] & ~(1u << d));
                todo[top++] = static_cast<std::uint16_t>(p * 32 + d * 2);
            }
            continue;
        }
        // Off: the cell's last candidate, and the digit's last place in each unit, come on.
        const Mask rest = cell[c];
        if (rest == 0)
            return;
        if ((rest & (rest - 1)) == 0) {
            const int e = std::countr_zero(static_cast<unsigned>(rest));
            if (!(on[e] & One(c))) {
                on[e] |= One(c);
                todo[top++] = static_cast<std::uint16_t>(c * 32 + e * 2 + 1);
            }
        }
        for (int kind = 0; kind < 3; ++kind) {
            const Cells others = kOthers[c][kind] & left[d];
            if (others == 0)
                return;
            if ((others & (others - 1)) == 0 && !(on[d] & others)) {
                on[d] |= others;
                todo[top++] = static_cast<std::uint16_t>(First(others) * 32 + d * 2 + 1);
            }
        }
    }
    out.contradiction = false;
    for (int d = 0; d < 9; ++d) {
        out.on[d] = Narrow(on[d]);
        out.off[d] = Narrow(Wide(board.where[d]) & ~left[d]);
    }
}

} // namespace karvelo::logic::chains
