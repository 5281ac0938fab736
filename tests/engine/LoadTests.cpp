/*
 * Hands Load flat arrays of 81 values and checks both outcomes. An accepted puzzle replaces the
 * cells, clears the solution and resets state and count; a refused one leaves the board as it was.
 * Each case therefore starts from a board whose fields already hold other values, so that a
 * forgotten reset or a stray write shows. Acceptance depends on range and repeats, not on whether
 * the puzzle can be solved.
 */
#include "EngineTesting.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

using karvelo::testing::Grid;
using karvelo::testing::kNoSolutionPuzzle;
using karvelo::testing::kSamplePuzzle;
using karvelo::testing::kSampleSolution;
using karvelo::testing::SameCells;

// Missing trailing cells become empty, so "5" is one given and 80 zeros. The text may have at most
// 81 characters: the subtraction is unsigned and would wrap.
std::array<int, 81> Values(const std::string& text) {
    std::array<int, 81> v{};
    karvelo::testing::ParseCells(text + std::string(81 - text.size(), '0'), v);
    return v;
}

TEST(Load, AcceptsConflictFreePuzzles) {
    struct Case {
        std::string text;
        int blanks;
    };
    const Case cases[] = {
        {"", 81},                // all empty
        {kSampleSolution, 0},    // complete: no solution is computed
        {kSamplePuzzle, 49},     // the import sample
        {"5", 80},               // one given: many solutions, still accepted
        {kNoSolutionPuzzle, 72}, // no solution, still accepted
    };
    for (const auto& c : cases) {
        CSudokuBoard b;
        karvelo::Srand(1);
        b.Generate(1); // something to replace
        // Load does not recompute the entropy, so the generated puzzle's figure must still be
        // there afterwards.
        double entropy = b.m_entropy;
        // Generate leaves this at 0; a nonzero value makes the reset visible.
        b.m_solutionCount = 5;
        auto v = Values(c.text);
        ASSERT_EQ(b.Load(v.data()), 1) << c.text;
        EXPECT_EQ(b.m_blankCount, c.blanks);
        EXPECT_EQ(b.m_state, 1);
        EXPECT_EQ(b.m_solutionCount, 0);
        EXPECT_EQ(b.m_entropy, entropy);
        for (int k = 0; k < 81; ++k) {
            EXPECT_EQ(b.m_puzzle[k / 9][k % 9], v[k]);
            EXPECT_EQ(b.m_solution[k / 9][k % 9], 0);
        }
    }
}

TEST(Load, RefusesRepeatsAndOutOfRangeValuesLeavingTheBoardAsItWas) {
    std::vector<std::pair<std::string, std::array<int, 81>>> cases;
    cases.push_back({"row", Values("505")});
    cases.push_back({"column", Values("500000000"
                                      "000000000"
                                      "500")});
    for (int box = 0; box < 9; ++box) { // the same digit twice in one box, other rows and columns
        auto v = Values("");
        // Top left cell of the box. For box 5 this is row 3, column 6, so the 4s go to indices 33
        // and 52: rows 3 and 5, columns 6 and 7.
        int r = box / 3 * 3, c = box % 3 * 3;
        v[r * 9 + c] = 4;
        v[(r + 2) * 9 + c + 1] = 4;
        cases.push_back({"box " + std::to_string(box), v});
    }
    for (int bad : {-1, 10, INT_MAX, INT_MIN}) {
        auto v = Values(kSamplePuzzle);
        // The last cell is empty in the sample, so the bad value is the only reason to refuse and
        // comes after 80 acceptable ones.
        v[80] = bad;
        cases.push_back({"value " + std::to_string(bad), v});
    }
    for (const auto& [name, values] : cases) {
        // A solved puzzle on show: state 2, a solution, a count.
        CSudokuBoard b;
        auto sample = Values(kSamplePuzzle);
        ASSERT_EQ(b.Load(sample.data()), 1);
        Grid solution(kSampleSolution);
        std::memcpy(b.m_solution, solution.cells, sizeof b.m_solution);
        b.m_state = 2;
        b.m_solutionCount = 1;
        // A full copy taken just before the refused call, for comparing both grids.
        CSudokuBoard before = b;

        EXPECT_EQ(b.Load(values.data()), 0) << name;
        EXPECT_TRUE(SameCells(b.m_puzzle, before.m_puzzle)) << name;
        EXPECT_TRUE(SameCells(b.m_solution, before.m_solution)) << name;
        EXPECT_EQ(b.m_state, 2) << name;
        EXPECT_EQ(b.m_solutionCount, 1) << name;
        EXPECT_EQ(b.m_blankCount, 49) << name;
    }
}

} // namespace
