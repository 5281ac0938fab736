#include "Reach.h"

namespace karvelo::logic::chains {

namespace {

using Cells = ReachBoard::Cells;

constexpr Cells Wide(CellSet s) {
    return static_cast<Cells>(s.lo) | static_cast<Cells>(s.hi) << 64;
}
constexpr CellSet Narrow(Cells s) {
    return {static_cast<std::uint64_t>(s), static_cast<std::uint32_t>(s >> 64)};
}
// Each cell's bit, looked up: a 128-bit shift by a variable count takes several instructions.
inline constexpr auto kOne = [] {
    std::array<Cells, 81> t{};
    for (int k = 0; k < 81; ++k)
        t[k] = static_cast<Cells>(1) << k;
    return t;
}();
inline Cells One(int k) {
    return kOne[k];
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
inline constexpr auto kUnits = [] {
    std::array<Cells, kUnitCount> t{};
    for (int u = 0; u < kUnitCount; ++u)
        t[u] = Wide(kUnitCellSet[u]);
    return t;
}();

} // namespace

ReachBoard::ReachBoard(const Board& board) {
    for (int d = 0; d < 9; ++d)
        start_.left[d] = Wide(board.where[d]);
    start_.cell = board.cand;
    start_.places = {};
    for (int k = 0; k < 81; ++k)
        for (Mask m = board.cand[k]; m; m = static_cast<Mask>(m & (m - 1))) {
            const int d = std::countr_zero(static_cast<unsigned>(m));
            for (const auto u : kCellUnits[k])
                ++start_.places[u][d];
        }
}

void ReachBoard::From(int node, Reach& out) const {
    // The board as the set leaves it. Each candidate the set removes is looked at as it goes:
    // what it leaves alone in its cell and in its units comes on, to be followed in turn.
    State s = start_;
    std::array<Cells, 9> on{};
    std::array<std::uint16_t, kCandidateCount> todo; // on members to follow: cell * 16 + digit
    int top = 0;
    out.contradiction = true;

    const auto turnOn = [&](int k, int d) {
        if (!(on[d] & One(k))) {
            on[d] |= One(k);
            todo[top++] = static_cast<std::uint16_t>(k * 16 + d);
        }
    };
    // Removes (k, d), left and not on; false for a cell or a unit left without the digit.
    const auto remove = [&](int k, int d) {
        s.left[d] &= ~One(k);
        const auto rest = s.cell[k] = static_cast<Mask>(s.cell[k] & ~(1u << d));
        if (rest == 0)
            return false;
        if ((rest & (rest - 1)) == 0)
            turnOn(k, std::countr_zero(static_cast<unsigned>(rest)));
        for (const auto u : kCellUnits[k]) {
            const int places = --s.places[u][d];
            if (places == 0)
                return false;
            if (places == 1)
                turnOn(First(kUnits[u] & s.left[d]), d);
        }
        return true;
    };

    const int k0 = NodeCell(node), d0 = NodeDigit(node) - 1;
    if (NodeOn(node))
        turnOn(k0, d0);
    else if (!remove(k0, d0))
        return;
    while (top > 0) {
        const int item = todo[--top];
        const int c = item >> 4, d = item & 15;
        const Cells self = One(c);
        for (Mask m = static_cast<Mask>(s.cell[c] & ~(1u << d)); m; m = static_cast<Mask>(m & (m - 1))) {
            const int e = std::countr_zero(static_cast<unsigned>(m));
            if ((on[e] & self) || !remove(c, e))
                return;
        }
        const Cells gone = kPeers[c] & s.left[d];
        for (auto lo = static_cast<std::uint64_t>(gone); lo; lo &= lo - 1) {
            const int p = std::countr_zero(lo);
            if ((on[d] & One(p)) || !remove(p, d))
                return;
        }
        for (auto hi = static_cast<std::uint64_t>(gone >> 64); hi; hi &= hi - 1) {
            const int p = 64 + std::countr_zero(hi);
            if ((on[d] & One(p)) || !remove(p, d))
                return;
        }
    }
    out.contradiction = false;
    for (int d = 0; d < 9; ++d) {
        out.on[d] = Narrow(on[d]);
        out.off[d] = Narrow(start_.left[d] & ~s.left[d]);
    }
}

} // namespace karvelo::logic::chains
