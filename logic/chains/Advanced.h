// What a chain of the nested families does when it is stuck: it looks on the board it reduced
// for patterns (and, at the deeper levels, for chains) that remove more candidates, and goes on
// from their eliminations. Each elimination follows from the candidates the pattern needed the
// chain to remove (its parents); a pattern that needs none was there before the chain and adds
// nothing.
#pragma once

#include "Run.h"
#include "Searches.h"

namespace karvelo::logic::chains {

// Follows `start` (a node) to the end of its implications, or to a contradiction; `board` is
// read, written by a dynamic chain and restored. Returns whether it met a contradiction.
bool FollowChain(const ChainRule& rule, Board& board, Run& run, int start);

// Adds to `run` the off nodes the first pattern kind of the rule's level finds on `current`
// (`source` is the board the chain started from) and appends each new member's slot to
// queue[tail++].
void AddAdvanced(const ChainRule& rule, const Board& current, const Board& source, Run& run,
                 std::int16_t* queue, int& tail);

} // namespace karvelo::logic::chains
