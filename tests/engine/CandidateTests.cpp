#include "EngineTesting.h"
#include "OracleBoard.h"

#include <gtest/gtest.h>

namespace {

using karvelo::testing::Grid;
using karvelo::testing::kSampleSolution;

// The candidate operations have no state, so each test runs on the engine and on the reference.
template <class B> class CandidateTest : public ::testing::Test {};
using Boards = ::testing::Types<CSudokuBoard, oracle::OracleBoard>;
TYPED_TEST_SUITE(CandidateTest, Boards);

TYPED_TEST(CandidateTest, ListsMissingDigitsAscendingCountingEachDigitOnce) {
    struct Case {
        const char* grid;
        int row, column;
        std::vector<int> expected;
    };
    const Case cases[] = {
        {"", 4, 4, {1, 2, 3, 4, 5, 6, 7, 8, 9}},
        // Row 0 holds 1..4, column 0 holds 5..7, box holds 8: only 9 is left.
        {"012340000"
         "800000000"
         "000000000"
         "500000000"
         "600000000"
         "700000000",
         0,
         0,
         {9}},
        // 3 stands in the row and in the box, 4 in the column and in the box.
        {"000000000"
         "003000000"
         "040000000"
         "000000000"
         "000000000"
         "000000000"
         "400000000",
         1,
         0,
         {1, 2, 5, 6, 7, 8, 9}},
        // A filled cell alone on the board: its own digit is not a candidate.
        {"000050000", 0, 4, {1, 2, 3, 4, 6, 7, 8, 9}},
    };
    for (const auto& c : cases) {
        std::string text = c.grid;
        Grid g(text + std::string(81 - text.size(), '0'));
        int list[9] = {};
        int n = TypeParam::ListCandidates(list, c.row, c.column, g.cells);
        ASSERT_EQ(n, static_cast<int>(c.expected.size())) << c.grid;
        for (int i = 0; i < 9; ++i)
            EXPECT_EQ(list[i], i < n ? c.expected[i] : 0) << "entry " << i;
    }
}

TYPED_TEST(CandidateTest, FilledCellOfCompleteGridHasNoCandidateAndListIsUntouched) {
    Grid g(kSampleSolution);
    int list[9] = {};
    EXPECT_EQ(TypeParam::ListCandidates(list, 3, 7, g.cells), 0);
    for (int v : list)
        EXPECT_EQ(v, 0);
}

TYPED_TEST(CandidateTest, PlacingADigitUpdatesExactlyItsTwentyPeers) {
    Grid g;
    int table[9][9];
    for (auto& row : table)
        for (int& e : row)
            e = 5; // stale marks: whatever is not rewritten keeps them
    g.cells[4][4] = 7;
    table[4][4] = 9;
    EXPECT_TRUE(TypeParam::UpdatePeerExclusions(table, 4, 4, g.cells));
    int peers = 0;
    for (int r = 0; r < 9; ++r)
        for (int c = 0; c < 9; ++c) {
            bool peer = (r == 4 || c == 4 || (r / 3 == 1 && c / 3 == 1)) && !(r == 4 && c == 4);
            peers += peer;
            EXPECT_EQ(table[r][c], r == 4 && c == 4 ? 9 : peer ? 1 : 5) << r << "," << c;
        }
    EXPECT_EQ(peers, 20);
}

TYPED_TEST(CandidateTest, UpdateStopsAtAPeerLeftWithoutCandidate) {
    // Cell (0,0) gets 9, the last candidate of (4,0): column peers above (4,0) are rewritten,
    // (4,0) and everything after it in visiting order keep their old entries.
    Grid g("000000000"
           "000000000"
           "000000000"
           "000000000"
           "012345678");
    int table[9][9];
    for (auto& row : table)
        for (int& e : row)
            e = 6;
    g.cells[0][0] = 9;
    EXPECT_FALSE(TypeParam::UpdatePeerExclusions(table, 0, 0, g.cells));
    EXPECT_EQ(table[1][0], 1); // rewritten: the peer sees the 9 only
    EXPECT_EQ(table[2][0], 1);
    EXPECT_EQ(table[3][0], 3); // sees 9, and 1 and 2 in its box
    EXPECT_EQ(table[4][0], 6); // the dead peer keeps its entry
    EXPECT_EQ(table[5][0], 6); // and so does every peer after it
    EXPECT_EQ(table[0][1], 6); // row peers come after the column
    EXPECT_EQ(table[0][0], 6); // the filled cell's own entry is never written
}

TYPED_TEST(CandidateTest, ExclusionTableOfEmptyCompleteAndDeadGrids) {
    int table[9][9];
    Grid empty;
    TypeParam::BuildExclusionTable(empty.cells, table);
    for (auto& row : table)
        for (int e : row)
            EXPECT_EQ(e, 0);

    Grid full(kSampleSolution);
    TypeParam::BuildExclusionTable(full.cells, table);
    for (auto& row : table)
        for (int e : row)
            EXPECT_EQ(e, 9);

    // (4,0) has no candidate left: its entry stays 0 although all its peers are known.
    Grid dead("900000000"
              "000000000"
              "000000000"
              "000000000"
              "012345678");
    TypeParam::BuildExclusionTable(dead.cells, table);
    EXPECT_EQ(table[4][0], 0);
    EXPECT_EQ(table[0][0], 9);
    EXPECT_EQ(table[4][1], 9);
}

TEST(Board, StartsEmpty) {
    CSudokuBoard b;
    EXPECT_EQ(b.m_state, 0);
    EXPECT_EQ(b.m_solutionCount, 0);
    EXPECT_EQ(b.m_blankCount, 0);
    EXPECT_EQ(b.m_entropy, 0.0);
    for (int k = 0; k < 81; ++k) {
        EXPECT_EQ(b.m_puzzle[k / 9][k % 9], 0);
        EXPECT_EQ(b.m_solution[k / 9][k % 9], 0);
    }
}

} // namespace
