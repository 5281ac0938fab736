// Fuzz target for the engine against the test-side rendition of its walk (tests/oracle): the same
// grid, flags, limit and counter on entry go to both, and everything the walk's contract names
// must agree (engine/README.md): the count, the captured solution (or the one left in place), the
// grid and table on return, the board's other fields and the next random draw. The exclusion
// tables both build, and loading, must agree as well.
//
// The first bytes say what to solve and how:
//   byte 0  bits 0-1: the grid: 0 a puzzle line as the command line reads it, 1 81 raw values as
//                     a puzzle file delivers them (both through Load, which refuses repeats and
//                     values outside 0..9), 2 a grid handed to Solve as it stands (repeated
//                     digits and cells without a candidate allowed);
//           bit 2: shuffle; bit 3: capture; bits 4-5: the counter on entry: 0, 0, 1, or the limit
//   byte 1  the limit: 1, 2, the puzzle's count, the count - 1, the count + 1, 1000, or from
//           byte 2: 3 .. 2050, or the largest int (the count is the engine's count up to 1000, for
//           a loaded puzzle; a grid as it stands takes 7 there)
//   byte 2  the seed of the random sequence
// and the rest is the grid. The rendition's walk is the definition, and it may take hours on a
// sparse grid: it gets a budget of levels, and a grid that needs more is compared only on what
// the engine's outcome must satisfy by itself (a count within the limit, solutions that obey the
// rules and keep the givens). Shuffled and unloaded grids are then not solved by the engine
// either, since its walk visits every node too.
#include "CliCore.h"
#include "OracleBoard.h"
#include "PuzzleSets.h"
#include "Random.h"
#include "SudokuBoard.h"

#include <climits>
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

constexpr long kLevelBudget = 100;
constexpr int kAloneLimit = 2000;

// A board holding a generated puzzle: something a refusal must leave alone. Made once, so that
// every input's time goes to what the input reaches.
template <class Board> const Board& PreparedBoard() {
    static const Board prepared = [] {
        Board board;
        karvelo::Srand(1);
        board.Generate(1);
        return board;
    }();
    return prepared;
}

template <class A, class B> bool SameBoard(const A& a, const B& b) {
    return std::memcmp(a.m_puzzle, b.m_puzzle, sizeof a.m_puzzle) == 0 &&
           std::memcmp(a.m_solution, b.m_solution, sizeof a.m_solution) == 0 &&
           a.m_state == b.m_state && a.m_solutionCount == b.m_solutionCount &&
           a.m_blankCount == b.m_blankCount && a.m_entropy == b.m_entropy;
}

bool SameGrid(const int a[9][9], const int b[9][9]) {
    return std::memcmp(a, b, sizeof(int) * 81) == 0;
}

struct Call {
    bool shuffle, capture;
    int counterChoice; // 0..3
    int limitChoice;   // byte 1
    int seed;          // byte 2
};

int LimitOf(const Call& call, int count) {
    switch (call.limitChoice % 8) {
    case 0:
        return 1;
    case 1:
        return 2;
    case 2:
        return count > 0 ? count : 1;
    case 3:
        return count > 1 ? count - 1 : 1;
    case 4:
        return count + 1;
    case 5:
        return 1000;
    case 6:
        return 3 + call.seed * 8 + call.limitChoice / 8;
    default:
        return INT_MAX;
    }
}

int CounterOf(const Call& call, int limit) {
    switch (call.counterChoice) {
    case 2:
        return 1;
    case 3: // at the limit already; not at the largest, where one more would overflow
        return limit < INT_MAX ? limit : 0;
    default:
        return 0;
    }
}

// A complete grid that obeys the rules and keeps the givens of `puzzle`.
bool Completes(const int solution[9][9], const int puzzle[9][9]) {
    for (int k = 0; k < 81; ++k)
        if (puzzle[k / 9][k % 9] != 0 && solution[k / 9][k % 9] != puzzle[k / 9][k % 9])
            return false;
    return karvelo::testing::IsValidSolution(solution);
}

// The engine's outcome on its own, from a counter below the limit: what any correct outcome
// satisfies. `marked` is m_solution as it was before.
void CheckAlone(const int puzzle[9][9], const CSudokuBoard& board, const int grid[9][9],
                const int marked[9][9], const Call& call, int counter, int limit) {
    Require(board.m_solutionCount >= counter && board.m_solutionCount <= limit);
    if (call.capture && counter == 0 && board.m_solutionCount > 0)
        Require(Completes(board.m_solution, puzzle));
    else
        Require(SameGrid(board.m_solution, marked));
    if (board.m_solutionCount == limit)
        Require(Completes(grid, puzzle)); // the grid that reached the limit
    else
        Require(SameGrid(grid, puzzle)); // put back as it came
}

