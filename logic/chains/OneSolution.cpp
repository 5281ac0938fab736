// Whether a grid of candidates is a puzzle: no candidate beside a placed digit that rules it out,
// and exactly one way to give every empty cell one of its candidates so that each unit holds each
// digit once, placed digits included. The engine's counter answers from the placed digits alone
// when they leave at most one solution (the candidates can only narrow that down: the one solution
// stands if it keeps to them); past that, a depth-first count to two over candidate masks,
// branching on the cell with the fewest candidates after naked singles, gives up (no) past a
// budget of branches, which no puzzle comes near.
#include "OneSolution.h"

#include "ChainCore.h"
#include "SolutionCounter.h"

#include <algorithm>

namespace karvelo::logic::chains {

namespace {

constexpr long kBudget = 200000;

struct Counter {
    int found = 0;
    long nodes = 0;

    // cand: the open cells' candidates (0 for a placed cell), open: the cells still to fill.
    void Count(std::array<Mask, 81> cand, CellSet open) {
        if (found >= 2 || ++nodes > kBudget)
            return;
        // Naked singles until none is left; a cell without candidates ends this branch.
        for (bool changed = true; changed;) {
            changed = false;
            int single = -1;
            ForEachCell(open, [&](int k) {
                if (single < 0 && Count9(cand[k]) <= 1)
                    single = k;
            });
            if (single < 0)
                break;
            if (cand[single] == 0)
                return;
            Place(cand, open, single, cand[single]);
            changed = true;
        }
        if (open.Empty()) {
            ++found;
            return;
        }
        int best = -1, fewest = 10;
        ForEachCell(open, [&](int k) {
            const int n = Count9(cand[k]);
            if (n < fewest) {
                fewest = n;
                best = k;
            }
        });
        for (Mask m = cand[best]; m && found < 2 && nodes <= kBudget; m = static_cast<Mask>(m & (m - 1))) {
            std::array<Mask, 81> next = cand;
            CellSet nextOpen = open;
            Place(next, nextOpen, best, static_cast<Mask>(m & -m));
            Count(next, nextOpen);
        }
    }

    static void Place(std::array<Mask, 81>& cand, CellSet& open, int k, Mask digit) {
        if (k < 64)
            open.lo &= ~(std::uint64_t{1} << k);
        else
            open.hi &= ~(std::uint32_t{1} << (k - 64));
        cand[k] = 0;
        ForEachCell(kPeerCells[k], [&](int p) { cand[p] = static_cast<Mask>(cand[p] & ~digit); });
    }
};

thread_local Grid tLastGrid;
thread_local bool tLastAnswer = false, tHaveLast = false;

// The last digits that completed in exactly one way, and that way.
thread_local std::array<std::uint8_t, 81> tUniqueDigits{}, tUniqueSolution{};
thread_local bool tHaveUnique = false;

} // namespace

int CountDigitSolutions(const std::uint8_t digits[81], std::uint8_t solution[81]) {
    bool known = tHaveUnique;
    for (int k = 0; k < 81 && known; ++k)
        known = (tUniqueDigits[k] == 0 || digits[k] == tUniqueDigits[k]) &&
                (digits[k] == 0 || digits[k] == tUniqueSolution[k]);
    if (!known) {
        engine::SolutionCounter counter;
        const int found = counter.Count(digits, 2);
        if (found != 1)
            return found;
        tHaveUnique = true;
        std::copy_n(digits, 81, tUniqueDigits.begin());
        std::copy_n(counter.First(), 81, tUniqueSolution.begin());
    }
    std::copy_n(tUniqueSolution.begin(), 81, solution);
    return 1;
}

bool HasOneSolution(const Grid& grid) {
    if (tHaveLast && grid.value == tLastGrid.value && grid.candidates == tLastGrid.candidates)
        return tLastAnswer;
    std::array<Mask, 81> cand{};
    CellSet open;
    bool broken = false;
    for (int k = 0; k < 81; ++k) {
        if (grid.value[k] != 0) {
            // A digit twice in a unit leaves no solution.
            for (int p = 0; p < 81; ++p)
                broken |= kPeerCells[k].Has(p) && grid.value[p] == grid.value[k];
            continue;
        }
        open.Add(k);
        cand[k] = static_cast<Mask>(grid.candidates[k] & kAllDigits);
    }
    // A candidate that a placed peer rules out makes no grid the solver reaches from a puzzle.
    for (int k = 0; k < 81; ++k)
        if (grid.value[k] >= 1 && grid.value[k] <= 9)
            ForEachCell(kPeerCells[k], [&](int p) { broken |= (cand[p] & DigitBit(grid.value[k])) != 0; });
    tLastGrid = grid;
    tHaveLast = true;
    tLastAnswer = false;
    if (broken)
        return false;
    std::uint8_t digits[81];
    bool plain = true; // every cell empty or holding a digit 1..9
    for (int k = 0; k < 81; ++k) {
        digits[k] = grid.value[k];
        plain &= grid.value[k] <= 9;
    }
    std::uint8_t solution[81];
    const int found = plain ? CountDigitSolutions(digits, solution) : 2;
    if (found <= 1) {
        bool keeps = found == 1;
        for (int k = 0; k < 81 && keeps; ++k)
            keeps = open.Has(k) ? (cand[k] & DigitBit(solution[k])) != 0 : true;
        tLastAnswer = keeps;
        return tLastAnswer;
    }
    Counter counter;
    counter.Count(cand, open);
    tLastAnswer = counter.found == 1 && counter.nodes <= kBudget;
    return tLastAnswer;
}

} // namespace karvelo::logic::chains
