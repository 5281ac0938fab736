/*
 * Counts the solutions of a grid depth first, replacing subtrees by counts already known wherever
 * the limit does not fall inside them. Level first asks the memo for the position, then may start
 * a narrowing that settles it outright, and otherwise hands each digit of the branching cell to
 * Trial, which calls Level again on what is still open. The running total and the tally of
 * fruitless trials are shared by all depths: the first tells when to stop, the second when
 * narrowing is used. A finished level stores its count for later visits.
 */
#include "UnshuffledWalk.h"

#include <cstring>

namespace karvelo::engine {

std::uint64_t PositionMemo::Hash(const CellBits (&may)[9]) {
    // Eighteen independent products, added up: the multiplications overlap instead of waiting
    // on each other. Every input bit reaches the top bits, which pick the slot.
    static constexpr std::uint64_t kOdd[18] = {
        0x9E3779B97F4A7C15u, 0xC2B2AE3D27D4EB4Fu, 0x165667B19E3779F9u, 0xD6E8FEB86659FD93u,
        0xFF51AFD7ED558CCDu, 0xC4CEB9FE1A85EC53u, 0x94D049BB133111EBu, 0xBF58476D1CE4E5B9u,
        0x2545F4914F6CDD1Du, 0x9FB21C651E98DF25u, 0xA0761D6478BD642Fu, 0xE7037ED1A0B428DBu,
        0x8EBC6AF09C88C6E3u, 0x589965CC75374CC3u, 0x1D8E4E27C47D124Fu, 0xCBF29CE484222325u,
        0x87C37B91114253D5u, 0x4CF5AD432745937Fu};
    // The sums wrap modulo 2^64, so splitting them over three accumulators does not change the
    // result. Each multiplier is odd, so a change in a single input word always changes the hash.
    std::uint64_t h[3] = {};
    for (int d = 0; d < 9; ++d) {
        h[d % 3] += may[d].v[0] * kOdd[2 * d];
        h[d % 3] += may[d].v[1] * kOdd[2 * d + 1];
    }
    return h[0] + h[1] + h[2];
}

bool PositionMemo::Find(const CellBits (&may)[9], std::uint64_t hash, int& count) const {
    const std::size_t i = Slot(hash);
    // The valid bit is tested first, so the hash of a slot never stored to is not relied on. Slot
    // 130, for example, has bit 2 of word 2.
    if (((m_valid[i / 64] >> (i % 64)) & 1u) == 0 || m_hashes[i] != hash)
        return false;
    // Different positions can share a hash, so only a full comparison proves a hit; `count` is
    // written only then.
    const Entry& e = m_entries[i];
    for (int d = 0; d < 9; ++d)
        if (e.may[d][0] != may[d].v[0] || e.may[d][1] != may[d].v[1])
            return false;
    count = e.count;
    return true;
}

// Overwrites whatever held the slot, which costs a repeated search but never a wrong count.
// `count` must cover the whole subtree.
void PositionMemo::Store(const CellBits (&may)[9], std::uint64_t hash, int count) {
    const std::size_t i = Slot(hash);
    m_valid[i / 64] |= std::uint64_t{1} << (i % 64);
    m_hashes[i] = hash;
    Entry& e = m_entries[i];
    for (int d = 0; d < 9; ++d)
        e.may[d][0] = may[d].v[0], e.may[d][1] = may[d].v[1];
    e.count = count;
}

void UnshuffledWalk::Add(int count) {
    m_solutions += count;
    if (count > 0)
        m_fruitless = 0;
}

void UnshuffledWalk::Tally(const std::uint8_t* grid) {
    Add(1);
    if (m_solutions == 1)
        std::memcpy(m_first, grid, sizeof m_first);
    // Equality is enough: counts added in bulk are refused when the limit falls inside them, so
    // the limit is reached here, one solution at a time.
    if (m_solutions == m_stopAt)
        std::memcpy(m_last, grid, sizeof m_last);
}

void UnshuffledWalk::Tally(const Narrowing& solved) {
    Add(1);
    if (m_solutions == 1)
        SolutionCounter::Digits(solved, m_first);
    if (m_solutions == m_stopAt)
        SolutionCounter::Digits(solved, m_last);
}

// A position counted before: its count, unless the limit falls inside its subtree (then the grid
// that reaches it is wanted). Its first solution, if any, was reached before.
bool UnshuffledWalk::TakeRemembered(const DigitBoards& s, std::uint64_t hash) {
    int count;
    // With 990 solutions counted and a limit of 1000, a remembered 15 is refused and the subtree
    // is walked.
    if (!m_memo.Find(s.may, hash, count) || !StaysBelowLimit(count))
        return false;
    Add(count);
    return true;
}

// Two digits that may go in exactly the same cells are interchangeable here: trying the second
// counts what trying the first did — unless the limit falls inside that count.
bool UnshuffledWalk::TakeInterchangeable(const Position& from, const Branching& branching,
                                         int i, const int counted[9]) {
    const CellBits& mine = from.may[branching.digits[i] - 1];
    for (int j = 0; j < i; ++j)
        if (from.may[branching.digits[j] - 1] == mine) {
            if (!StaysBelowLimit(counted[j]))
                return false;
            Add(counted[j]);
            return true;
        }
    return false;
}

// Returns true when narrowing alone finished the position, with no solution or exactly one; on
// false, `fresh` is open and ready for the trials.
bool UnshuffledWalk::StartNarrowing(const DigitBoards& s, std::uint64_t hash, Narrowing& fresh) {
    std::uint8_t grid[81];
    s.Digits(grid);
    SolutionCounter::Start(grid, fresh);
    switch (SolutionCounter::Narrow(fresh)) {
    case SolutionCounter::Narrowed::Dead:
        m_memo.Store(s.may, hash, 0);
        return true;
    case SolutionCounter::Narrowed::Solved:
        Tally(fresh);
        if (!Stopped())
            m_memo.Store(s.may, hash, 1);
        return true;
    case SolutionCounter::Narrowed::Open:
        break;
    }
    return false;
}

void UnshuffledWalk::Trial(DigitBoards& s, const Position& from, const Branching& branching,
                           int i, const Narrowing* narrowing) {
    const int digit = branching.digits[i];
    Narrowing child;
    if (narrowing != nullptr) {
        if (!SolutionCounter::Allows(*narrowing, branching.cell, digit))
            return;
        // A cell the counter has settled leaves its narrowing as it is.
        if (!SolutionCounter::Settled(*narrowing, branching.cell)) {
            // The siblings still need the parent's narrowing, so the digit is placed in a copy.
            child = *narrowing;
            SolutionCounter::Place(child, branching.cell, digit);
            switch (SolutionCounter::Narrow(child)) {
            case SolutionCounter::Narrowed::Dead:
                return;
            case SolutionCounter::Narrowed::Solved:
                Tally(child);
                return;
            case SolutionCounter::Narrowed::Open:
                narrowing = &child;
                break;
            }
        }
    }
    switch (s.Try(from, branching, i)) {
    case DigitBoards::Fill::Complete:
        Tally(s.cell);
        break;
    case DigitBoards::Fill::EmptyLeft:
        // Soon after a solution the narrowing is dropped; the level below starts its own only once
        // fruitless trials exceed kPatience.
        Level(s, m_fruitless < kFruitful ? nullptr : narrowing);
        break;
    case DigitBoards::Fill::Dead:
        break;
    }
}

void UnshuffledWalk::Level(DigitBoards& s, const Narrowing* narrowing) {
    const std::uint64_t hash = PositionMemo::Hash(s.may);
    if (TakeRemembered(s, hash))
        return;
    Narrowing fresh;
    if (narrowing == nullptr && m_fruitless > kPatience) {
        if (StartNarrowing(s, hash, fresh))
            return;
        narrowing = &fresh;
    }
    const int before = m_solutions;
    const Position from = s.Save();
    const Branching branching(s, false);
    int counted[9]; // solutions each trial counted
    for (int i = 0; i < branching.count; ++i) {
        const int start = m_solutions;
        if (!TakeInterchangeable(from, branching, i, counted))
            Trial(s, from, branching, i, narrowing);
        counted[i] = m_solutions - start;
        if (counted[i] == 0)
            ++m_fruitless;
        // Leaves before the store below, because a count cut off by the limit is only partial.
        if (Stopped())
            return;
    }
    // The key is `from`, since the trials have changed `s`. A total going from 5 to 12 stores 7.
    m_memo.Store(from.may, hash, m_solutions - before);
}

} // namespace karvelo::engine
