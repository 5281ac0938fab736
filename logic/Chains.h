// The chain techniques: the solver tries each family only when every easier technique found
// nothing, in the order of ChainLevel.
#pragma once

#include "Grid.h"
#include "Step.h"

namespace karvelo::logic {

// The chain families, in the order the solver tries them.
//   Cycles       X-chains, X-cycles, Y-cycles and bidirectional / forcing XY-chains
//   Nishio       Nishio forcing chains
//   Multiple     cell and region forcing chains
//   Dynamic, DynamicPlus, Nested   dynamic forcing chains and their nested forms
enum class ChainLevel { Cycles, Nishio, Multiple, Dynamic, DynamicPlus, Nested };

// Finds the step of that level the solver would choose (the easiest by its rating, ties broken
// as the rater breaks them); false if there is none. No heap in the search: fixed-size storage
// only.
bool FindChainStep(const Grid& grid, ChainLevel level, Step& step);

} // namespace karvelo::logic
