/*
 * Generates boards from fixed seeds and checks them against their own cells: blanks, entropy and
 * solution are worked out again from the puzzle grid, and the reference board counts the
 * solutions. The digging step is then driven by hand, from a complete grid until no cell is left
 * to try. Seeding must come before each Generate, since the draws continue one shared random
 * sequence.
 */
#include "EngineTesting.h"
#include "OracleBoard.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

namespace {

using karvelo::testing::IsValidSolution;
using karvelo::testing::SameCells;

// Every generated puzzle, whatever the level: one solution, recorded; the board's figures agree
// with its cells.
TEST(Generate, ProducesAUniquePuzzleWithConsistentFigures) {
    struct Case {
        int level, target;
    };
    // The targets are upper bounds on blanks. Levels outside 1 to 3 have target 0, so their puzzle
    // must equal the solution.
    for (Case c : {Case{1, 48}, Case{2, 54}, Case{3, 64}, Case{0, 0}, Case{4, 0}, Case{-7, 0}}) {
        for (unsigned seed = 1; seed <= 8; ++seed) {
            SCOPED_TRACE("level " + std::to_string(c.level) + " seed " + std::to_string(seed));
            karvelo::Srand(seed);
            CSudokuBoard b;
            b.m_state = 2; // whatever came before is replaced
            b.Generate(c.level);
            EXPECT_EQ(b.m_state, 1);
            EXPECT_EQ(b.m_solutionCount, 0);
            ASSERT_TRUE(IsValidSolution(b.m_solution));

            int zeros = 0, candidates = 0;
            for (int r = 0; r < 9; ++r)
                for (int col = 0; col < 9; ++col) {
                    int v = b.m_puzzle[r][col];
                    if (v == 0) {
                        ++zeros;
                        // Left uninitialised because only the returned count is used.
                        int list[9];
                        candidates += CSudokuBoard::ListCandidates(list, r, col, b.m_puzzle);
                    } else {
                        EXPECT_EQ(v, b.m_solution[r][col]);
                    }
                }
            EXPECT_EQ(zeros, b.m_blankCount);
            EXPECT_LE(b.m_blankCount, c.target);
            // The mean share of the nine digits still open per cell, filled cells counting as
            // zero: 162 candidates give 162 / 81 / 9, about 0.22.
            EXPECT_DOUBLE_EQ(b.m_entropy, candidates / 81.0 / 9.0);
            if (c.target == 0) {
                EXPECT_TRUE(SameCells(b.m_puzzle, b.m_solution));
            }

            // Exactly one solution, the recorded one.
            oracle::OracleBoard check;
            std::memcpy(check.m_puzzle, b.m_puzzle, sizeof check.m_puzzle);
            // A limit of 2 is enough to tell one solution from several, and stops the search early
            // on an ambiguous puzzle.
            karvelo::SolvePuzzle(check, 2);
            EXPECT_EQ(check.m_solutionCount, 1);
            EXPECT_TRUE(SameCells(check.m_solution, b.m_solution));
        }
    }
}

TEST(Generate, EasyLevelReachesItsTarget) {
    for (unsigned seed = 1; seed <= 20; ++seed) {
        karvelo::Srand(seed);
        CSudokuBoard b;
        b.Generate(1);
        EXPECT_EQ(b.m_blankCount, 48) << "seed " << seed;
    }
}

TEST(DigHole, TriesEachCellOnceAndRefusesWhenAllWereTried) {
    karvelo::Srand(11);
    CSudokuBoard b;
    b.Generate(0); // a complete grid to dig in
    // Carries over between calls and belongs to the caller; DigHole marks the cell it tried
    // whether or not the hole is kept.
    bool tried[81] = {};
    int accepted = 0;
    for (int call = 1; call <= 81; ++call) {
        int before = b.m_blankCount;
        int result = b.DigHole(b.m_puzzle, tried);
        ASSERT_TRUE(result == 1 || result == -1);
        accepted += result == 1;
        // A refused hole must leave the blank count alone, so with 10 blanks the next call gives
        // 11 on success and 10 on -1.
        EXPECT_EQ(b.m_blankCount, before + (result == 1));
        int marked = 0;
        for (bool t : tried)
            marked += t;
        ASSERT_EQ(marked, call) << "one new cell per call";
    }
    int grid[9][9];
    std::memcpy(grid, b.m_puzzle, sizeof grid);
    EXPECT_EQ(b.DigHole(b.m_puzzle, tried), -1);
    EXPECT_TRUE(SameCells(grid, b.m_puzzle));
    EXPECT_EQ(b.m_blankCount, accepted);
}

} // namespace
