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

    // Keeps only the nodes `other` reaches too; false once nothing is left.
    bool Meet(const Reach& other) {
        std::uint64_t any = 0;
        for (int d = 0; d < 9; ++d) {
            on[d] = And(on[d], other.on[d]);
            off[d] = And(off[d], other.off[d]);
            any |= on[d].lo | on[d].hi | off[d].lo | off[d].hi;
        }
        return any != 0;
    }
};

// The set reached from `node` on `board` by a dynamic chain with links inside cells and no
// patterns. Once it meets a contradiction it stops, and `out` holds only that flag.
void ReachFrom(const Board& board, int node, Reach& out);

} // namespace karvelo::logic::chains
