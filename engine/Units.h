// The rules of the grid: its 27 units, and the scan for a digit that stands twice in one unit.
//
// A unit is a row, a column or a 3 x 3 box; each kind has nine, numbered from 0. Boxes are
// numbered row by row from the top left, and the cells of every unit are visited in reading
// order: a row left to right, a column top to bottom, a box row by row, each left to right.
//
//              column 0  1  2   3  4  5   6  7  8
//                   +---------+---------+---------+
//             row 0 | 0  1  2 |         |         |      cell k = 9 * row + column
//             row 1 | 3  4  5 |  box 1  |  box 2  |
//             row 2 | 6  7  8 |         |         |      the numbers in box 0: its cells
//                   +---------+---------+---------+      in visiting order, i = 0 .. 8
//             row 3 |         |         |         |
//             row 4 |  box 3  |  box 4  |  box 5  |
//             row 5 |         |         |         |
//                   +---------+---------+---------+
//             row 6 |         |         |         |
//             row 7 |  box 6  |  box 7  |  box 8  |
//             row 8 |         |         |         |
//                   +---------+---------+---------+
//
// Every check of the program walks the units in one order — the rows 0 to 8, then the columns,
// then the boxes — and stops at the first fault, so what it reports depends on that order.
#pragma once

#include <optional>

namespace karvelo {

enum class UnitKind { Row, Column, Box };

inline constexpr UnitKind kUnitKinds[] = {UnitKind::Row, UnitKind::Column, UnitKind::Box};

// Cell i (0..8, in visiting order) of unit `unit` (0..8) of a kind.
constexpr int UnitCell(UnitKind kind, int unit, int i) {
    switch (kind) {
    case UnitKind::Row:
        return unit * 9 + i;
    case UnitKind::Column:
        return i * 9 + unit;
    case UnitKind::Box:
        break;
    }
    return (unit / 3 * 3 + i / 3) * 9 + unit % 3 * 3 + i % 3;
}

// The unit of a kind that holds cell k.
constexpr int UnitOf(UnitKind kind, int k) {
    switch (kind) {
    case UnitKind::Row:
        return k / 9;
    case UnitKind::Column:
        return k % 9;
    case UnitKind::Box:
        break;
    }
    return k / 27 * 3 + k % 9 / 3;
}

// Where a scan stopped.
struct UnitFault {
    UnitKind kind;
    int unit;  // 0..8
    int cell;  // k of the cell where it stopped
    int digit; // the digit that stood earlier in the unit; 0 for an empty cell
};

// What a scan does at an empty cell: pass over it, or stop there.
enum class Blanks { Skip, Stop };

// Walks the units in the order above, each with a fresh record of the digits seen, and returns
// the first cell whose digit stood earlier in its unit — or, with Blanks::Stop, the first empty
// cell, if that comes first. A value outside 1..9 counts as an empty cell. `cells` holds 81
// values in row-major order.
constexpr std::optional<UnitFault> ScanUnits(const int* cells, Blanks blanks) {
    for (UnitKind kind : kUnitKinds)
        for (int unit = 0; unit < 9; ++unit) {
            bool seen[10] = {};
            for (int i = 0; i < 9; ++i) {
                const int k = UnitCell(kind, unit, i);
                const int value = cells[k];
                if (value < 1 || value > 9) {
                    if (blanks == Blanks::Stop)
                        return UnitFault{kind, unit, k, 0};
                    continue;
                }
                if (seen[value])
                    return UnitFault{kind, unit, k, value};
                seen[value] = true;
            }
        }
    return std::nullopt;
}

// The same on a grid (grid[row][column]).
inline std::optional<UnitFault> ScanUnits(const int grid[9][9], Blanks blanks) {
    return ScanUnits(&grid[0][0], blanks);
}

} // namespace karvelo
