// The arrow keys between the cells: over the givens to the next cell to fill in, never off the
// grid, and a digit typed after a move replaces the one the cell held.
#include "GuiFixture.h"

namespace karvelo::testing {
namespace {

struct ArrowCase {
    const char* name;
    int row, column;       // the cell clicked first
    const char* keys;      // then pressed one after another: U, D, L, R for up, down, left, right
    int endRow, endColumn; // the cell with the focus afterwards
    friend void PrintTo(const ArrowCase& c, std::ostream* os) { *os << c.name; }
};

// On the sample:
//   row 0: . . . . . 5 . 4 8      column 0, top down: . 5 8 6 . . . 4 .
//   row 2: 8 1 . 7 . 3 . . .      column 8, top down: 8 3 . . 6 . . . .
//   row 3: 6 . 9 . . 7 . . .      column 4, top down: . 1 . . . 8 . . 4
const ArrowCase kArrowCases[] = {
    {"TopLeftCornerStaysUpAndLeft", 0, 0, "UL", 0, 0},
    {"DownOverThreeGivens", 0, 0, "D", 4, 0},
    {"RightOverAGivenThenStopsBeforeTheLastTwo", 0, 4, "RR", 0, 6},
    {"LeftOverAGiven", 0, 6, "L", 0, 4},
    {"UpOverAGiven", 8, 0, "U", 6, 0},
    {"BottomRightCornerStaysDownAndRight", 8, 8, "DR", 8, 8},
    {"RightDownLeftUp", 2, 2, "RDLU", 1, 3},
    {"UpOverAGivenToTheLastCellBelowTheTopGivens", 8, 8, "UUUUUU", 2, 8},
};

Key ArrowKey(char letter) {
    switch (letter) {
    case 'U':
        return Key::Up;
    case 'D':
        return Key::Down;
    case 'L':
        return Key::Left;
    default:
        return Key::Right;
    }
}

class ArrowKeyTest : public GuiTest, public ::testing::WithParamInterface<ArrowCase> {};

TEST_P(ArrowKeyTest, MovesToTheNearestCellToFillIn) {
    const ArrowCase& c = GetParam();
    RunMain([&](CKarveloDlg& dlg) {
        ImportTyped(kSample);
        const std::wstring cells = CellTexts();
        ui.TypeKeys(Cell(c.row, c.column), L"");
        ASSERT_TRUE(ui.HasFocus(Cell(c.row, c.column)));
        for (const char* key = c.keys; *key != '\0'; ++key) {
            ui.PressDialogKey(ArrowKey(*key));
        }
        EXPECT_TRUE(ui.HasFocus(Cell(c.endRow, c.endColumn)));
        EXPECT_EQ(CellTexts(), cells);
        EXPECT_EQ(dlg.m_board.m_state, 1);
    });
    EXPECT_TRUE(Boxes().empty());
}

INSTANTIATE_TEST_SUITE_P(Sample, ArrowKeyTest, ::testing::ValuesIn(kArrowCases), CaseName());

using ArrowKeyEntryTest = GuiTest;

TEST_F(ArrowKeyEntryTest, ADigitTypedAfterAMoveReplacesTheCellsDigitAndIsChecked) {
    RunMain([&](CKarveloDlg& dlg) {
        ImportTyped(kSample);
        const std::wstring givens = PuzzleOf(dlg.m_board);
        ui.TypeKeys(Cell(0, 4), L"2");
        ui.TypeKeys(Cell(0, 6), L"1");

        // Over the given 5 to the 1, which the 7 replaces: one change, checked, no conflict.
        ui.PressKey(Cell(0, 4), Key::Right);
        ASSERT_TRUE(ui.HasFocus(Cell(0, 6)));
        ui.TypeKeys(Cell(0, 6), L"7");
        EXPECT_EQ(ui.Text(Cell(0, 6)), L"7");
        EXPECT_TRUE(Boxes().empty());

        // Back over the 5 to the 2: a 4 repeats the given 4 of the row, and stays.
        ui.PressDialogKey(Key::Left);
        ASSERT_TRUE(ui.HasFocus(Cell(0, 4)));
        ui.TypeKeys(Cell(0, 4), L"4");
        EXPECT_EQ(Boxes(), (std::vector<MessageBoxRecord>{{L"警告", L"同行有冲突"}}));
        EXPECT_EQ(ui.Text(Cell(0, 4)), L"4");

        // Down over the given 1 into an empty cell: a 5 repeats the given 5 of its box only.
        ui.PressDialogKey(Key::Down);
        ASSERT_TRUE(ui.HasFocus(Cell(2, 4)));
        ui.TypeKeys(Cell(2, 4), L"5");
        EXPECT_EQ(Boxes(), (std::vector<MessageBoxRecord>{{L"警告", L"子网格有冲突"}}));
        EXPECT_EQ(ui.Text(Cell(2, 4)), L"5");

        // The givens were passed over, never changed.
        EXPECT_EQ(ui.Text(Cell(0, 5)), L"5");
        EXPECT_EQ(ui.Text(Cell(1, 4)), L"1");
        EXPECT_EQ(PuzzleOf(dlg.m_board), givens);
    });
}

} // namespace
} // namespace karvelo::testing
