// The documented search on digit boards, node for node: every trial of every level, the random
// draws included. It serves the searches whose draws follow the shape of the tree (shuffled),
// and the grids that the shortcuts of UnshuffledWalk.h do not take (a repeated digit, no empty
// cell). README.md says why it visits the documented search's nodes.
#pragma once

#include "DigitBoards.h"

#include <cstdint>

namespace karvelo::engine {

class DigitSearch {
public:
    // Stops once `stopAt` (at least 1) solutions were reached.
    DigitSearch(bool shuffle, int stopAt) : m_shuffle(shuffle), m_stopAt(stopAt) {}

    // One level of the search on `s`: at the limit `s` holds the complete grid that reached it;
    // below the limit it is left as the last trial left it.
    void Level(DigitBoards& s);

    int Solutions() const { return m_solutions; }
    bool Stopped() const { return m_solutions >= m_stopAt; }
    const std::uint8_t* First() const { return m_first; }

private:
    void Tally(const std::uint8_t* grid);

    bool m_shuffle;
    int m_stopAt;
    int m_solutions = 0;
    std::uint8_t m_first[81] = {};
};

} // namespace karvelo::engine
