// The puzzle engine: one board record and every algorithm on it.
//
// A grid is 81 ints in row-major order, addressed as grid[row][column]; 0 is an empty cell and
// 1..9 a digit. The peers of a cell are the 20 other cells of its row, column and 3 x 3 box.
//
// An exclusion table is kept beside one grid: 9 for a filled cell, otherwise the number of
// distinct digits among the cell's peers (9 minus its number of candidates).
//
// A candidate list has room for 9 ints: a cell's candidate digits, ascending.
//
// Every operation works on fixed-size arrays passed by pointer, keeps its working storage in
// automatic storage, allocates nothing, throws nothing and logs nothing, with one exception: the
// solver's console diagnostic for a forced cell whose candidate list disagrees with its table
// entry (it cannot happen while the table is exact). Randomness comes from Rand() (Random.h), the
// Windows C runtime's sequence on every platform, which the engine never seeds.
#pragma once

#include <cstring>

class CSudokuBoard {
public:
    int m_puzzle[9][9];   // the current puzzle: givens, 0 for each empty cell
    int m_solution[9][9]; // the first solution captured by Solve; all 0 when none is known
    int m_state;          // 0 no puzzle, 1 puzzle present, 2 its answer has been shown
    int m_solutionCount;  // solutions counted by Solve since the field was last set to 0
    int m_blankCount;     // empty cells of m_puzzle
    double m_entropy;     // entropy figure of the last generated puzzle

    CSudokuBoard();

    // --- candidate analysis (SudokuBoard.cpp) -------------------------------------------------

    // Writes the candidates of (row, column) ascending into the first entries of `candidates`
    // and returns how many there are (0..9). A filled cell's own digit is never a candidate.
    static int ListCandidates(int candidates[9], int row, int column, const int grid[9][9]);

    // Recomputes the entries of the empty peers of the just-filled cell (row, column): column
    // peers top to bottom, row peers left to right, then the four remaining box peers. Stops and
    // returns false at the first empty peer left without a candidate; that peer and the ones after
    // it keep their entries. Never writes the filled cell's own entry.
    static bool UpdatePeerExclusions(int table[9][9], int row, int column, const int grid[9][9]);

    // Builds the exclusion table of `grid` from scratch.
    static void BuildExclusionTable(const int grid[9][9], int table[9][9]);

    // --- solving (SudokuBoard.cpp; the searches it picks and why: engine/README.md) ---------

    // Depth-first search that branches on the first empty cell with the largest table entry and
    // fills forced cells after each placement. Adds 1 to m_solutionCount per solution and stops
    // as soon as it reaches `limit`. With `capture`, the solution that takes the counter from 0 to
    // 1 is copied into m_solution. With `shuffle`, the candidates of each branching cell are tried
    // in an order drawn with Rand(). Below the limit, `grid` and `table` come back exactly as they
    // went in; at the limit they hold the complete grid that reached it. `table` must be the
    // exclusion table of `grid`. A grid without an empty cell counts as one solution. The time
    // grows with `limit` on a grid with many solutions: each one up to the limit is reached.
    void Solve(int grid[9][9], int table[9][9], bool shuffle, bool capture, int limit);

    // --- generating (SudokuBoard.cpp) ---------------------------------------------------------

    // Replaces the board with a new puzzle of `level` (1, 2 or 3: 48, 54 or 64 holes; any other
    // value: none) that has exactly one solution, and stores its entropy figure.
    void Generate(int level);

    // One random attempt to empty an untried cell of `grid` while keeping the solution unique.
    // Returns 1 when the hole was accepted (m_blankCount grows by one), -1 otherwise.
    int DigHole(int grid[9][9], bool tried[81]);

    // Number of holes Generate aims for at `level`.
    static int HoleTarget(int level);

    // --- loading (SudokuBoard.cpp; the rules of the grid in Units.h) --------------------------

    // Makes 81 outside values the current puzzle if no digit repeats in a row, column or box and
    // every value is 0..9. Returns 1 on acceptance, 0 with the board untouched on rejection.
    int Load(const int values[81]);
};

namespace karvelo {

// The show-answer command counts the solutions of a puzzle up to this many.
inline constexpr int kAnswerLimit = 1000;

// The show-answer search on `board`'s current puzzle: Solve on a copy of m_puzzle and its freshly
// built exclusion table, candidates in ascending order, the counter started at 0 and the first
// solution captured. Afterwards m_solutionCount holds the number of solutions, at most `limit`,
// and m_solution the first one (left as it was when there is none); m_puzzle and m_state are
// unchanged. A template, so that the tests' plain rendition of the board runs the same steps.
template <class Board> void SolvePuzzle(Board& board, int limit = kAnswerLimit) {
    int grid[9][9];
    std::memcpy(grid, board.m_puzzle, sizeof grid);
    int table[9][9] = {};
    Board::BuildExclusionTable(grid, table);
    board.m_solutionCount = 0;
    board.Solve(grid, table, false, true, limit);
}

} // namespace karvelo
