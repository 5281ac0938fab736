// A fast solution counter. It answers "how many completions does this board have, up to a
// limit?" without regard to the order in which they are found: before each branching it fills
// cells with a single candidate and digits with a single place in a row, column or box, then
// branches on a cell with the fewest candidates. The documented search uses it to skip subtrees
// without a solution and to count solutions it need not visit one by one.
#pragma once

#include "Cells.h"

namespace karvelo::engine {

class SolutionCounter {
public:
    // Counts the completions of `start` (whose candidate masks must be exact), stopping at
    // `limit`. Returns the number found; First() then holds the first one found, if any.
    int Count(const Board& start, int limit);

    const std::uint8_t* First() const { return m_first; }

private:
    void Search(Board& b);

    int m_limit = 0;
    int m_found = 0;
    std::uint8_t m_first[81] = {};
};

} // namespace karvelo::engine
