#include "TableSearch.h"

#include <bit>
#include <cstdio>
#include <cstring>

namespace karvelo::engine {

namespace {

using State = TableSearch::State;

// Cells whose entry reached 8 (one candidate) and wait to be filled, as a bit set.
struct SingleQueue {
    std::uint64_t bits[2] = {};
    void Push(int k) { bits[k >> 6] |= std::uint64_t{1} << (k & 63); }
    bool Empty() const { return (bits[0] | bits[1]) == 0; }
    int Pop() {
        int half = bits[0] != 0 ? 0 : 1;
        int k = std::countr_zero(bits[half]);
        bits[half] &= bits[half] - 1;
        return half * 64 + k;
    }
};

enum class Fill { Dead, Complete, EmptyLeft };

void QueueSingles(const State& s, SingleQueue& singles) {
    for (int k = 0; k < 81; ++k)
        if (s.board.cell[k] == 0 && s.entry[k] == 8)
            singles.Push(k);
}

// Writes `digit` into cell k (0 leaves it empty), sets its entry to 9 and recomputes the entry of
// every empty peer; peers left with one candidate are queued. False if a peer has none.
bool Place(State& s, int k, int digit, SingleQueue& singles) {
    Board& b = s.board;
    const Mask bit = digit != 0 ? Bit(digit) : Mask{0};
    if (digit != 0) {
        b.cell[k] = static_cast<std::uint8_t>(digit);
        b.cand[k] = 0;
        --b.empty;
    }
    s.entry[k] = 9;
    for (std::uint8_t p : kGeometry.peers[k]) {
        if (b.cell[p] != 0)
            continue;
        b.cand[p] = static_cast<Mask>(b.cand[p] & ~bit);
        int left = CountDigits(b.cand[p]);
        if (left == 0)
            return false;
        s.entry[p] = static_cast<std::int8_t>(9 - left);
        if (left == 1)
            singles.Push(p);
    }
    return true;
}

// Fills every queued cell whose entry is 8, and the ones that this makes forced, until none is
// left. The outcome does not depend on the order in which forced cells are filled.
Fill FillSingles(State& s, SingleQueue& singles) {
    while (!singles.Empty()) {
        int k = singles.Pop();
        if (s.board.cell[k] != 0 || s.entry[k] != 8)
            continue;
        Mask m = s.board.cand[k];
        int digit = 0;
        if (CountDigits(m) == 1)
            digit = LowestDigit(m);
        else
            std::printf("直接求解子程序，候选数列出错！");
        if (!Place(s, k, digit, singles))
            return Fill::Dead;
    }
    return s.board.empty == 0 ? Fill::Complete : Fill::EmptyLeft;
}

} // namespace

void TableSearch::Level(State& s, bool fresh) {
    const State saved = s;

    // The largest entry other than 9; the first one wins a tie. Nothing exceeds 8, and below the
    // first level nothing exceeds 7, so the scan can stop at that value.
    const int ceiling = fresh ? 8 : 7;
    int best = -1, branch = -1;
    for (int k = 0; k < 81; ++k) {
        int e = s.entry[k];
        if (e > best && e != 9) {
            best = e;
            branch = k;
            if (e == ceiling)
                break;
        }
    }
    if (branch < 0) { // nothing left to branch on: the grid is a solution by itself
        Tally(s.board);
        return;
    }

    int list[9];
    const int n = TrialOrder(s.board.cand[branch], m_shuffle, list);

    for (int i = 0; i < n; ++i) {
        SingleQueue singles;
        if (fresh)
            QueueSingles(s, singles);
        if (Place(s, branch, list[i], singles)) {
            switch (FillSingles(s, singles)) {
            case Fill::Complete:
                Tally(s.board);
                break;
            case Fill::EmptyLeft:
                if (Stopped())
                    return;
                Level(s, false);
                break;
            case Fill::Dead:
                break;
            }
        }
        if (Stopped())
            return;
        s = saved;
    }
}

void TableSearch::Tally(const Board& b) {
    if (++m_found == 1)
        std::memcpy(m_first, b.cell, sizeof m_first);
}

} // namespace karvelo::engine
