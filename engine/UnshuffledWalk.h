// The documented search when nothing random is at stake (no shuffle): only its count, its first
// solution and the grid that reaches the limit matter, so it may skip or shorten subtrees whose
// share of those it knows otherwise. README.md states each shortcut and why it is exact:
//
//   remembered positions   a position walked in full before counts what it counted then
//                          (PositionMemo, TakeRemembered);
//   interchangeable digits a trial whose digit may go in exactly the cells of an earlier trial's
//                          digit counts what that one did (TakeInterchangeable);
//   narrowing              once the walk goes a while without a solution, each trial is narrowed
//                          by the counter's steps (SolutionCounter.h): a dead one is skipped, a
//                          solved one is its single solution (Narrowed).
//
// It is the walk all the same: the branching cells, the trial order and the solutions reached,
// in order, are the documented search's.
#pragma once

#include "DigitBoards.h"
#include "SolutionCounter.h"

#include <cstddef>
#include <cstdint>

namespace karvelo::engine {

// Solution counts of positions whose subtree the walk went through in full, keyed by the digit
// boards: the same position (the same candidates in the same empty cells) can be reached along
// different paths — on a puzzle with many solutions, again and again. Kept on the caller's stack:
// nothing is allocated.
class PositionMemo {
public:
    bool Find(const CellBits (&may)[9], std::uint64_t hash, int& count) const;
    void Store(const CellBits (&may)[9], std::uint64_t hash, int count);
    static std::uint64_t Hash(const CellBits (&may)[9]);

private:
    static constexpr int kSlotBits = 10;
    static constexpr int kSize = 1 << kSlotBits;
    static std::size_t Slot(std::uint64_t hash) {
        return static_cast<std::size_t>(hash >> (64 - kSlotBits));
    }
    struct Entry { // plain words, so that the table costs nothing to set up
        std::uint64_t may[9][2];
        int count;
    };
    Entry m_entries[kSize];        // each read only once marked valid
    std::uint64_t m_hashes[kSize]; // checked first: a miss then touches nothing else
    std::uint64_t m_valid[kSize / 64] = {};
};


class UnshuffledWalk {
public:
    // Stops once `stopAt` (at least 1) solutions were reached.
    UnshuffledWalk(int stopAt, PositionMemo& memo) : m_stopAt(stopAt), m_memo(memo) {}

    // Walks the tree below `s`, a position with an empty cell and no repeated digit.
    void Walk(DigitBoards& s) { Level(s, nullptr); }

    int Solutions() const { return m_solutions; }
    bool Stopped() const { return m_solutions >= m_stopAt; }
    const std::uint8_t* First() const { return m_first; }
    // The solution that reached the limit, once Stopped().
    const std::uint8_t* Last() const { return m_last; }

private:
    using Narrowing = SolutionCounter::State;

    // Narrowing starts after more than kPatience trials in a row without a solution, and a level
    // reached within kFruitful trials of one walks plainly again.
    static constexpr long kPatience = 64;
    static constexpr long kFruitful = 4;

    // `narrowing`, when given, is the counter's narrowing of `s`.
    void Level(DigitBoards& s, const Narrowing* narrowing);
    void Trial(DigitBoards& s, const Position& from, const Branching& branching, int i,
               const Narrowing* narrowing);
    bool TakeRemembered(const DigitBoards& s, std::uint64_t hash);
    bool TakeInterchangeable(const Position& from, const Branching& branching, int i,
                             const int counted[9]);
    // Narrows a position that the plain walk reached; true when that settles its whole subtree.
    bool StartNarrowing(const DigitBoards& s, std::uint64_t hash, Narrowing& fresh);
    void Add(int count);
    void Tally(const std::uint8_t* grid);
    void Tally(const Narrowing& solved);
    // Whether `more` solutions on top of those found stay below the limit. Written without the
    // sum, which would overflow for limits near the top of int: m_solutions never exceeds
    // m_stopAt.
    bool StaysBelowLimit(int more) const { return more < m_stopAt - m_solutions; }

    int m_stopAt;
    PositionMemo& m_memo;
    long m_fruitless = 0; // trials in a row without a solution
    int m_solutions = 0;
    std::uint8_t m_first[81] = {};
    std::uint8_t m_last[81] = {};
};

} // namespace karvelo::engine
