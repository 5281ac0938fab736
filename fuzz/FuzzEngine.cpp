// Fuzz target for everything that outside input reaches: a puzzle line as the command line reads
// it, or 81 raw integers as a puzzle file delivers them, through loading and the show-answer
// search. Whatever the bytes, nothing may crash and the results must hold together: the count
// stays within the limit, a reported solution obeys the rules and keeps the givens, a refused
// puzzle leaves the board as it was.
#include "CliCore.h"
#include "PuzzleSets.h"
#include "Random.h"
#include "SudokuBoard.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace {

void Require(bool condition) {
    if (!condition)
        std::abort();
}

// A board holding a generated puzzle: something a refusal must leave alone. Made once, so that
// every input's time goes to what the input reaches.
const CSudokuBoard& PreparedBoard() {
    static const CSudokuBoard prepared = [] {
        CSudokuBoard board;
        karvelo::Srand(1);
        board.Generate(1);
        return board;
    }();
    return prepared;
}

// Loads `values`; when accepted, runs the show-answer search with `limit` and checks its result.
void LoadAndSolve(const int values[81], int limit) {
    CSudokuBoard board = PreparedBoard();
    const CSudokuBoard& before = PreparedBoard();
    if (board.Load(values) == 0) {
        Require(std::memcmp(&board, &before, sizeof board) == 0);
        return;
    }
    for (int k = 0; k < 81; ++k)
        Require(values[k] >= 0 && values[k] <= 9 && board.m_puzzle[k / 9][k % 9] == values[k]);

    int work[9][9], table[9][9];
    std::memcpy(work, board.m_puzzle, sizeof work);
    CSudokuBoard::BuildExclusionTable(work, table);
    board.m_solutionCount = 0;
    board.Solve(work, table, false, true, limit);
    Require(board.m_solutionCount >= 0 && board.m_solutionCount <= limit);
    if (board.m_solutionCount == 0)
        return;
    Require(karvelo::testing::IsValidSolution(board.m_solution));
    for (int k = 0; k < 81; ++k)
        if (values[k] != 0)
            Require(board.m_solution[k / 9][k % 9] == values[k]);
    if (board.m_solutionCount < limit)
        Require(std::memcmp(work, board.m_puzzle, sizeof work) == 0); // put back as it came
    else
        Require(karvelo::testing::IsValidSolution(work)); // the grid that reached the limit
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2)
        return 0;
    const int limit = 1 + data[1] % 8;
    if (data[0] % 2 == 0) {
        // A puzzle line, as karvelo-cli reads it.
        karvelo::cli::Cells cells;
        std::string error;
        const std::string_view line(reinterpret_cast<const char*>(data + 2), size - 2);
        if (karvelo::cli::ParsePuzzleLine(line, cells, error))
            LoadAndSolve(cells.data(), limit);
        else
            Require(!error.empty());
    } else {
        // 81 integers, as a puzzle file may hold them: small values mostly, any int sometimes.
        int values[81] = {};
        std::size_t at = 2;
        for (int k = 0; k < 81 && at < size; ++k) {
            const std::uint8_t b = data[at++];
            if (b < 0xF0 || at + 4 > size) {
                values[k] = b % 10 < 6 ? 0 : b % 10; // mostly empty cells
            } else {
                std::uint32_t raw;
                std::memcpy(&raw, data + at, 4);
                at += 4;
                values[k] = static_cast<int>(raw);
            }
        }
        LoadAndSolve(values, limit);
    }
    return 0;
}
