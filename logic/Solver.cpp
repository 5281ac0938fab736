// The solver's loop: the techniques in the rater's order, applying a step, and rating a puzzle.
#include "Solver.h"

#include "Chains.h"
#include "Finders.h"

namespace karvelo::logic {

Context::Context(const Grid& g) : grid(g) {
    for (int u = 0; u < kUnitCount; ++u)
        for (int i = 0; i < 9; ++i) {
            const int k = kUnitCells[u][i];
            if (g.value[k] != 0) {
                if (u < 9 && g.value[k] <= 9)
                    ++placed[g.value[k]];
                continue;
            }
            ++empty[u];
            for (unsigned m = g.candidates[k]; m; m &= m - 1)
                where[u][std::countr_zero(m)] |= static_cast<Mask>(1u << i);
        }
}

CellSet Context::CellsWith(int digit) const {
    CellSet s;
    for (int k = 0; k < 81; ++k)
        if (grid.candidates[k] & DigitBit(digit))
            s.Add(k);
    return s;
}

void Eliminations::WriteTo(Step& step) const {
    for (int k = 0; k < 81; ++k)
        for (unsigned m = digits[k]; m; m &= m - 1)
            if (!step.eliminations.Push({static_cast<std::uint8_t>(k),
                                         static_cast<std::uint8_t>(std::countr_zero(m) + 1)}))
                return;
}

void BeginStep(Step& step, Technique technique, int rating) {
    step = Step{};
    step.technique = technique;
    step.rating = rating;
}

void AddUnit(Step& step, int unit) {
    if (step.unitCount < static_cast<int>(step.units.size()))
        step.units[step.unitCount++] = static_cast<std::uint8_t>(unit);
}

void Place(Step& step, int cell, int digit) {
    step.placements.Push({static_cast<std::uint8_t>(cell), static_cast<std::uint8_t>(digit)});
}

Grid MakeGrid(const int cells[81]) {
    Grid g;
    for (int k = 0; k < 81; ++k)
        g.value[k] = static_cast<std::uint8_t>(cells[k] >= 1 && cells[k] <= 9 ? cells[k] : 0);
    for (int k = 0; k < 81; ++k) {
        if (g.value[k] != 0)
            continue;
        Mask m = kAllDigits;
        for (const int j : kPeers[k])
            if (g.value[j] != 0)
                m = static_cast<Mask>(m & ~DigitBit(g.value[j]));
        g.candidates[k] = m;
    }
    return g;
}

bool IsSolved(const Grid& grid) {
    for (const std::uint8_t v : grid.value)
        if (v == 0)
            return false;
    return true;
}

bool FindNextStep(const Grid& grid, Step& step) {
    const Context c(grid);
    // The order is the rater's: not strictly by rating (a direct intersection, 1.7, comes before a
    // naked single, 2.3), and within a technique its own search order decides.
    if (FindHiddenSingle(c, step) || FindDirectIntersection(c, step) ||
        FindDirectHiddenSet(c, 2, step) || FindNakedSingle(c, step) ||
        FindDirectHiddenSet(c, 3, step))
        return true;
    if (FindIntersection(c, step) || FindNakedSet(c, 2, step) || FindFish(c, 2, step) ||
        FindHiddenSet(c, 2, step) || FindNakedSet(c, 3, step) || FindFish(c, 3, step) ||
        FindHiddenSet(c, 3, step) || FindStrongLinks(c, 2, step) || FindXYWing(c, false, step) ||
        FindXYWing(c, true, step) || FindUniqueLoop(c, step) || FindNakedSet(c, 4, step) ||
        FindFish(c, 4, step) || FindHiddenSet(c, 4, step) || FindStrongLinks(c, 3, step) ||
        FindWXYZWing(c, step) || FindBug(c, step) || FindStrongLinks(c, 4, step))
        return true;
    for (const ChainLevel level : {ChainLevel::Cycles, ChainLevel::Nishio, ChainLevel::Multiple,
                                   ChainLevel::Dynamic, ChainLevel::DynamicPlus,
                                   ChainLevel::Nested})
        if (FindChainStep(grid, level, step))
            return true;
    return false;
}

void ApplyStep(Grid& grid, const Step& step) {
    for (const Candidate& e : step.eliminations)
        if (e.cell < 81 && e.digit >= 1 && e.digit <= 9)
            grid.candidates[e.cell] = static_cast<Mask>(grid.candidates[e.cell] & ~DigitBit(e.digit));
    for (const Candidate& p : step.placements) {
        if (p.cell >= 81 || p.digit < 1 || p.digit > 9)
            continue;
        grid.value[p.cell] = p.digit;
        grid.candidates[p.cell] = 0;
        for (const int j : kPeers[p.cell])
            grid.candidates[j] = static_cast<Mask>(grid.candidates[j] & ~DigitBit(p.digit));
    }
}

Rating RateGrid(const Grid& start) {
    Rating r;
    Grid grid = start;
    bool placedYet = false;
    // Every step removes at least one candidate or fills a cell, so 81 * 10 steps bound the loop
    // on any grid.
    for (int guard = 0; guard < 81 * 10 && !IsSolved(grid); ++guard) {
        Step step;
        if (!FindNextStep(grid, step)) {
            r.rating = 200;
            return r;
        }
        ++r.steps;
        if (step.rating > r.rating) {
            r.rating = step.rating;
            r.hardest = step.technique;
        }
        ApplyStep(grid, step);
        if (!placedYet) {
            if (r.diamond == 0)
                r.diamond = r.rating;
            if (!step.placements.Empty()) {
                r.pearl = r.rating;
                placedYet = true;
            }
        }
    }
    r.solved = IsSolved(grid);
    if (!r.solved)
        r.rating = 200;
    return r;
}

Rating RatePuzzle(const int cells[81]) {
    return RateGrid(MakeGrid(cells));
}

} // namespace karvelo::logic
