#include "TableSearch.h"

#include <cstdio>
#include <cstring>

namespace karvelo::engine {

namespace {

using State = TableSearch::State;

enum class Fill { Dead, Complete, EmptyLeft };

// Writes `digit` into cell k (0 leaves it empty), sets its entry to 9 and recomputes the entry of
// every empty peer, in the order the exclusion table visits them. False at the first peer left
// without a candidate: it and the peers after it keep their entries.
bool Place(State& s, int k, int digit) {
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
        const int left = CountDigits(b.cand[p]);
        if (left == 0)
            return false;
        s.entry[p] = static_cast<std::int8_t>(9 - left);
    }
    return true;
}

// Direct filling exactly as the walk does it: passes over the grid in reading order, each giving
// the empty cells whose entry is 8 their one candidate, until a pass meets only such cells
// (complete) or fills none (empty cells left). The order shows when a fill runs into a cell
// without a candidate: filling stops there, and a call with nothing left to count returns the
// grid as it stands then. A cell whose entry is 8 without a single candidate (the table was not
// exact) gets the console diagnostic, stays empty and takes the entry 9.
Fill FillDirectly(State& s) {
    for (;;) {
        bool complete = true, progress = false;
        for (int k = 0; k < 81; ++k) {
            if (s.board.cell[k] != 0)
                continue;
            if (s.entry[k] != 8) {
                complete = false;
                continue;
            }
            const Mask m = s.board.cand[k];
            int digit = 0;
            if (CountDigits(m) == 1)
                digit = LowestDigit(m);
            else
                std::printf("直接求解子程序，候选数列出错！");
            if (!Place(s, k, digit))
                return Fill::Dead;
            progress = true;
        }
        if (complete)
            return Fill::Complete;
        if (!progress)
            return Fill::EmptyLeft;
    }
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
        if (Place(s, branch, list[i])) {
            switch (FillDirectly(s)) {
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
