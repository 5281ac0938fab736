/*
 * Runs one set of search checks on two board types, CSudokuBoard and oracle::OracleBoard, so that
 * each must meet the same expectations for the solution count, the captured solution and the grid
 * left behind. Most tests go through Run, which builds the exclusion table from a copy of the grid
 * and then calls Solve. A test that needs a preset board member sets it first and drives the board
 * itself. The last test stands outside the typed suite and runs CSudokuBoard alone.
 */
#include "EngineTesting.h"
#include "OracleBoard.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

using karvelo::testing::Grid;
using karvelo::testing::IsValidSolution;
using karvelo::testing::kSamplePuzzle;
using karvelo::testing::kSampleSolution;
using karvelo::testing::SameCells;

// Runs one search the way the show-answer command does (fresh table, counter from 0).
template <class B> struct Run {
    B board;
    Grid work;
    int table[9][9];
    // The whole search happens here, so a Run can be inspected as soon as it is declared. The
    // table has no values until it is built from the grid, which must happen before Solve reads
    // it. Solve gets the copy in work, so the caller's grid stays as it was.
    Run(const Grid& g, bool shuffle, bool capture, int limit) : work(g) {
        B::BuildExclusionTable(work.cells, table);
        board.Solve(work.cells, table, shuffle, capture, limit);
    }
};

template <class B> class SolverTest : public ::testing::Test {};
using Boards = ::testing::Types<CSudokuBoard, oracle::OracleBoard>;
TYPED_TEST_SUITE(SolverTest, Boards);

TYPED_TEST(SolverTest, FillsAnEmptyGridWithARandomCompleteGrid) {
    for (unsigned seed = 1; seed <= 40; ++seed) {
        karvelo::Srand(seed);
        Run<TypeParam> run(Grid(), true, true, 1);
        ASSERT_EQ(run.board.m_solutionCount, 1);
        ASSERT_TRUE(IsValidSolution(run.work.cells));
        ASSERT_TRUE(SameCells(run.board.m_solution, run.work.cells));
        // The first cell's largest candidate is always tried last, and the first one succeeds.
        ASSERT_NE(run.work.cells[0][0], 9) << "seed " << seed;
    }
}

TYPED_TEST(SolverTest, UnshuffledSearchIsRepeatableAndAscending) {
    Run<TypeParam> a(Grid(), false, true, 1), b(Grid(), false, true, 1);
    EXPECT_TRUE(a.work == b.work);
    // Ascending candidates from an empty grid give 1..9 in the first row.
    for (int c = 0; c < 9; ++c)
        EXPECT_EQ(a.work.cells[0][c], c + 1);
}

TYPED_TEST(SolverTest, UniquePuzzleBelowTheLimitComesBackUnchanged) {
    const Grid puzzle(kSamplePuzzle);
    // With one solution and a limit of 2 the search must run to exhaustion and take back each
    // digit it placed. Comparing the table with a freshly built one catches an undo that restores
    // the grid but leaves exclusions behind.
    Run<TypeParam> run(puzzle, false, true, 2);
    int fresh[9][9];
    TypeParam::BuildExclusionTable(puzzle.cells, fresh);
    EXPECT_EQ(run.board.m_solutionCount, 1);
    EXPECT_TRUE(run.work == puzzle);
    EXPECT_TRUE(SameCells(run.table, fresh));
    EXPECT_TRUE(SameCells(run.board.m_solution, Grid(kSampleSolution).cells));
}

TYPED_TEST(SolverTest, CountsUpToTheLimitAndKeepsTheGridThatReachedIt) {
    // The top three rows of a solution alone: far more than 1000 completions.
    Grid many(std::string(kSampleSolution).substr(0, 27) + std::string(54, '0'));
    Run<TypeParam> two(many, false, true, 2);
    EXPECT_EQ(two.board.m_solutionCount, 2);
    EXPECT_TRUE(IsValidSolution(two.work.cells)) << "at the limit the grid holds a solution";
    EXPECT_FALSE(SameCells(two.work.cells, two.board.m_solution)) << "the second, not the first";
    EXPECT_TRUE(IsValidSolution(two.board.m_solution));

    Run<TypeParam> capped(many, false, false, 1000);
    EXPECT_EQ(capped.board.m_solutionCount, 1000);
}

