// The human-style solver: it takes a puzzle one step at a time, always the step the community's
// rating scale calls easiest (its techniques tried in the rater's order), and rates the puzzle by
// the hardest step it needed.
#pragma once

#include "Grid.h"
#include "Step.h"
#include "Technique.h"

namespace karvelo::logic {

// The grid of a puzzle: digits 0..9 (0 an empty cell); each empty cell's candidates are the
// digits that none of its peers holds.
Grid MakeGrid(const int cells[81]);

// The next step: the first the techniques find, tried easiest first in the rater's order. False
// when no technique makes progress (or the grid is solved). Several techniques remember, per
// thread, what they last found nothing on, and pass over what cannot have changed since, so the
// steps along one puzzle's way come faster; the step found never depends on what came before.
bool FindNextStep(const Grid& grid, Step& step);

// Applies a step: its eliminations, then its placement, which also removes the placed digit from
// the candidates of the cell's peers.
void ApplyStep(Grid& grid, const Step& step);

// True when every cell holds a digit.
bool IsSolved(const Grid& grid);

struct Rating {                // all in tenths of the scale (73 = 7.3)
    int rating = 0;            // ER: the hardest step
    int pearl = 0;             // EP: the hardest step up to the first placement
    int diamond = 0;           // ED: the first step
    Technique hardest{};       // the technique of the hardest step
    int steps = 0;
    bool solved = false;       // false: the techniques got stuck, and the rating is 20.0
};

// Rates a puzzle. The caller has checked that it has exactly one solution; on any other grid the
// result is still defined (the solver stops when it is stuck) but means little.
Rating RatePuzzle(const int cells[81]);

// The same from a grid of candidates, which may already have had steps applied.
Rating RateGrid(const Grid& grid);

// The threads the hardest chain searches (the dynamic and nested forcing chains) share their
// cells among, the calling thread's included: 0 (the default) for one per core, at most 8. The
// steps are the same on any number.
void SetSearchThreads(int threads);

} // namespace karvelo::logic
