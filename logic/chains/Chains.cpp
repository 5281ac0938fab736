// The chain families behind FindChainStep, and the step made of the hint each one picks.
#include "Chains.h"

#include "OneSolution.h"
#include "Searches.h"

namespace karvelo::logic {

namespace {

using chains::HintKind;

// Names the technique from the level first; the hint's own shape matters only for Cycles and
// Multiple. The tests for Cycles run in order, so a cycle without y links is an XCycle before its
// x links are looked at.
Technique TechniqueOf(ChainLevel level, const chains::Hint& h) {
    switch (level) {
    case ChainLevel::Cycles:
        if (h.kind == HintKind::Cycle && !h.yLinks)
            return Technique::XCycle;
        if (h.kind == HintKind::Cycle && !h.xLinks)
            return Technique::YCycle;
        if (h.kind == HintKind::Chain && !h.yLinks)
            return Technique::XChain;
        // What is left uses both link types, or is a chain with y links; a cycle mixing x and y
        // links therefore also ends up here.
        return Technique::ForcingChain;
    case ChainLevel::Nishio:
        return Technique::NishioForcingChain;
    case ChainLevel::Multiple:
        return h.kind == HintKind::UnitChains ? Technique::RegionForcingChain
                                              : Technique::CellForcingChain;
    case ChainLevel::Dynamic:
        return Technique::DynamicForcingChain;
    case ChainLevel::DynamicPlus:
        return Technique::DynamicForcingChainPlus;
    case ChainLevel::Nested:
        break;
    }
    return Technique::NestedForcingChain;
}

// Overwrites the whole step, so nothing the caller had in it survives. It is called only once a
// search has set `best.found`.
void MakeStep(ChainLevel level, const chains::BestHint& best, Step& step) {
    const chains::Hint& h = best.best;
    step = Step{};
    step.technique = TechniqueOf(level, h);
    // Adding 0.05 before truncating absorbs the small errors of summed tenths: 6.6 becomes 66.5
    // and is stored as 66.
    step.rating = chains::Tenths(h.key.difficulty);
    // A negative `placeCell` marks a hint that places no digit and only removes candidates.
    if (h.placeCell >= 0)
        step.placements.Push(Candidate{static_cast<std::uint8_t>(h.placeCell),
                                       static_cast<std::uint8_t>(h.placeDigit)});
    // Eliminations in cell, then digit order.
    std::array<Mask, 81> removed{};
    // Candidate 100 is cell 11, digit 2 (100 / 9 = 11, remainder 1). Gathering into masks gives
    // the sorted order without a sort, and a candidate listed twice is pushed once.
    for (int i = 0; i < h.removableCount; ++i) {
        const int c = h.removable[i];
        removed[c / 9] = static_cast<Mask>(removed[c / 9] | DigitBit(c % 9 + 1));
    }
    for (int k = 0; k < 81; ++k)
        for (Mask m = removed[k]; m; m = static_cast<Mask>(m & (m - 1)))
            step.eliminations.Push(Candidate{static_cast<std::uint8_t>(k),
                                             static_cast<std::uint8_t>(LowestDigit(m))});
    for (int i = 0; i < best.pathLength; ++i) {
        step.chain.Push(best.path[i]);
        step.cells.Add(best.path[i].cell);
        step.digits = static_cast<Mask>(step.digits | DigitBit(best.path[i].digit));
    }
    // Only for this kind is `source` used as a unit index; the size test keeps the write inside
    // `units`.
    if (h.kind == HintKind::UnitChains && step.unitCount < static_cast<int>(step.units.size()))
        step.units[step.unitCount++] = static_cast<std::uint8_t>(h.source);
    step.chainLength = h.key.complexity;
}

} // namespace

// Returns false with `step` untouched when there is no chain step; only a found hint reaches
// MakeStep.
bool FindChainStep(const Grid& grid, ChainLevel level, Step& step) {
    // On a grid that is no puzzle (no solution, or several) chains prove nothing the rater would
    // rate, and the nested families could search for minutes: there is no chain step.
    if (!chains::HasOneSolution(grid))
        return false;
    chains::Board board = chains::MakeBoard(grid);
    chains::BestHint best;
    switch (level) {
    case ChainLevel::Cycles:
        chains::SearchCycles(board, best);
        break;
    case ChainLevel::Nishio:
        chains::SearchMultiple({.multiple = false, .dynamic = true, .nishio = true}, board, best);
        break;
    case ChainLevel::Multiple:
        chains::SearchMultiple({.multiple = true}, board, best);
        break;
    case ChainLevel::Dynamic:
        chains::SearchMultipleShared({.multiple = true, .dynamic = true}, board, best);
        break;
    case ChainLevel::DynamicPlus:
        chains::SearchMultipleShared({.multiple = true, .dynamic = true, .level = 1}, board, best);
        break;
    // The rules run from level 2 up to level 4 with a rising nesting limit, all on the same
    // `board` and `best`. Stopping at the first find means a deeper rule never competes with a
    // shallower one, even if its hint would be rated lower.
    case ChainLevel::Nested:
        // Each deeper family only when the one before found nothing.
        for (const chains::ChainRule rule : {
                 chains::ChainRule{.multiple = true, .dynamic = true, .level = 2},
                 chains::ChainRule{.multiple = true, .dynamic = true, .level = 3},
                 chains::ChainRule{.multiple = true, .dynamic = true, .level = 4, .nestingLimit = 0},
                 chains::ChainRule{.multiple = true, .dynamic = true, .level = 4, .nestingLimit = 1},
                 chains::ChainRule{.multiple = true, .dynamic = true, .level = 4, .nestingLimit = 2},
                 chains::ChainRule{.multiple = true, .dynamic = true, .level = 4, .nestingLimit = 3},
             }) {
            chains::SearchMultipleShared(rule, board, best);
            if (best.found)
                break;
        }
        break;
    }
    if (!best.found)
        return false;
    MakeStep(level, best, step);
    return true;
}

} // namespace karvelo::logic
