// A fast solution counter. It answers "how many completions does this board have, up to a
// limit?" without regard to the order in which they are found. It keeps, beside each cell's
// candidates, the places left for each digit in each row, column and box, so that forced cells
// (one candidate) and hidden singles (a digit with one place in a unit) are found as they appear
// rather than by scanning; it branches on a cell with the fewest candidates. The documented search
// uses it to skip subtrees without a solution and to count solutions it need not visit one by one.
#pragma once

#include "Cells.h"

namespace karvelo::engine {

class SolutionCounter {
public:
    // Counts the completions of `start` (whose candidate masks must be exact and whose filled
    // cells must not repeat a digit in a unit), stopping at `limit`. Returns the number found;
    // First() then holds the first one found, if any.
    int Count(const Board& start, int limit);

    const std::uint8_t* First() const { return m_first; }

    // The search state: per cell its digit and candidates, per unit and digit the places left
    // (bit i: the unit's i-th cell; 0 once the digit is placed in the unit).
    struct State {
        Mask cand[81];
        Mask where[27][9];
        std::uint8_t cell[81];
        int empty;
    };

private:
    bool Assign(State& s, int k, int digit);
    bool Unplace(State& s, int u, int i, int digit);
    bool Drain(State& s);
    void Search(State& s);
    void Push(int k, int digit) {
        m_pending[m_pendingSize++] = static_cast<std::uint16_t>(k << 4 | digit);
    }

    int m_limit = 0;
    int m_found = 0;
    std::uint8_t m_first[81] = {};
    // Placements waiting to be made. Each candidate removal queues at most four (the cell and
    // its three units); a path removes each (cell, digit) pair at most once.
    std::uint16_t m_pending[81 * 9 * 4 + 81 + 27 * 9];
    int m_pendingSize = 0;
};

} // namespace karvelo::engine