// Solve on both, from `puzzle` and each side's board as `engine` and `oracle` hold it.
void SolveBoth(const int puzzle[9][9], CSudokuBoard engine, oracle::OracleBoard oracle,
               const Call& call, int limit, bool loaded) {
    // Something to overwrite, so that a missing or extra capture shows.
    for (int k = 0; k < 81; ++k)
        engine.m_solution[k / 9][k % 9] = oracle.m_solution[k / 9][k % 9] = k % 9 + 1;
    const int counter = CounterOf(call, limit);
    engine.m_solutionCount = oracle.m_solutionCount = counter;

    int engineGrid[9][9], oracleGrid[9][9], engineTable[9][9], oracleTable[9][9];
    std::memcpy(engineGrid, puzzle, sizeof engineGrid);
    std::memcpy(oracleGrid, puzzle, sizeof oracleGrid);
    CSudokuBoard::BuildExclusionTable(engineGrid, engineTable);
    oracle::OracleBoard::BuildExclusionTable(oracleGrid, oracleTable);
    Require(SameGrid(engineTable, oracleTable));

    karvelo::Srand(static_cast<unsigned>(call.seed));
    oracle.m_levelBudget = kLevelBudget;
    oracle.Solve(oracleGrid, oracleTable, call.shuffle, call.capture, limit);
    const int oracleNext = karvelo::Rand();
    if (oracle.m_overBudget) {
        // The engine alone: not where its own walk visits every node, nor up to a limit that
        // counting takes minutes to reach.
        if (!loaded || call.shuffle || counter >= limit || limit > kAloneLimit)
            return;
        int marked[9][9];
        std::memcpy(marked, engine.m_solution, sizeof marked);
        engine.Solve(engineGrid, engineTable, false, call.capture, limit);
        CheckAlone(puzzle, engine, engineGrid, marked, call, counter, limit);
        return;
    }

    karvelo::Srand(static_cast<unsigned>(call.seed));
    engine.Solve(engineGrid, engineTable, call.shuffle, call.capture, limit);
    Require(karvelo::Rand() == oracleNext);
    Require(SameBoard(engine, oracle));
    Require(SameGrid(engineGrid, oracleGrid));
    Require(SameGrid(engineTable, oracleTable));
}

// Loads `values` on both; when accepted, solves the puzzle on both.
void LoadAndSolve(const int values[81], const Call& call) {
    CSudokuBoard engine = PreparedBoard<CSudokuBoard>();
    oracle::OracleBoard oracle = PreparedBoard<oracle::OracleBoard>();
    Require(SameBoard(engine, oracle));
    const int accepted = engine.Load(values);
    Require(accepted == oracle.Load(values));
    Require(SameBoard(engine, oracle));
    if (accepted == 0) {
        Require(SameBoard(engine, PreparedBoard<CSudokuBoard>()));
        return;
    }
    // The puzzle's count, as the show-answer search gives it, where the limit depends on it.
    int count = 0;
    if (const int choice = call.limitChoice % 8; choice >= 2 && choice <= 4) {
        CSudokuBoard counted = engine;
        karvelo::SolvePuzzle(counted, karvelo::kAnswerLimit);
        count = counted.m_solutionCount;
    }
    SolveBoth(engine.m_puzzle, engine, oracle, call, LimitOf(call, count), true);
}

// Solves a grid as it stands on both, from fresh boards.
void SolveAsItStands(const int values[81], const Call& call) {
    int grid[9][9];
    for (int k = 0; k < 81; ++k)
        grid[k / 9][k % 9] = values[k];
    SolveBoth(grid, CSudokuBoard(), oracle::OracleBoard(), call, LimitOf(call, 7), false);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 3)
        return 0;
    const Call call{(data[0] & 4) != 0, (data[0] & 8) != 0, data[0] >> 4 & 3, data[1], data[2]};
    const int form = data[0] & 3;
    if (form == 0) {
        // A puzzle line, as karvelo-cli reads it.
        karvelo::cli::Cells cells;
        std::string error;
        const std::string_view line(reinterpret_cast<const char*>(data + 3), size - 3);
        if (karvelo::cli::ParsePuzzleLine(line, cells, error))
            LoadAndSolve(cells.data(), call);
        else
            Require(!error.empty());
        return 0;
    }
    // 81 values: small ones mostly, mostly empty cells, and in a puzzle file any int sometimes.
    int values[81] = {};
    std::size_t at = 3;
    for (int k = 0; k < 81 && at < size; ++k) {
        const std::uint8_t b = data[at++];
        if (form == 1 && b >= 0xF0 && at + 4 <= size) {
            std::uint32_t raw;
            std::memcpy(&raw, data + at, 4);
            at += 4;
            values[k] = static_cast<int>(raw);
        } else {
            values[k] = b < 0x90 ? 0 : 1 + b % 9;
        }
    }
    if (form == 1)
        LoadAndSolve(values, call);
    else
        SolveAsItStands(values, call);
    return 0;
}
