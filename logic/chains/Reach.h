// Where a dynamic chain can go, as sets, without its parents: the least set closed under the
// chain's links (an on node turns off its cell's other candidates and its digit's other places in
// its units; an off node turns on the last candidate left in its cell and the last place left
// for its digit in each of its units, as the eliminations of the set leave them).
//
// A chain follows these links in its own order and stops at its first contradiction, so what it
// reaches lies within this set; and where the set holds no contradiction the chain reaches all of
// it. A search can thus tell from the sets alone where its chains cannot meet, and follow with
// parents only the chains that can. The set counts as a contradiction a cell or a unit left
// without the digit anywhere: the set would turn each of its candidates both on and off.
#pragma once

#include "ChainCore.h"

namespace karvelo::logic::chains {

struct Reach {
    std::array<CellSet, 9> on, off; // [digit - 1]
    bool contradiction = false;

    // Becomes what both `a` and `b` reach; false if that is nothing.
    bool Meet(const Reach& a, const Reach& b) {
        std::uint64_t any = 0;
        for (int d = 0; d < 9; ++d) {
            on[d] = And(a.on[d], b.on[d]);
            off[d] = And(a.off[d], b.off[d]);
            any |= on[d].lo | on[d].hi | off[d].lo | off[d].hi;
        }
        return any != 0;
    }
};

// Whether some node lies in all n sets. The set of a chain that may meet a contradiction counts
// as every node: the chain stops where it meets one.
inline bool AllMeet(const Reach* const* sets, int n) {
    const Reach* first = nullptr;
    Reach common;
    for (int i = 0; i < n; ++i) {
        if (sets[i]->contradiction)
            continue;
        if (!first) {
            first = sets[i];
            continue;
        }
        if (!common.Meet(*first, *sets[i]))
            return false;
        first = &common;
    }
    return true;
}

// A board made ready for finding such sets, once for all the chains of a search.
class ReachBoard {
public:
    explicit ReachBoard(const Board& board);

    // The set reached from `node` by a dynamic chain with links inside cells and no patterns.
    // Once it meets a contradiction it stops, and `out` holds only that flag.
    void From(int node, Reach& out) const;
    // The places digit d has in unit u.
    int Places(int u, int d) const { return start_.places[u][d - 1]; }

    // Cell sets as one 128-bit word: testing and clearing a cell needs no branch on its half.
    __extension__ typedef unsigned __int128 Cells;

private:
    struct State {
        std::array<Cells, 9> left;                           // [digit]: cells that still have it
        std::array<Mask, 81> cell;                           // [cell]: digits (bit d - 1) left
        std::array<std::array<std::uint8_t, 9>, kUnitCount> places; // [unit][digit]: places left
    };
    State start_; // the board itself
};

} // namespace karvelo::logic::chains
