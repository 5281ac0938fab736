// Small helpers shared by the engine's tests: grids from text, and the show-answer style search.
#pragma once

#include "PuzzleSets.h"
#include "Random.h"
#include "SudokuBoard.h"

#include <array>
#include <cstring>
#include <string>

namespace karvelo::testing {

// The sample puzzle of the import dialog and its one solution.
inline constexpr const char* kSamplePuzzle =
    "000005048590010003810703000609007000080900016001080350008006200470500800006040500";
inline constexpr const char* kSampleSolution =
    "367295148592418673814763925639157482285934716741682359158376294473529861926841537";
// No repeated digit and a candidate in every cell, but (0,7) and (0,8) can both only be 9.
inline constexpr const char* kNoSolutionPuzzle = "123456700"
                                                 "000000000"
                                                 "000000000"
                                                 "000000000"
                                                 "000000000"
                                                 "000000080"
                                                 "000000008"
                                                 "000000000"
                                                 "000000000";

struct Grid {
    int cells[9][9] = {};
    explicit Grid(const std::string& text = std::string(81, '0')) {
        std::array<int, 81> flat{};
        ParseCells(text, flat);
        ToGrid(flat, cells);
    }
    bool operator==(const Grid& other) const {
        return std::memcmp(cells, other.cells, sizeof cells) == 0;
    }
};

inline bool SameCells(const int a[9][9], const int b[9][9]) {
    return std::memcmp(a, b, sizeof(int) * 81) == 0;
}

} // namespace karvelo::testing
