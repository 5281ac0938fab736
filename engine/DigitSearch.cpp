/*
 * Depth-first search by trial that counts the complete grids it reaches, keeps a copy of the first
 * and unwinds once the limit is met.
 */
#include "DigitSearch.h"

#include <cstring>

namespace karvelo::engine {

void DigitSearch::Tally(const std::uint8_t* grid) {
    if (++m_solutions == 1)
        std::memcpy(m_first, grid, sizeof m_first);
}

void DigitSearch::Level(DigitBoards& s) {
    if (!s.open.Any()) { // nothing left to branch on: the grid is a solution by itself
        Tally(s.cell);
        return;
    }
    // A deeper Level leaves `s` changed, so every Try is handed this one saved position.
    const Position from = s.Save();
    const Branching branching(s, m_shuffle);
    for (int i = 0; i < branching.count; ++i) {
        switch (s.Try(from, branching, i)) {
        case DigitBoards::Fill::Complete:
            Tally(s.cell);
            break;
        case DigitBoards::Fill::EmptyLeft:
            Level(s);
            break;
        case DigitBoards::Fill::Dead:
            break;
        }
        // Returning before the next Try leaves in `s` the grid that met the limit.
        if (Stopped())
            return;
    }
}

} // namespace karvelo::engine
