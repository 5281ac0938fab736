// The units of the grid and the scan that every check of the program makes over them.
#include "EngineTesting.h"
#include "Units.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

using karvelo::Blanks;
using karvelo::ScanUnits;
using karvelo::UnitCell;
using karvelo::UnitFault;
using karvelo::UnitKind;
using karvelo::UnitOf;
using karvelo::testing::kSampleSolution;

TEST(Units, EachKindCoversTheGridOnceInReadingOrder) {
    for (UnitKind kind : karvelo::kUnitKinds) {
        std::array<int, 81> seen{};
        for (int unit = 0; unit < 9; ++unit)
            for (int i = 0; i < 9; ++i) {
                const int k = UnitCell(kind, unit, i);
                ASSERT_EQ(UnitOf(kind, k), unit) << "cell " << k;
                ++seen[k];
                if (i > 0) {
                    EXPECT_LT(UnitCell(kind, unit, i - 1), k) << "cells in reading order";
                }
            }
        for (int k = 0; k < 81; ++k)
            EXPECT_EQ(seen[k], 1) << "cell " << k;
    }
    // Boxes row by row from the top left: box 5 is the right one of the middle band.
    EXPECT_EQ(UnitCell(UnitKind::Box, 5, 0), 3 * 9 + 6);
    EXPECT_EQ(UnitCell(UnitKind::Box, 5, 8), 5 * 9 + 8);
}

// A fault as the expected column of a table: kind, unit, cell, digit.
struct Expected {
    UnitKind kind;
    int unit, cell, digit;
};

void ExpectFault(const std::optional<UnitFault>& fault, const std::optional<Expected>& expected,
                 const std::string& name) {
    ASSERT_EQ(fault.has_value(), expected.has_value()) << name;
    if (!fault)
        return;
    EXPECT_EQ(fault->kind, expected->kind) << name;
    EXPECT_EQ(fault->unit, expected->unit) << name;
    EXPECT_EQ(fault->cell, expected->cell) << name;
    EXPECT_EQ(fault->digit, expected->digit) << name;
}

TEST(ScanUnits, StopsAtTheFirstFaultInRowsThenColumnsThenBoxes) {
    const std::string empty(81, '0'), full = kSampleSolution; // row 2 of `full`: 814763925
    struct Case {
        std::string name;
        const std::string& grid;
        std::vector<std::pair<int, int>> changes; // (k, value)
        Blanks blanks;
        std::optional<Expected> fault;
    };
    const Case cases[] = {
        {"empty grid", empty, {}, Blanks::Skip, std::nullopt},
        {"complete grid", full, {}, Blanks::Stop, std::nullopt},
        // 7 twice in column 0 and in box 0, 3 twice in row 8: the row is met first.
        {"row before column and box",
         empty,
         {{0, 7}, {9, 7}, {8 * 9 + 4, 3}, {8 * 9 + 8, 3}},
         Blanks::Skip,
         Expected{UnitKind::Row, 8, 8 * 9 + 8, 3}},
        {"column before box",
         empty,
         {{0, 7}, {9, 7}},
         Blanks::Skip,
         Expected{UnitKind::Column, 0, 9, 7}},
        {"box alone",
         empty,
         {{6 * 9 + 7, 5}, {8 * 9 + 6, 5}},
         Blanks::Skip,
         Expected{UnitKind::Box, 8, 8 * 9 + 6, 5}},
        {"values outside 1..9 skipped",
         empty,
         {{40, 10}, {41, -1}, {42, 10}},
         Blanks::Skip,
         std::nullopt},
        {"a blank stops", full, {{40, 0}}, Blanks::Stop, Expected{UnitKind::Row, 4, 40, 0}},
        {"a value outside 1..9 is a blank",
         full,
         {{40, 10}},
         Blanks::Stop,
         Expected{UnitKind::Row, 4, 40, 0}},
        // A blank and a repeat: whichever comes first in row-major order.
        {"repeat in row 2 before a blank in row 5",
         full,
         {{2 * 9 + 1, 8}, {5 * 9, 0}},
         Blanks::Stop,
         Expected{UnitKind::Row, 2, 2 * 9 + 1, 8}},
        {"blank in row 2 before a repeat in row 5",
         full,
         {{2 * 9 + 4, 0}, {5 * 9, 4}},
         Blanks::Stop,
         Expected{UnitKind::Row, 2, 2 * 9 + 4, 0}},
    };
    for (const Case& c : cases) {
        std::array<int, 81> cells{};
        karvelo::testing::ParseCells(c.grid, cells);
        for (auto [k, value] : c.changes)
            cells[k] = value;
        ExpectFault(ScanUnits(cells.data(), c.blanks), c.fault, c.name);
    }
}

TEST(ScanUnits, FindsARepeatInEachBoxAlike) {
    // The same digit on a box's diagonal corners: no row or column holds it twice.
    for (int box = 0; box < 9; ++box) {
        int grid[9][9] = {};
        const int first = UnitCell(UnitKind::Box, box, 0), last = UnitCell(UnitKind::Box, box, 8);
        grid[first / 9][first % 9] = grid[last / 9][last % 9] = 6;
        ExpectFault(ScanUnits(grid, Blanks::Skip), Expected{UnitKind::Box, box, last, 6},
                    "box " + std::to_string(box));
    }
}

} // namespace