TYPED_TEST(SolverTest, PuzzleWithoutSolutionChangesNothing) {
    const Grid none(karvelo::testing::kNoSolutionPuzzle);
    TypeParam board;
    board.m_solution[0][0] = 7; // stays: nothing is captured
    Grid work = none;
    int table[9][9];
    TypeParam::BuildExclusionTable(work.cells, table);
    board.Solve(work.cells, table, false, true, 1000);
    EXPECT_EQ(board.m_solutionCount, 0);
    EXPECT_EQ(board.m_solution[0][0], 7);
    EXPECT_TRUE(work == none);
}

TYPED_TEST(SolverTest, OneEmptyCellIsOneSolutionWithoutBranching) {
    std::string text = kSampleSolution;
    // Index 40 is row 4, column 4 (4 * 9 + 4), the centre cell. Its row leaves just one digit for
    // it, so the count is 1 however high the limit.
    text[40] = '0';
    Run<TypeParam> run{Grid(text), false, true, 1000};
    EXPECT_EQ(run.board.m_solutionCount, 1);
    EXPECT_TRUE(SameCells(run.board.m_solution, Grid(kSampleSolution).cells));
}

TYPED_TEST(SolverTest, CompleteGridCountsAsItsOwnSolution) {
    // With no cell left to fill, the search must report the given grid as a solution, not as a
    // dead end, and capture it.
    Run<TypeParam> run{Grid(kSampleSolution), false, true, 1000};
    EXPECT_EQ(run.board.m_solutionCount, 1);
    EXPECT_TRUE(SameCells(run.board.m_solution, Grid(kSampleSolution).cells));
}

TYPED_TEST(SolverTest, CaptureOnlyWhenTheCounterGoesFromZeroToOne) {
    TypeParam board;
    // Solve counts on from the value it finds, so the single solution takes the counter from 1 to
    // 2. Capture is on but the step from 0 to 1 never occurs, so m_solution keeps the 0 of a new
    // board; a captured cell would hold 1 to 9.
    board.m_solutionCount = 1;
    Grid work(kSamplePuzzle);
    int table[9][9];
    TypeParam::BuildExclusionTable(work.cells, table);
    board.Solve(work.cells, table, false, true, 1000);
    EXPECT_EQ(board.m_solutionCount, 2);
    EXPECT_EQ(board.m_solution[0][0], 0);
}

TYPED_TEST(SolverTest, SolvePuzzleCountsFromZeroAndLeavesThePuzzleAlone) {
    struct Case {
        std::string puzzle;
        int limit, count;
    };
    const Case cases[] = {
        {kSamplePuzzle, karvelo::kAnswerLimit, 1},
        {std::string(kSampleSolution).substr(0, 27) + std::string(54, '0'), 2, 2},
        {karvelo::testing::kNoSolutionPuzzle, karvelo::kAnswerLimit, 0},
    };
    for (const Case& c : cases) {
        TypeParam board;
        const Grid puzzle(c.puzzle);
        std::memcpy(board.m_puzzle, puzzle.cells, sizeof board.m_puzzle);
        // Solve alone would count on from this 5 and spoil each expected count, so the test passes
        // only if SolvePuzzle resets the counter first.
        board.m_solutionCount = 5; // left from an earlier puzzle
        board.m_solution[0][0] = 7;
        karvelo::SolvePuzzle(board, c.limit);
        EXPECT_EQ(board.m_solutionCount, c.count) << c.puzzle;
        EXPECT_TRUE(SameCells(board.m_puzzle, puzzle.cells)) << c.puzzle;
        if (c.count == 0) {
            EXPECT_EQ(board.m_solution[0][0], 7) << "nothing captured";
        } else {
            EXPECT_TRUE(IsValidSolution(board.m_solution)) << c.puzzle;
        }
    }
}

// The largest limit the command line takes: the empty grid has far more solutions, and the count
// stops exactly at the limit. Only the engine: the rendition would take years.
using EngineRun = Run<CSudokuBoard>;

TEST(Solve, CountsExactlyToTheLargestLimit) {
    // The counter must stop on the limit itself, since one more increment would overflow a signed
    // int. The run also shows that the captured grid stays the first solution while the working
    // grid moves on to the last one counted.
    EngineRun run(Grid(), false, true, INT_MAX);
    EXPECT_EQ(run.board.m_solutionCount, INT_MAX);
    EXPECT_TRUE(IsValidSolution(run.work.cells)) << "at the limit the grid holds a solution";
    const Grid first("123456789456789123789123456231674895875912364694538217"
                     "317265948542897631968341572");
    EXPECT_TRUE(SameCells(run.board.m_solution, first.cells)) << "the first in ascending order";
}

} // namespace
