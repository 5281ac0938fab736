// The fast counter against the independently counted puzzle sets, and at its edges.
#include "EngineTesting.h"
#include "SolutionCounter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace {

using karvelo::engine::SolutionCounter;
using karvelo::testing::IsValidSolution;
using karvelo::testing::kNoSolutionPuzzle;
using karvelo::testing::kSamplePuzzle;
using karvelo::testing::kSampleSolution;

struct Digits {
    std::uint8_t cells[81] = {};
    explicit Digits(const std::string& text) {
        for (std::size_t k = 0; k < 81 && k < text.size(); ++k)
            cells[k] = static_cast<std::uint8_t>(text[k] == '.' ? 0 : text[k] - '0');
    }
    explicit Digits(const std::array<int, 81>& values) {
        for (int k = 0; k < 81; ++k)
            cells[k] = static_cast<std::uint8_t>(values[k]);
    }
};

// A solution that keeps the givens of `puzzle`.
::testing::AssertionResult Completes(const std::uint8_t* solution, const Digits& puzzle) {
    int grid[9][9];
    for (int k = 0; k < 81; ++k) {
        if (puzzle.cells[k] != 0 && solution[k] != puzzle.cells[k])
            return ::testing::AssertionFailure() << "given " << k << " changed";
        grid[k / 9][k % 9] = solution[k];
    }
    if (!IsValidSolution(grid))
        return ::testing::AssertionFailure() << "not a valid grid";
    return ::testing::AssertionSuccess();
}

TEST(SolutionCounter, CountsEveryPuzzleOfEverySetAsTheSetSays) {
    SolutionCounter counter;
    std::vector<const char*> names(std::begin(karvelo::testing::kSetNames),
                                   std::end(karvelo::testing::kSetNames));
    names.push_back(karvelo::testing::kFoundSetName);
    for (const char* name : names) {
        const auto set = karvelo::testing::LoadSet(name);
        for (std::size_t i = 0; i < set.size(); ++i) {
            SCOPED_TRACE(std::string(name) + " line " + std::to_string(i + 1));
            const Digits puzzle(set[i].cells);
            ASSERT_EQ(counter.Count(puzzle.cells, 1000), std::min(set[i].solutions, 1000));
            if (set[i].solutions > 0) {
                ASSERT_TRUE(Completes(counter.First(), puzzle));
            }
        }
    }
}

TEST(SolutionCounter, StopsAtTheLimit) {
    const Digits empty("");
    SolutionCounter counter;
    for (int limit : {1, 2, 37})
        EXPECT_EQ(counter.Count(empty.cells, limit), limit);
    EXPECT_EQ(counter.Count(empty.cells, 0), 0);
    EXPECT_TRUE(Completes(counter.First(), empty));
}

TEST(SolutionCounter, EdgeGrids) {
    struct Case {
        std::string grid;
        int count;
    };
    std::string oneEmpty = kSampleSolution;
    oneEmpty[40] = '0';
    const Case cases[] = {
        {kSampleSolution, 1}, // complete: its own one solution
        {oneEmpty, 1},
        {kSamplePuzzle, 1},
        {kNoSolutionPuzzle, 0},
        // Digit 1 has no place left in box 0, though every cell has a candidate.
        {"000234567"
         "000567234"
         "000000000"
         "100000000"
         "010000000"
         "001000000",
         0},
        // One given in the top five rows, and the last four have no completion: branching on the
        // first open cell rather than the one with the fewest digits took seconds there.
        {"000008000"
         "000000000"
         "000000000"
         "000000000"
         "000000000"
         "007003000"
         "609007000"
         "080000300"
         "070690000",
         0},
    };
    SolutionCounter counter;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.grid);
        const Digits grid(c.grid); // the rows not given are empty
        ASSERT_EQ(counter.Count(grid.cells, 1000), c.count);
        if (c.count > 0) {
            EXPECT_TRUE(Completes(counter.First(), grid));
        }
    }
}

} // namespace
