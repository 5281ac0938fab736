// Whether a grid of candidates has exactly one solution: the chain families work only on such
// grids, where every step the rater could take keeps the solution.
#pragma once

#include "Grid.h"

namespace karvelo::logic::chains {

// True when the grid's candidates, with its placed digits, fill the grid in exactly one way.
// The last grid asked about is remembered, so asking again for each family costs nothing.
bool HasOneSolution(const Grid& grid);

} // namespace karvelo::logic::chains
