#include "SudokuBoard.h"

#include "Candidates.h"
#include "DigitSearch.h"
#include "SolutionCounter.h"
#include "TableSearch.h"
#include "UnshuffledWalk.h"

#include <algorithm>
#include <climits>
#include <cstring>

using namespace karvelo::engine;

namespace {

// A grid seen as 81 consecutive ints (the rows of an int[9][9] are contiguous).
const int* Flat(const int grid[9][9]) {
    return &grid[0][0];
}
int* Flat(int grid[9][9]) {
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

// ---------------------------------------------------------------------------------------------
// One call of Solve. It looks at the grid once (its cells, candidates, dead cells and repeats),
// then Solve hands it to the search that fits (engine/README.md says why each reaches the
// documented search's outcome):
//
//   SearchTable       the documented search itself, on the exclusion table (TableSearch.h):
//                     for a grid with a dead cell (an empty cell without a candidate), whose
//                     table is not exact, and for a call with nothing left to count;
//   SearchEveryNode   the digit-board search at every node (DigitSearch.h): when the random
//                     draws follow the shape of the tree (shuffled), or the grid repeats a digit
//                     or has no empty cell;
//   SearchUnshuffled  nothing random at stake: the counter first (SolutionCounter.h), then the
//                     walk with its shortcuts (UnshuffledWalk.h).
//
// Each books its outcome the same way: the solutions it counted, the first one when this call
// captures, and — once the counter reaches the limit — the grid and table it ended on.
class SolveCall {
public:
    SolveCall(CSudokuBoard& board, int grid[9][9], int table[9][9], bool capture, int limit)
        : m_board(board), m_grid(Flat(grid)), m_table(Flat(table)), m_limit(limit),
          m_masks(m_grid) {
        m_start.Init(m_grid, m_masks);
        for (int k = 0; k < 81; ++k)
            m_dead = m_dead || (m_start.cell[k] == 0 && m_start.cand[k] == 0);
        // What this call may still count, worked out without overflow whatever the counter holds.
        const int counted = board.m_solutionCount;
        m_wanted = counted >= limit ? 0
                                    : static_cast<int>(std::min<long long>(
                                          INT_MAX, static_cast<long long>(limit) - counted));
        m_captures = capture && counted == 0;
    }

    bool HasDeadCell() const { return m_dead; }
    bool HasRepeat() const { return m_masks.clash; }
    bool IsComplete() const { return m_start.empty == 0; }
    int Wanted() const { return m_wanted; }

    void SearchTable(bool shuffle) {
        if (m_dead && !shuffle && m_wanted > 0)
            return; // no solution, and nothing random to draw on the way
        TableSearch::State s{m_start, {}};
        for (int k = 0; k < 81; ++k)
            s.entry[k] = static_cast<std::int8_t>(m_table[k]);
        TableSearch search(shuffle, m_wanted);
        search.Level(s, true);
        Book(search.Solutions(), search.First(), s.board.cell, s.entry);
    }

    // From here on the table is exact, and a grid that reaches the limit is complete: all 9s.

    void SearchEveryNode(bool shuffle) {
        DigitBoards s;
        s.Init(m_start);
        DigitSearch search(shuffle, m_wanted);
        search.Level(s);
        Book(search.Solutions(), search.First(), s.cell);
    }

    void SearchUnshuffled() {
        // Fewer than two solutions: the count is the answer, and a single solution is the first
        // in any order (and, at a limit of 1, the grid the search ends on).
        SolutionCounter counter;
        if (counter.Count(m_start.cell, 2) < 2) {
            Book(counter.Solutions(), counter.First(), counter.First());
            return;
        }
        DigitBoards s;
        s.Init(m_start);
        PositionMemo memo;
        UnshuffledWalk walk(m_wanted, memo);
        walk.Walk(s);
        Book(walk.Solutions(), walk.First(), walk.Last());
    }

private:
    void Record(const std::uint8_t* cells) {
        for (int k = 0; k < 81; ++k)
            m_board.m_solution[k / 9][k % 9] = cells[k];
    }

    // Books a finished search: its count, its first solution and, at the limit, the grid it ended
    // on (`last`) and that grid's table: `entries`, or all 9s when not given.
    void Book(int solutions, const std::uint8_t* first, const std::uint8_t* last,
              const std::int8_t* entries = nullptr) {
        m_board.m_solutionCount += solutions;
        if (m_captures && solutions > 0)
            Record(first);
        if (m_board.m_solutionCount >= m_limit)
            for (int k = 0; k < 81; ++k) {
                m_grid[k] = last[k];
                m_table[k] = entries != nullptr ? entries[k] : 9;
            }
    }

    CSudokuBoard& m_board;
    int* m_grid;
    int* m_table;
    int m_limit;
    int m_wanted;
    bool m_captures;
    UnitMasks m_masks;
    Board m_start; // the grid as the call found it, with its candidates
    bool m_dead = false;
};

} // namespace

CSudokuBoard::CSudokuBoard()
    : m_puzzle{}, m_solution{}, m_state(0), m_solutionCount(0), m_blankCount(0), m_entropy(0.0) {}

int CSudokuBoard::ListCandidates(int candidates[9], int row, int column, const int grid[9][9]) {
    const int* cells = Flat(grid);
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
    return UpdatePeers(Flat(table), row * 9 + column, Flat(grid), UnitMasks(Flat(grid)));
}

void CSudokuBoard::BuildExclusionTable(const int grid[9][9], int table[9][9]) {
    const int* cells = Flat(grid);
    int* entries = Flat(table);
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
    SolveCall call(*this, grid, table, capture, limit);
    if (call.HasDeadCell() || call.Wanted() <= 0) {
        call.SearchTable(shuffle);
    } else if (shuffle || call.HasRepeat() || call.IsComplete()) {
        call.SearchEveryNode(shuffle);
    } else {
        call.SearchUnshuffled();
    }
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
