// The solver's loop: the techniques in the rater's order, applying a step, and rating a puzzle.
#include "Solver.h"

#include "Chains.h"
#include "Finders.h"
#include "chains/OneSolution.h"

#include <atomic>
#include <cstring>

namespace karvelo::logic {

namespace {

// The last context built on this thread: the next grid mostly differs from its grid in a few
// cells (one rating step), so only those are counted again, and what they change stamped.
struct LastContext {
    bool known = false;
    Grid grid;
    std::array<std::array<Mask, 9>, kUnitCount> where{};
    std::array<std::uint8_t, kUnitCount> empty{};
    std::array<std::uint8_t, 10> placed{};
    std::array<std::array<Mask, 5>, kUnitCount> withPlaces{};
    ChangeStamps stamps;

    LastContext() {
        static std::atomic<std::uint64_t> owners{0};
        stamps.owner = ++owners;
        // No places yet.
        for (auto& by : withPlaces)
            by[0] = kAllDigits;
    }
    // The place of unit u's cell `at` for digit d (0-8) comes or goes.
    void Toggle(int u, int d, int at) {
        Mask& w = where[u][d];
        const int before = DigitCount(w);
        w = static_cast<Mask>(w ^ 1u << at);
        const int after = DigitCount(w);
        auto& by = withPlaces[u];
        const Mask bit = static_cast<Mask>(1u << d);
        if (before <= 4)
            by[before] = static_cast<Mask>(by[before] & ~bit);
        if (after <= 4)
            by[after] = static_cast<Mask>(by[after] | bit);
    }
    // What cell k of g adds to the counts (sign +1) or takes back (-1).
    void Count(const Grid& g, int k, int sign) {
        if (g.value[k] != 0) {
            if (g.value[k] <= 9)
                placed[g.value[k]] = static_cast<std::uint8_t>(placed[g.value[k]] + sign);
            return;
        }
        const auto& units = kCellUnits[k];
        const auto& at = kCellIndexInUnit[k];
        for (int kind = 0; kind < 3; ++kind)
            empty[units[kind]] = static_cast<std::uint8_t>(empty[units[kind]] + sign);
        for (unsigned m = g.candidates[k]; m; m &= m - 1)
            for (int kind = 0; kind < 3; ++kind)
                Toggle(units[kind], std::countr_zero(m), at[kind]);
    }
    // Cell k changes from the remembered grid's to g's.
    void Change(const Grid& g, int k) {
        const std::uint64_t now = stamps.generation;
        const auto& units = kCellUnits[k];
        const bool open = grid.value[k] == 0 && g.value[k] == 0;
        if (!open) {
            Count(grid, k, -1);
            Count(g, k, 1);
        }
        for (const int u : units)
            stamps.unit[u] = now;
        const int band = k / 27, stack = 3 + k % 9 / 3;
        const auto& at = kCellIndexInUnit[k];
        for (unsigned m = grid.candidates[k] ^ g.candidates[k]; m; m &= m - 1) {
            const int d = std::countr_zero(m);
            if (open) // an open cell that only lost or gained candidates
                for (int kind = 0; kind < 3; ++kind)
                    Toggle(units[kind], d, at[kind]);
            stamps.digit[d + 1] = now;
            stamps.group[d + 1][band] = now;
            stamps.group[d + 1][stack] = now;
        }
        if (grid.value[k] != g.value[k]) {
            for (const int v : {grid.value[k], g.value[k]})
                if (v >= 1 && v <= 9)
                    stamps.digit[v] = now;
        }
        grid.value[k] = g.value[k];
        grid.candidates[k] = g.candidates[k];
    }
};

thread_local LastContext t_last;

} // namespace

Context::Context(const Grid& g) : grid(g), stamps(t_last.stamps) {
    LastContext& last = t_last;
    generation = ++last.stamps.generation;
    if (!last.known) {
        for (int k = 0; k < 81; ++k)
            last.Count(g, k, 1);
        last.known = true;
        last.grid = g;
        // Everything is new.
        const std::uint64_t now = generation;
        last.stamps.unit.fill(now);
        last.stamps.digit.fill(now);
        for (auto& groups : last.stamps.group)
            groups.fill(now);
    } else {
        // A word at a time (most cells are the same): first the cells whose value changed, then
        // those whose candidates did; a cell changed once is the same as g's after.
        const auto word = [](const void* p) {
            std::uint64_t w;
            std::memcpy(&w, p, sizeof w);
            return w;
        };
        for (int k0 = 0; k0 < 80; k0 += 8)
            for (std::uint64_t x = word(&g.value[k0]) ^ word(&last.grid.value[k0]); x;) {
                const int k = k0 + std::countr_zero(x) / 8;
                x &= ~(std::uint64_t{0xff} << (k - k0) * 8);
                last.Change(g, k);
            }
        for (int k0 = 0; k0 < 80; k0 += 4)
            for (std::uint64_t x = word(&g.candidates[k0]) ^ word(&last.grid.candidates[k0]); x;) {
                const int k = k0 + std::countr_zero(x) / 16;
                x &= ~(std::uint64_t{0xffff} << (k - k0) * 16);
                last.Change(g, k);
            }
        if (g.value[80] != last.grid.value[80] || g.candidates[80] != last.grid.candidates[80])
            last.Change(g, 80);
    }
    where = last.where;
    empty = last.empty;
    placed = last.placed;
    withPlaces = last.withPlaces;
}

CellSet Context::CellsWith(int digit) const {
    CellSet s;
    for (int r = 0; r < 9; ++r)
        s = s | CellsAt(kRowUnits + r, Where(kRowUnits + r, digit));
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

namespace {

// False when the grid is not one the solver's own steps could lead to: an empty cell without
// candidates or with the digit of a peer as a candidate, a digit twice in a unit, or a digit with
// no place left in a unit that lacks it.
bool Consistent(const Context& c) {
    for (int k = 0; k < 81; ++k) {
        if (c.grid.value[k] != 0)
            continue;
        if (c.grid.candidates[k] == 0)
            return false;
        for (const int j : kPeers[k])
            if (c.grid.value[j] >= 1 && c.grid.value[j] <= 9 &&
                (c.grid.candidates[k] & DigitBit(c.grid.value[j])))
                return false;
    }
    for (int u = 0; u < kUnitCount; ++u) {
        Mask placed = 0;
        for (const int k : kUnitCells[u]) {
            const int v = c.grid.value[k];
            if (v < 1 || v > 9)
                continue;
            if (placed & DigitBit(v))
                return false;
            placed = static_cast<Mask>(placed | DigitBit(v));
        }
        for (int d = 1; d <= 9; ++d)
            if (!(placed & DigitBit(d)) && c.Where(u, d) == 0)
                return false;
    }
    return true;
}

// Whether the grid's digits leave exactly one solution, as they do on the way through a proper
// puzzle. On a grid of many solutions the chains find nothing, only after a search that grows
// without bound with the open cells; on one without, they prove nothing.
bool OneSolution(const Grid& grid) {
    std::uint8_t digits[81];
    for (int k = 0; k < 81; ++k)
        digits[k] = grid.value[k] <= 9 ? grid.value[k] : 0;
    std::uint8_t solution[81];
    return chains::CountDigitSolutions(digits, solution) == 1;
}

} // namespace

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
        FindAlsWing(c, 3, step) || FindBug(c, step) || FindStrongLinks(c, 4, step) ||
        FindAlsWing(c, 4, step) || FindAlignedExclusion(c, 2, step) || FindAlsWing(c, 5, step))
        return true;
    // The chains, with the six-cell wing and aligned triplet exclusion after the first family as
    // the rater has them; only on a grid that can still have a solution, since assumptions on a
    // broken one, or one of many solutions, they can be followed without end and prove nothing.
    if (!Consistent(c) || !OneSolution(grid))
        return false;
    if (FindChainStep(grid, ChainLevel::Cycles, step) || FindAlsWing(c, 6, step) ||
        FindAlignedExclusion(c, 3, step))
        return true;
    for (const ChainLevel level : {ChainLevel::Nishio, ChainLevel::Multiple, ChainLevel::Dynamic,
                                   ChainLevel::DynamicPlus, ChainLevel::Nested})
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
