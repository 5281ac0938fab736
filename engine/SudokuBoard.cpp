#include "SudokuBoard.h"

#include "Cells.h"
#include "DigitSearch.h"
#include "SolutionCounter.h"
#include "TableSearch.h"

#include <algorithm>
#include <climits>
#include <cstring>

using namespace karvelo::engine;

namespace {

// A grid seen as 81 consecutive ints (the rows of an int[9][9] are contiguous).
const int* Cells(const int grid[9][9]) {
    return &grid[0][0];
}
int* Cells(int grid[9][9]) {
    return &grid[0][0];
}

// The exclusion-table update of one filled cell k. Returns false at the first empty peer without a
// candidate, leaving it and the peers after it untouched.
bool UpdatePeers(int* table, int k, const int* cells, const UnitMasks& masks) {
    for (std::uint8_t p : kGeometry.peers[k]) {
        if (cells[p] != 0)
            continue;
        int n = CountDigits(masks.Candidates(p));
        if (n == 0)
            return false;
        table[p] = 9 - n;
    }
    return true;
}

} // namespace

CSudokuBoard::CSudokuBoard()
    : m_puzzle{}, m_solution{}, m_state(0), m_solutionCount(0), m_blankCount(0), m_entropy(0.0) {}

int CSudokuBoard::ListCandidates(int candidates[9], int row, int column, const int grid[9][9]) {
    const int* cells = Cells(grid);
    const int k = row * 9 + column;
    Mask seen = cells[k] != 0 ? Bit(cells[k]) : Mask{0};
    for (std::uint8_t p : kGeometry.peers[k])
        if (cells[p] != 0)
            seen |= Bit(cells[p]);
    int n = 0;
    for (Mask m = static_cast<Mask>(~seen & kAllDigits); m != 0; m = WithoutLowest(m))
        candidates[n++] = LowestDigit(m);
    return n;
}

bool CSudokuBoard::UpdatePeerExclusions(int table[9][9], int row, int column,
                                        const int grid[9][9]) {
    return UpdatePeers(Cells(table), row * 9 + column, Cells(grid), UnitMasks(Cells(grid)));
}

void CSudokuBoard::BuildExclusionTable(const int grid[9][9], int table[9][9]) {
    const int* cells = Cells(grid);
    int* entries = Cells(table);
    UnitMasks masks(cells);
    bool dead = false;
    for (int k = 0; k < 81; ++k) {
        entries[k] = cells[k] != 0 ? 9 : 0;
        dead = dead || (cells[k] == 0 && masks.Candidates(k) == 0);
    }
    if (!dead) { // every update runs to its end: each empty cell gets its exact entry
        for (int k = 0; k < 81; ++k)
            if (cells[k] == 0)
                entries[k] = 9 - CountDigits(masks.Candidates(k));
        return;
    }
    // A cell without a candidate cuts short each update that reaches it: replay them in order.
    for (int k = 0; k < 81; ++k)
        if (cells[k] != 0)
            UpdatePeers(entries, k, cells, masks);
}

