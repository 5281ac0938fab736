// The puzzle sets: those of the shared data folder and our own in tests/data (README.md there).
// One puzzle a line, 81 cells with '.' for an empty cell, then ':' and the independently counted
// number of solutions (capped at 1000).
#pragma once

#include <array>
#include <string>
#include <vector>

namespace karvelo::testing {

struct CountedPuzzle {
    std::array<int, 81> cells{};
    int solutions = 0;
};

// Folder that holds the shared sets (set at build time, overridable with KARVELO_DATA_DIR).
std::string DataDir();

// Reads one set by file name, e.g. "17clue-1000.txt", from the shared folder or else from
// tests/data; aborts the test program if it is in neither.
std::vector<CountedPuzzle> LoadSet(const std::string& fileName);

// Names of the sets: the four shared ones, then our own sparse puzzles with many solutions.
inline constexpr const char* kSetNames[] = {"17clue-1000.txt", "top1465.txt", "hardest-375.txt",
                                            "multi-1000.txt", "many-900.txt"};

// Grids the engine fuzzer found (its corpus, those without a repeated digit): mostly a few givens,
// some with a pattern that repeats, 31 without a solution. The rendition's walk may take hours on
// one of them, so only the engine and the other solvers run this set.
inline constexpr const char* kFoundSetName = "found-581.txt";

// "5.3..." or "503..." -> cells; false unless exactly 81 cells.
bool ParseCells(const std::string& text, std::array<int, 81>& cells);

// Row-major cells -> grid[row][column].
inline void ToGrid(const std::array<int, 81>& cells, int grid[9][9]) {
    for (int k = 0; k < 81; ++k)
        grid[k / 9][k % 9] = cells[k];
}

// A complete grid obeys the rules: every row, column and box holds 1..9 once.
bool IsValidSolution(const int grid[9][9]);

} // namespace karvelo::testing
