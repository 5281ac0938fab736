// Another version of the engine beside this one in the same program: its sources (the folder
// KARVELO_BENCH_BASELINE, e.g. `git archive main engine`) built with CSudokuBoard and the
// engine's namespace renamed, so that both link. The benchmark reaches it through one function.
#include "SudokuBoard.h" // the baseline's own header: the build puts its folder first

#include <cstring>

// The show-answer job on `cells` with the baseline: the count up to `limit`, the first solution
// written to `solution`.
int BaselineShowAnswer(const int cells[9][9], int limit, int solution[9][9]) {
    static CSudokuBoard board; // as the build names it: the baseline's board
    std::memcpy(board.m_puzzle, cells, sizeof board.m_puzzle);
    karvelo::SolvePuzzle(board, limit);
    std::memcpy(solution, board.m_solution, sizeof board.m_solution);
    return board.m_solutionCount;
}
