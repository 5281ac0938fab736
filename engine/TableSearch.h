// The documented search, step by step on the exclusion table: branch on the first empty cell with
// the largest entry, try its candidates in ascending (or drawn) order, fill the cells whose entry
// is 8 after each placement. The digit-board search (DigitSearch.h) visits the same tree much
// faster but relies on an exact table; this one serves the grids whose table is not exact, those
// that already have an empty cell without a candidate, and the calls that have nothing left to
// count.
#pragma once

#include "Candidates.h"

#include <cstdint>

namespace karvelo::engine {

class TableSearch {
public:
    // The search state: the cells with their candidates, and the exclusion table beside them.
    struct State {
        Board board;
        std::int8_t entry[81];
    };

    // Stops once `stopAt` solutions were reached.
    TableSearch(bool shuffle, int stopAt) : m_shuffle(shuffle), m_stopAt(stopAt) {}

    // One level of the search on `s`. `fresh` marks the first level, whose table may hold cells
    // with one candidate; deeper levels start where forced filling left no such cell. At the limit
    // `s` holds the grid that reached it; below the limit it is as it came.
    void Level(State& s, bool fresh);

    int Solutions() const { return m_found; }
    bool Stopped() const { return m_found >= m_stopAt; }
    const std::uint8_t* First() const { return m_first; }

private:
    void Tally(const Board& b);

    bool m_shuffle;
    int m_stopAt;
    int m_found = 0;
    std::uint8_t m_first[81] = {};
};

} // namespace karvelo::engine
