// Whether a grid of candidates is a puzzle the solver can reach: no candidate that a placed digit
// rules out, and exactly one solution. The chain families work only on such grids, where every
// step the rater could take keeps the solution.
#pragma once

#include "Grid.h"

namespace karvelo::logic::chains {

// True when no empty cell keeps a candidate its placed peers rule out and the candidates, with
// the placed digits, fill the grid in exactly one way.
// The last grid asked about is remembered, so asking again for each family costs nothing.
bool HasOneSolution(const Grid& grid);

} // namespace karvelo::logic::chains