void CSudokuBoard::Solve(int grid[9][9], int table[9][9], bool shuffle, bool capture, int limit) {
    const UnitMasks masks(Cells(grid));
    Board board;
    board.Init(Cells(grid), masks);
    bool dead = false; // an empty cell without a candidate: no solution, and an inexact table
    for (int k = 0; k < 81; ++k)
        dead = dead || (board.cell[k] == 0 && board.cand[k] == 0);

    const int counted = m_solutionCount;
    // Solutions this run may still count, worked out without overflow whatever the counter holds.
    const int wanted = counted >= limit ? 0
                                        : static_cast<int>(std::min<long long>(
                                              INT_MAX, static_cast<long long>(limit) - counted));
    const bool captures = capture && counted == 0;
    auto record = [&](const std::uint8_t* cells) {
        for (int k = 0; k < 81; ++k)
            m_solution[k / 9][k % 9] = cells[k];
    };
    // Books a finished search: its count, its first solution and, at the limit, the grid and
    // table it ended on.
    auto book = [&](const auto& search, const std::uint8_t* cells, auto entryOf) {
        m_solutionCount += search.Found();
        if (captures && search.Found() > 0)
            record(search.First());
        if (m_solutionCount >= limit)
            for (int k = 0; k < 81; ++k) {
                grid[k / 9][k % 9] = cells[k];
                table[k / 9][k % 9] = entryOf(k);
            }
    };

    if (dead || wanted <= 0) {
        TableSearch::State s{board, {}};
        for (int k = 0; k < 81; ++k)
            s.entry[k] = static_cast<std::int8_t>(table[k / 9][k % 9]);
        if (dead && !shuffle && !masks.clash && wanted > 0)
            return; // no solution, and nothing random to draw on the way
        TableSearch search(shuffle, wanted);
        search.Level(s, true);
        book(search, s.board.cell, [&](int k) { return static_cast<int>(s.entry[k]); });
        return;
    }

    // From here on the table is exact. A grid that reaches the limit is complete: all 9s.
    auto complete = [](int) { return 9; };
    DigitBoards s;
    if (shuffle || masks.clash || board.empty == 0) {
        s.Init(board);
        // Every node as documented: random draws follow the shape of the tree, and a grid with a
        // repeated digit is searched as it stands.
        DigitSearch search(shuffle, wanted);
        search.Level(s);
        book(search, s.cell, complete);
        return;
    }

    // Unshuffled, nothing random depends on the shape of the tree, so its outcome may be found
    // by other means. The fast counter first, up to two solutions: with none or one, the count
    // is the answer, and one solution is the first in any order (and, at a limit of 1, the grid
    // the search ends on).
    SolutionCounter counter;
    if (counter.Count(board.cell, 2) < 2) {
        book(counter, counter.First(), complete);
        return;
    }

    // Several solutions. First walk the tree as it is: on a puzzle with plenty of solutions that
    // is the quickest way to count them. Once it has gone a while without finding one, count
    // with the fast counter, and walk the documented tree only for what the count cannot tell —
    // the first solution in its order, and the grid it ends on at the limit — skipping every
    // subtree without a solution.
    constexpr long kPatience = 64;
    s.Init(board);
    {
        PositionMemo memo;
        DigitSearch walk(false, wanted, nullptr, kPatience, &memo);
        walk.Level(s);
        if (!walk.Abandoned()) {
            book(walk, s.cell, complete);
            return;
        }
        s.Init(board);
    }
    const int total = counter.Count(board.cell, wanted);
    if (total < wanted) { // below the limit: only the first solution in the tree's order is left
        if (captures) {
            DigitSearch walk(false, 1, &counter);
            walk.Level(s);
            record(walk.First());
        }
        m_solutionCount += total;
        return;
    }
    DigitSearch walk(false, wanted, &counter);
    walk.Level(s);
    book(walk, s.cell, complete);
}

int CSudokuBoard::HoleTarget(int level) {
    switch (level) {
    case 1:
        return 48;
    case 2:
        return 54;
    case 3:
        return 64;
    default:
        return 0;
    }
}

void CSudokuBoard::Generate(int level) {
    std::memset(m_puzzle, 0, sizeof m_puzzle);
    std::memset(m_solution, 0, sizeof m_solution);
    m_state = 0;
    m_solutionCount = 0;
    m_blankCount = 0;
    const int target = HoleTarget(level);

    int table[9][9];
    BuildExclusionTable(m_puzzle, table);
    Solve(m_puzzle, table, true, true, 1);

    bool tried[81] = {};
    int triedCount = 0; // every DigHole call tries exactly one new cell
    while (m_blankCount < target && triedCount < 81) {
        DigHole(m_puzzle, tried);
        ++triedCount;
    }

    BuildExclusionTable(m_puzzle, table);
    double sum = 0.0;
    for (int r = 0; r < 9; ++r)
        for (int c = 0; c < 9; ++c)
            sum += static_cast<double>(9 - table[r][c]);
    m_entropy = sum / 81.0 / 9.0;
    m_state = 1;
    m_solutionCount = 0;
}

int CSudokuBoard::DigHole(int grid[9][9], bool tried[81]) {
    bool untried = false;
    for (int k = 0; k < 81 && !untried; ++k)
        untried = !tried[k];
    if (!untried)
        return -1;
    int k;
    do
        k = karvelo::Rand() % 81;
    while (tried[k]);
    tried[k] = true;

    int scratch[9][9];
    std::memcpy(scratch, grid, sizeof scratch);
    scratch[k / 9][k % 9] = 0;
    int table[9][9];
    BuildExclusionTable(scratch, table);
    int work[9][9];
    std::memcpy(work, scratch, sizeof work);
    m_solutionCount = 0;
    Solve(work, table, true, false, 2);
    if (m_solutionCount != 1)
        return -1;
    std::memcpy(grid, scratch, sizeof scratch);
    ++m_blankCount;
    return 1;
}

int CSudokuBoard::Load(const int values[81]) {
    // Validate first, then write: a rejected puzzle leaves every field as it was. An out-of-range
    // value is refused like a repeated digit.
    for (int k = 0; k < 81; ++k)
        if (values[k] < 0 || values[k] > 9)
            return 0;
    if (karvelo::ScanUnits(values, karvelo::Blanks::Skip))
        return 0;
    m_blankCount = 0;
    for (int k = 0; k < 81; ++k) {
        m_puzzle[k / 9][k % 9] = values[k];
        m_blankCount += values[k] == 0;
    }
    m_solutionCount = 0;
    std::memset(m_solution, 0, sizeof m_solution);
    m_state = 1;
    return 1;
}
