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

// The ways the placed digits (81 of 0..9, 0 for an empty cell, none repeated in a unit) complete:
// 0, 1 or 2 for more; with 1, `solution` gets it. Digits that add to the last ones that had one
// way, and keep to it, have it as their one way too, which saves the count along a puzzle's way.
int CountDigitSolutions(const std::uint8_t digits[81], std::uint8_t solution[81]);

} // namespace karvelo::logic::chains
