// The chain searches, each reporting every hint it finds to a sink.
#pragma once

#include "Hints.h"

namespace karvelo::logic::chains {

// X-cycles, Y-cycles and bidirectional cycles, forcing X-chains and XY-chains: chains that keep
// to one line of implications, with no memory of what they removed.
void SearchCycles(const Board& board, HintSink& sink);

// Which chains a search of several chains at once follows: all but Cycles in ChainLevel, and the
// nested levels past it.
struct ChainRule {
    bool multiple = false; // cell and unit chains, and cells of three candidates or more
    bool dynamic = false;  // each chain sees the board as its own eliminations left it
    bool nishio = false;   // contradictions of one digit's places only
    int level = 0;         // 1: patterns on the reduced board; 2..4: chains nested in chains
    int nestingLimit = 0;  // level 4: the level of the chains nested inside

    double Difficulty() const;
};

void SearchMultiple(const ChainRule& rule, Board& board, HintSink& sink);
// The same with its cells shared among SearchThreads() threads (for the dynamic searches, where
// it pays); the same hint.
void SearchMultipleShared(const ChainRule& rule, Board& board, BestHint& best);

// The marks of a candidate set lost between `source` and `current` in the cell (Cell) or in the
// unit of that kind through the cell, for the digit.
void AddLost(const Board& source, const Board& current, int cell, int digit, Cause cause,
             CandidateBits& out);

} // namespace karvelo::logic::chains
