// The engine against the plain step-by-step rendition: same inputs, same seeds, and every
// observable result must agree — the board's fields, the working grid and table on return, and
// the position in the random sequence afterwards.
#include "EngineTesting.h"
#include "OracleBoard.h"
#include "PuzzleSets.h"
#include "Random.h"
#include "SudokuBoard.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

namespace {

using karvelo::testing::LoadSet;
using karvelo::testing::ToGrid;

template <class A, class B> void ExpectSameBoard(const A& a, const B& b) {
    EXPECT_EQ(0, std::memcmp(a.m_puzzle, b.m_puzzle, sizeof a.m_puzzle));
    EXPECT_EQ(0, std::memcmp(a.m_solution, b.m_solution, sizeof a.m_solution));
    EXPECT_EQ(a.m_state, b.m_state);
    EXPECT_EQ(a.m_solutionCount, b.m_solutionCount);
    EXPECT_EQ(a.m_blankCount, b.m_blankCount);
    EXPECT_EQ(a.m_entropy, b.m_entropy);
}

bool SameGrid(const int a[9][9], const int b[9][9]) {
    return std::memcmp(a, b, sizeof(int) * 81) == 0;
}

TEST(Differential, GenerateMatchesForEveryLevelAndSeed) {
    for (int level : {1, 2, 3, 0, 4, -1}) {
        for (unsigned seed = 1; seed <= (level >= 1 && level <= 3 ? 12u : 3u); ++seed) {
            SCOPED_TRACE("level " + std::to_string(level) + " seed " + std::to_string(seed));
            CSudokuBoard engine;
            oracle::OracleBoard reference;
            karvelo::Srand(seed);
            engine.Generate(level);
            int engineNext = karvelo::Rand();
            karvelo::Srand(seed);
            reference.Generate(level);
            int referenceNext = karvelo::Rand();
            ExpectSameBoard(engine, reference);
            EXPECT_EQ(engineNext, referenceNext) << "the random sequences drifted apart";
            EXPECT_EQ(reference.m_diagnostics, 0);
        }
    }
}

TEST(Differential, GenerateTwiceInARowContinuesTheSameSequence) {
    CSudokuBoard engine;
    oracle::OracleBoard reference;
    karvelo::Srand(77);
    engine.Generate(2);
    engine.Generate(3);
    karvelo::Srand(77);
    reference.Generate(2);
    reference.Generate(3);
    ExpectSameBoard(engine, reference);
}

// One Solve call on both, from the same grid and freshly built tables, the counter at `counter`
// on entry.
void CompareSolve(const int puzzle[9][9], bool shuffle, bool capture, int limit, unsigned seed,
                  int counter = 0) {
    CSudokuBoard engine;
    oracle::OracleBoard reference;
    engine.m_solutionCount = reference.m_solutionCount = counter;
    // Something to overwrite, so a missing or extra capture shows.
    for (int k = 0; k < 81; ++k)
        engine.m_solution[k / 9][k % 9] = reference.m_solution[k / 9][k % 9] = k % 9 + 1;

    int engineGrid[9][9], referenceGrid[9][9], engineTable[9][9], referenceTable[9][9];
    std::memcpy(engineGrid, puzzle, sizeof engineGrid);
    std::memcpy(referenceGrid, puzzle, sizeof referenceGrid);
    CSudokuBoard::BuildExclusionTable(engineGrid, engineTable);
    oracle::OracleBoard::BuildExclusionTable(referenceGrid, referenceTable);
    ASSERT_TRUE(SameGrid(engineTable, referenceTable));

    karvelo::Srand(seed);
    engine.Solve(engineGrid, engineTable, shuffle, capture, limit);
    int engineNext = karvelo::Rand();
    karvelo::Srand(seed);
    reference.Solve(referenceGrid, referenceTable, shuffle, capture, limit);
    int referenceNext = karvelo::Rand();

    ExpectSameBoard(engine, reference);
    EXPECT_TRUE(SameGrid(engineGrid, referenceGrid)) << "working grids differ";
    EXPECT_TRUE(SameGrid(engineTable, referenceTable)) << "exclusion tables differ";
    EXPECT_EQ(engineNext, referenceNext) << "the random sequences drifted apart";
    EXPECT_EQ(reference.m_diagnostics, 0);
}

std::string SetLine(const char* set, std::size_t line) {
    const auto puzzles = LoadSet(set);
    std::string text;
    for (int v : puzzles.at(line - 1).cells)
        text += static_cast<char>('0' + v);
    return text;
}

// Each way through Solve (engine/README.md: the search it picks, and in the walk with shortcuts
// every shortcut taken and declined), against the walk. The sparse puzzles with many solutions
// (many-900.txt: 17-clue puzzles with givens removed) are where the walk runs dry and narrows.
TEST(Differential, SolveTakesEveryWayAsTheWalkDoes) {
    using karvelo::testing::kNoSolutionPuzzle;
    using karvelo::testing::kSamplePuzzle;
    using karvelo::testing::kSampleSolution;
    const std::string dead = "123456780000000009" + std::string(63, '0'); // (0,8): no candidate
    std::string oneEmpty = kSampleSolution;
    oneEmpty[40] = '0';
    std::string repeat = kSamplePuzzle; // a second 5 in the first row
    repeat[0] = '5';
    struct Case {
        const char* way;
        std::string grid;
        bool shuffle, capture;
        int limit, counter;
    };
    const Case cases[] = {
        // The table search.
        {"a dead cell, shuffled: the walk with its draws", dead, true, true, 2, 0},
        {"a dead cell, unshuffled: no solution, nothing drawn", dead, false, true, 2, 0},
        {"... the counter at the limit on entry: one trial", dead, false, true, 2, 2},
        {"the counter at the limit on entry: one trial, whose fill runs dry part-way",
         SetLine("top1465.txt", 198), false, true, 1, 1},
        {"... shuffled", SetLine("top1465.txt", 198), true, true, 1, 1},
        {"... a grid as it stands, with repeats and dead cells",
         "000800000001000000000440340900002370000001237000000043000600000006000454444444444",
         true, true, 1536, 1536},
        {"... one trial, empty cells left", SetLine("multi-1000.txt", 1), false, true, 1, 1},
        {"... one trial, complete", oneEmpty, false, true, 1, 1},
        {"... no empty cell", kSampleSolution, false, true, 1, 1},
        // Every node on digit boards.
        {"shuffled, from the empty grid", std::string(81, '0'), true, true, 1, 0},
        {"shuffled, to the second solution", SetLine("multi-1000.txt", 2), true, false, 2, 0},
        {"a repeated digit, as it stands", repeat, false, true, 20, 0},
        {"no empty cell: its own solution", kSampleSolution, false, true, 1000, 0},
        // The counter first.
        {"no solution", kNoSolutionPuzzle, false, true, 1000, 0},
        {"one solution", kSamplePuzzle, false, true, 1000, 0},
        {"one solution, not captured", kSamplePuzzle, false, false, 1000, 0},
        {"one solution, at the limit", kSamplePuzzle, false, true, 1, 0},
        {"one solution, the counter at 1: nothing captured", kSamplePuzzle, false, true, 1000, 1},
        // The walk with shortcuts.
        {"many solutions, walked plainly", SetLine("multi-1000.txt", 1), false, true, 1000, 0},
        {"... to the last one", SetLine("multi-1000.txt", 1), false, true, 872, 0},
        {"... one below it", SetLine("multi-1000.txt", 1), false, false, 871, 0},
        {"sparse, narrowed to the thousandth", SetLine("many-900.txt", 1), false, true, 1000, 0},
        {"sparse, narrowed, limits inside remembered counts", SetLine("many-900.txt", 2), false,
         true, 37, 0},
        {"sparse, the limit reached by a solved narrowing", SetLine("many-900.txt", 13), false,
         true, 2, 0},
        {"sparse, narrowing a position leaves one solution", SetLine("many-900.txt", 61), false,
         true, 1000, 0},
        {"sparse, fewer than a thousand", SetLine("many-900.txt", 64), false, true, 1000, 0},
        {"sparse, its count exactly", SetLine("many-900.txt", 64), false, true, 485, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.way);
        const karvelo::testing::Grid grid(c.grid);
        CompareSolve(grid.cells, c.shuffle, c.capture, c.limit, 7, c.counter);
    }
}

TEST(Differential, SolveMatchesOnEverySetUnshuffled) {
    // The rendition is slow on sparse puzzles, so each set contributes a spread-out sample.
    for (const char* name : karvelo::testing::kSetNames) {
        auto set = LoadSet(name);
        const std::size_t step = set.size() / 12;
        for (std::size_t i = 0; i < set.size(); i += step) {
            int grid[9][9];
            ToGrid(set[i].cells, grid);
            for (int limit : {1, 2, 1000}) {
                SCOPED_TRACE(std::string(name) + " #" + std::to_string(i) + " limit " +
                             std::to_string(limit));
                CompareSolve(grid, false, true, limit, 1);
            }
        }
    }
}

TEST(Differential, SolveMatchesOnPuzzlesWithManySolutions) {
    auto set = LoadSet("multi-1000.txt");
    int checked = 0;
    for (std::size_t i = 0; i < set.size(); ++i) {
        if (set[i].solutions < 1000 && i % 37 != 0)
            continue; // every capped puzzle, and a sample of the rest
        int grid[9][9];
        ToGrid(set[i].cells, grid);
        SCOPED_TRACE("multi #" + std::to_string(i));
        CompareSolve(grid, false, true, 1000, 1);
        CompareSolve(grid, false, false, 7, 1);
        CompareSolve(grid, true, true, 2, static_cast<unsigned>(i));
        ++checked;
    }
    EXPECT_GE(checked, 30);
}

// Grids that the callers never hand over but that the operations still define: random partial
// grids, some with dead cells (an empty cell without a candidate) and some with repeated digits.
void RandomGrid(std::mt19937& rng, int grid[9][9], int filled, bool allowRepeats) {
    std::memset(grid, 0, sizeof(int) * 81);
    for (int n = 0; n < filled; ++n) {
        int k = static_cast<int>(rng() % 81), d = static_cast<int>(rng() % 9) + 1;
        int list[9] = {};
        int count =
            grid[k / 9][k % 9] == 0 ? CSudokuBoard::ListCandidates(list, k / 9, k % 9, grid) : 0;
        bool fits = std::find(list, list + count, d) != list + count;
        if (fits || allowRepeats)
            grid[k / 9][k % 9] = d;
    }
}

TEST(Differential, CandidateOperationsMatchOnRandomGrids) {
    std::mt19937 rng(2024);
    for (int round = 0; round < 3000; ++round) {
        int grid[9][9];
        RandomGrid(rng, grid, static_cast<int>(rng() % 70), round % 3 == 0);
        int a[9][9], b[9][9];
        CSudokuBoard::BuildExclusionTable(grid, a);
        oracle::OracleBoard::BuildExclusionTable(grid, b);
        ASSERT_TRUE(SameGrid(a, b)) << "round " << round;

        int row = static_cast<int>(rng() % 9), column = static_cast<int>(rng() % 9);
        int listA[9] = {}, listB[9] = {};
        ASSERT_EQ(CSudokuBoard::ListCandidates(listA, row, column, grid),
                  oracle::OracleBoard::ListCandidates(listB, row, column, grid));
        ASSERT_EQ(0, std::memcmp(listA, listB, sizeof listA));

        // A stale table (all 4) shows exactly which entries an update rewrites before it stops.
        for (int k = 0; k < 81; ++k)
            a[k / 9][k % 9] = b[k / 9][k % 9] = 4;
        ASSERT_EQ(CSudokuBoard::UpdatePeerExclusions(a, row, column, grid),
                  oracle::OracleBoard::UpdatePeerExclusions(b, row, column, grid));
        ASSERT_TRUE(SameGrid(a, b)) << "round " << round;
    }
}

TEST(Differential, SolveMatchesOnRandomGridsShuffledOrNot) {
    std::mt19937 rng(99);
    for (int round = 0; round < 400; ++round) {
        int grid[9][9];
        // Dense enough that the rendition stays quick, sparse enough for several solutions.
        RandomGrid(rng, grid, 30 + static_cast<int>(rng() % 40), round % 4 == 0);
        SCOPED_TRACE("round " + std::to_string(round));
        CompareSolve(grid, round % 2 == 0, true, 1 + round % 3, static_cast<unsigned>(round));
    }
}

TEST(Differential, SolveSearchesGridsWithARepeatedDigitAsTheyStand) {
    // The search itself never checks the givens: it completes such a grid around the repeat.
    auto set = LoadSet("multi-1000.txt");
    for (std::size_t i = 0; i < set.size(); i += 50) {
        int grid[9][9];
        ToGrid(set[i].cells, grid);
        int given = 0, empty = 0;
        for (int c = 0; c < 9; ++c)
            (grid[8][c] != 0 ? given : empty) = c;
        grid[8][empty] = grid[8][given];
        SCOPED_TRACE("multi #" + std::to_string(i));
        CompareSolve(grid, false, true, 1000, 1);
    }
}

TEST(Differential, LoadMatchesOnRandomValues) {
    std::mt19937 rng(7);
    CSudokuBoard engine;
    oracle::OracleBoard reference;
    karvelo::Srand(3);
    engine.Generate(1);
    karvelo::Srand(3);
    reference.Generate(1);
    for (int round = 0; round < 2000; ++round) {
        int values[81];
        int grid[9][9];
        RandomGrid(rng, grid, static_cast<int>(rng() % 40), round % 2 == 0);
        std::memcpy(values, grid, sizeof values);
        if (round % 5 == 0)
            values[rng() % 81] = static_cast<int>(rng() % 40) - 20;
        ASSERT_EQ(engine.Load(values), reference.Load(values)) << "round " << round;
        ExpectSameBoard(engine, reference);
    }
}

} // namespace
