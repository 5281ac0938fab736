/*
 * Searches, generates and loads 9 by 9 sudoku grids on two arrays kept in step: the digits, 0 for
 * empty, and a table with 9 for a filled cell or 9 minus the candidate count for an empty one.
 * Solve branches on the highest entry below 9, fills cells left with one candidate, and calls
 * itself when choices remain. Generate fills an empty grid that way, then digs holes as long as a
 * second search finds exactly one solution. The table must be built from the grid before a search,
 * and m_solutionCount reset, since searches add to it.
 */
#include "OracleBoard.h"

#include "Random.h"

#include <cstring>

namespace oracle {

OracleBoard::OracleBoard()
    : m_puzzle{}, m_solution{}, m_state(0), m_solutionCount(0), m_blankCount(0), m_entropy(0.0) {}

// Writes the missing digits in ascending order and returns their count. If the row holds 1, 2, 3,
// the column 3, 4 and the box 1, 5, five distinct digits are marked, so 6 to 9 are written and 4
// is returned; later entries stay untouched.
int OracleBoard::ListCandidates(int candidates[9], int row, int column, const int grid[9][9]) {
    int marks[10] = {}; // marks[0] holds the count of distinct digits seen
    auto mark = [&](int v) {
        if (v != 0 && marks[v] == 0) {
            marks[v] = 1;
            ++marks[0];
        }
    };
    for (int r = 0; r < 9; ++r)
        mark(grid[r][column]);
    for (int c = 0; c < 9; ++c)
        mark(grid[row][c]);
    int br = row / 3 * 3, bc = column / 3 * 3;
    for (int r = br; r < br + 3; ++r)
        for (int c = bc; c < bc + 3; ++c)
            mark(grid[r][c]);
    int n = 0;
    for (int d = 1; d <= 9; ++d)
        if (marks[d] == 0)
            candidates[n++] = d;
    return 9 - marks[0];
}

// Refreshes the empty ones among the 20 peers of a filled cell: 8 in the column, 8 in the row, 4
// more in the box. At the first peer without candidates it returns false and leaves the remaining
// entries stale, so Solve then restores the table.
bool OracleBoard::UpdatePeerExclusions(int table[9][9], int row, int column, const int grid[9][9]) {
    auto visit = [&](int r, int c) {
        if (grid[r][c] != 0)
            return true;
        int list[9] = {};
        int n = ListCandidates(list, r, c, grid);
        // Storing 9 - 0 would mark this dead cell as filled, and Solve would pass over it.
        if (n == 0)
            return false;
        table[r][c] = 9 - n;
        return true;
    };
    for (int r = 0; r < 9; ++r)
        if (r != row && !visit(r, column))
            return false;
    for (int c = 0; c < 9; ++c)
        if (c != column && !visit(row, c))
            return false;
    int br = row / 3 * 3, bc = column / 3 * 3;
    for (int r = br; r < br + 3; ++r)
        for (int c = bc; c < bc + 3; ++c)
            if (r != row && c != column && !visit(r, c))
                return false;
    return true;
}

void OracleBoard::BuildExclusionTable(const int grid[9][9], int table[9][9]) {
    for (int r = 0; r < 9; ++r)
        for (int c = 0; c < 9; ++c)
            table[r][c] = 0;
    for (int r = 0; r < 9; ++r)
        for (int c = 0; c < 9; ++c)
            if (grid[r][c] != 0) {
                table[r][c] = 9;
                UpdatePeerExclusions(table, r, c, grid);
            }
}

// With limit 1 the search stops at the first solution, with limit 2 it tells a unique solution
// from several.
void OracleBoard::Solve(int grid[9][9], int table[9][9], bool shuffle, bool capture, int limit) {
    // The call that brings the budget to 0 is itself refused: a budget of 3 lets two levels run.
    if (m_levelBudget > 0 && --m_levelBudget == 0)
        m_overBudget = true;
    if (m_overBudget)
        return;
    int savedGrid[9][9];
    int savedTable[9][9];
    std::memcpy(savedGrid, grid, sizeof savedGrid);
    std::memcpy(savedTable, table, sizeof savedTable);

    int best = -1, br = -1, bc = -1;
    // The strict comparison gives ties to the first cell in row order.
    for (int r = 0; r < 9; ++r)
        for (int c = 0; c < 9; ++c)
            if (table[r][c] > best && table[r][c] != 9) {
                best = table[r][c];
                br = r;
                bc = c;
            }
    if (br < 0) { // no empty cell: the grid is its own one solution
        ++m_solutionCount;
        if (m_solutionCount == 1 && capture)
            std::memcpy(m_solution, grid, sizeof m_solution);
        return;
    }

    int list[9] = {};
    int n = ListCandidates(list, br, bc, grid);
    if (shuffle && n >= 2)
        for (int i = 0; i <= n - 2; ++i) {
            int j = i + karvelo::Rand() % (n - 1 - i);
            int t = list[i];
            list[i] = list[j];
            list[j] = t;
        }
    if (n == 0)
        return;

    for (int i = 0; i < n; ++i) {
        grid[br][bc] = list[i];
        table[br][bc] = 9;
        if (UpdatePeerExclusions(table, br, bc, grid)) {
            // Direct filling: 0 dead cell, 1 complete, 2 empty cells left.
            int outcome;
            // A fill can bring a cell the sweep has already passed down to one candidate, so
            // sweeps repeat until one fills nothing.
            for (;;) {
                bool complete = true, progress = false, dead = false;
                for (int r = 0; r < 9 && !dead; ++r)
                    for (int c = 0; c < 9 && !dead; ++c) {
                        if (grid[r][c] != 0)
                            continue;
                        if (table[r][c] != 8) {
                            complete = false;
                            continue;
                        }
                        int second[9] = {};
                        if (ListCandidates(second, r, c, grid) == 1)
                            grid[r][c] = second[0];
                        else
                            ++m_diagnostics;
                        table[r][c] = 9;
                        if (!UpdatePeerExclusions(table, r, c, grid))
                            dead = true;
                        else
                            progress = true;
                    }
                // Must come before the test of complete: a dead cell cuts the sweep short, and
                // complete may still be true for cells not yet looked at.
                if (dead) {
                    outcome = 0;
                    break;
                }
                if (complete) {
                    outcome = 1;
                    break;
                }
                if (!progress) {
                    outcome = 2;
                    break;
                }
            }
            if (outcome == 1) {
                ++m_solutionCount;
                if (m_solutionCount == 1 && capture)
                    std::memcpy(m_solution, grid, sizeof m_solution);
            } else if (outcome == 2) {
                if (m_solutionCount >= limit)
                    return;
                Solve(grid, table, shuffle, capture, limit);
            }
        }
        // Returns without restoring: Generate takes its full grid from what is left here.
        if (m_solutionCount >= limit)
            return;
        // Direct filling wrote to more cells than the chosen one, so both arrays go back whole
        // before the next digit.
        std::memcpy(grid, savedGrid, sizeof savedGrid);
        std::memcpy(table, savedTable, sizeof savedTable);
    }
}

void OracleBoard::Generate(int level) {
    std::memset(m_puzzle, 0, sizeof m_puzzle);
    std::memset(m_solution, 0, sizeof m_solution);
    m_state = 0;
    m_solutionCount = 0;
    m_blankCount = 0;
    // Blank cells to reach; any other level gives 0 and leaves the grid full.
    int target = level == 1 ? 48 : level == 2 ? 54 : level == 3 ? 64 : 0;
    int table[9][9];
    BuildExclusionTable(m_puzzle, table);
    Solve(m_puzzle, table, true, true, 1);
    bool tried[81] = {};
    // May end short of the target, once every cell has been tried.
    while (m_blankCount < target) {
        bool all = true;
        for (bool t : tried)
            all = all && t;
        if (all)
            break;
        DigHole(m_puzzle, tried);
    }
    BuildExclusionTable(m_puzzle, table);
    double sum = 0.0;
    for (int r = 0; r < 9; ++r)
        for (int c = 0; c < 9; ++c)
            sum += static_cast<double>(9 - table[r][c]);
    // The mean share of candidates per cell, filled cells counting 0: 48 blanks with 3 candidates
    // each give 144 / 729, about 0.2.
    m_entropy = sum / 81.0 / 9.0;
    m_state = 1;
    m_solutionCount = 0;
}

int OracleBoard::DigHole(int grid[9][9], bool tried[81]) {
    bool all = true;
    for (int k = 0; k < 81; ++k)
        all = all && tried[k];
    if (all)
        return -1;
    int k;
    do
        k = karvelo::Rand() % 81;
    while (tried[k]);
    // Marked even if the hole is then refused: blanks made later can only add solutions, so a
    // second try would fail too.
    tried[k] = true;
    int scratch[9][9];
    std::memcpy(scratch, grid, sizeof scratch);
    scratch[k / 9][k % 9] = 0;
    int table[9][9];
    BuildExclusionTable(scratch, table);
    int work[9][9];
    // Solve may leave its grid filled, so it gets a copy and scratch keeps the puzzle with the
    // hole.
    std::memcpy(work, scratch, sizeof work);
    m_solutionCount = 0;
    Solve(work, table, true, false, 2);
    if (m_solutionCount != 1)
        return -1;
    std::memcpy(grid, scratch, sizeof scratch);
    ++m_blankCount;
    return 1;
}

// Returns 1 if the digits are in range and no unit repeats one; whether a solution exists is not
// checked. On 0 the earlier board is back in place.
int OracleBoard::Load(const int values[81]) {
    int savedPuzzle[9][9];
    std::memcpy(savedPuzzle, m_puzzle, sizeof savedPuzzle);
    int savedCount = m_solutionCount, savedBlank = m_blankCount;
    m_solutionCount = 0;
    m_blankCount = 0;
    bool inRange = true;
    for (int k = 0; k < 81; ++k) {
        m_puzzle[k / 9][k % 9] = values[k];
        if (values[k] == 0)
            ++m_blankCount;
        inRange = inRange && values[k] >= 0 && values[k] <= 9;
    }
    auto repeats = [&](auto cellOf) { // cellOf(unit, i) -> value
        for (int u = 0; u < 9; ++u) {
            bool seen[10] = {};
            for (int i = 0; i < 9; ++i) {
                int v = cellOf(u, i);
                if (v == 0)
                    continue;
                if (seen[v])
                    return true;
                seen[v] = true;
            }
        }
        return false;
    };
    // The range test has to come first, because repeats uses the values as indexes into seen. In
    // the box formula, unit 4 and i 5 give row 3 + 1 and column 3 + 2.
    bool bad =
        !inRange || repeats([&](int u, int i) { return m_puzzle[u][i]; }) ||
        repeats([&](int u, int i) { return m_puzzle[i][u]; }) ||
        repeats([&](int u, int i) { return m_puzzle[u / 3 * 3 + i / 3][u % 3 * 3 + i % 3]; });
    if (bad) {
        std::memcpy(m_puzzle, savedPuzzle, sizeof savedPuzzle);
        m_solutionCount = savedCount;
        m_blankCount = savedBlank;
        return 0;
    }
    std::memset(m_solution, 0, sizeof m_solution);
    m_state = 1;
    return 1;
}

} // namespace oracle
