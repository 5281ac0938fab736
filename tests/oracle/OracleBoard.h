// A plain, step-by-step rendition of the board and its algorithms, kept as the reference that the
// engine is measured against: the differential tests require identical results from both, and
// the benchmarks report the engine's speed as a multiple of this one's.
//
// It is written for obviousness, not speed: every operation follows the documented steps one by
// one, with the same loops, the same orders and the same Rand() calls.
#pragma once

namespace oracle {

struct OracleBoard {
    int m_puzzle[9][9];
    int m_solution[9][9];
    int m_state;
    int m_solutionCount;
    int m_blankCount;
    double m_entropy;

    OracleBoard();

    static int ListCandidates(int candidates[9], int row, int column, const int grid[9][9]);
    static bool UpdatePeerExclusions(int table[9][9], int row, int column, const int grid[9][9]);
    static void BuildExclusionTable(const int grid[9][9], int table[9][9]);
    void Solve(int grid[9][9], int table[9][9], bool shuffle, bool capture, int limit);
    void Generate(int level);
    int DigHole(int grid[9][9], bool tried[81]);
    int Load(const int values[81]);

    // How often the solver's console diagnostic would have been printed.
    int m_diagnostics = 0;

    // For callers that cannot wait for a walk of any size (the fuzzer): with a budget of levels
    // (0: none), Solve stops entering levels once it is spent and says so in m_overBudget; the
    // results are then meaningless.
    long m_levelBudget = 0;
    bool m_overBudget = false;
};

} // namespace oracle
