// Fuzz target for the human-style solver: any grid of digits and any candidates, not only those a
// puzzle gives. Whatever the bytes, the solver must not crash or hang, each step must change the
// grid (a placement in an empty cell, eliminations of candidates the grid holds), and every step
// must read as text in both languages.
#include "Explain.h"
#include "Solver.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

void Require(bool condition) {
    if (!condition)
        std::abort();
}

} // namespace

// Bytes 0..80: a cell's digit (byte % 10) when the byte is 200 or more, else an empty cell.
// Bytes 81..242, two a cell: an empty cell's candidates (all nine when the input ends early).
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace karvelo::logic;
    auto byte = [&](std::size_t i, int missing) { return i < size ? data[i] : missing; };
    Grid grid;
    for (int k = 0; k < 81; ++k) {
        const int b = byte(static_cast<std::size_t>(k), 0);
        grid.value[k] = static_cast<std::uint8_t>(b >= 200 ? b % 10 : 0);
        if (grid.value[k] == 0) {
            const std::size_t at = 81 + 2 * static_cast<std::size_t>(k);
            grid.candidates[k] =
                static_cast<Mask>((byte(at, 0xFF) | byte(at + 1, 0x01) << 8) & kAllDigits);
        }
    }
    Step step;
    for (int n = 0; n < 40 && !IsSolved(grid) && FindNextStep(grid, step); ++n) {
        Require(!step.placements.Empty() || !step.eliminations.Empty());
        for (const Candidate& p : step.placements)
            Require(p.cell < 81 && grid.value[p.cell] == 0 && p.digit >= 1 && p.digit <= 9);
        for (const Candidate& e : step.eliminations)
            Require(e.cell < 81 && (grid.candidates[e.cell] & DigitBit(e.digit)) != 0);
        Require(step.rating >= 10 && step.rating <= 200);
        Require(!ExplainStep(step, Language::English).empty());
        Require(!ExplainStep(step, Language::Chinese).empty());
        ApplyStep(grid, step);
    }
    return 0;
}
