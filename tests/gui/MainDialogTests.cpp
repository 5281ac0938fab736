// The main dialog at start-up, its puzzle commands in every board state, and how it ends.
#include "GuiFixture.h"
#include "Random.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace karvelo::testing {
namespace {

using MainDialogTest = GuiTest;

// Drives the main dialog as a user would and compares what it shows, which message boxes it raises
// and what the board behind it holds. Each test hands RunMain a script that runs while the dialog
// is open; it acts through ui and can read dlg.m_board directly. Boxes() hands over the messages
// raised since its last call, so a check after RunMain sees only what the script left untaken. The
// tests follow m_state from 0 without a puzzle to 1 with one, and to 2 once the answer was shown.
// Parameterised fixtures rerun one script for several levels, grids or key presses.
const MessageBoxRecord kNoPuzzle{L"警告", L"当前没有题目"};
const MessageBoxRecord kOneSolution{L"提示", L"当前题目解的个数为 1"};
const MessageBoxRecord kCorrect{L"提示", L"恭喜你，回答正确"};
const MessageBoxRecord kIncomplete{L"警告", L"没有填完"};
const MessageBoxRecord kWrong{L"警告", L"答案错误"};

TEST_F(MainDialogTest, StartsWithDisabledEmptyCellsAndEasyChecked) {
    RunMain([&](CKarveloDlg& dlg) {
        EXPECT_EQ(ui.ActiveDialogCaption(), L"Sudoku");
        // CellTexts() gives one character per cell, row by row, with '.' for an empty one;
        // EnabledMask() does the same with 'd' for disabled and 'e' for enabled.
        EXPECT_EQ(CellTexts(), std::wstring(81, L'.'));
        EXPECT_EQ(EnabledMask(), std::wstring(81, L'd'));
        for (int id : {IDC_EDIT_ENTROPY, IDC_EDIT_KNOWN, IDC_EDIT_GEN_MS, IDC_EDIT_SOLVE_MS}) {
            EXPECT_FALSE(ui.IsEnabled(id)) << id;
            EXPECT_EQ(ui.Text(id), L"") << id;
        }
        EXPECT_TRUE(ui.IsChecked(IDC_RADIO_EASY));
        EXPECT_FALSE(ui.IsChecked(IDC_RADIO_MEDIUM));
        EXPECT_FALSE(ui.IsChecked(IDC_RADIO_HARD));
        EXPECT_EQ(dlg.m_board.m_state, 0);
        // A disabled cell takes no typing.
        ui.TypeKeys(Cell(0, 0), L"5");
        EXPECT_EQ(ui.Text(Cell(0, 0)), L"");
    });
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(MainDialogTest, RadioButtonsFormOneGroup) {
    RunMain([&](CKarveloDlg&) {
        ui.Click(IDC_RADIO_HARD);
        // The comparison stands in its own parentheses because the preprocessor would otherwise
        // split the macro's arguments at the commas inside the braces.
        EXPECT_EQ((std::vector{ui.IsChecked(IDC_RADIO_EASY), ui.IsChecked(IDC_RADIO_MEDIUM),
                               ui.IsChecked(IDC_RADIO_HARD)}),
                  (std::vector{false, false, true}));
        ui.Click(IDC_RADIO_MEDIUM);
        EXPECT_EQ((std::vector{ui.IsChecked(IDC_RADIO_EASY), ui.IsChecked(IDC_RADIO_MEDIUM),
                               ui.IsChecked(IDC_RADIO_HARD)}),
                  (std::vector{false, true, false}));
        ui.Click(IDC_RADIO_EASY);
        EXPECT_EQ((std::vector{ui.IsChecked(IDC_RADIO_EASY), ui.IsChecked(IDC_RADIO_MEDIUM),
                               ui.IsChecked(IDC_RADIO_HARD)}),
                  (std::vector{true, false, false}));
    });
}

TEST_F(MainDialogTest, AnswerAndSubmitWithoutPuzzleWarnAndClearDoesNothing) {
    RunMain([&](CKarveloDlg& dlg) {
        ui.Click(IDC_BTN_ANSWER);
        EXPECT_EQ(Boxes(), std::vector{kNoPuzzle});
        ui.ChooseMenuCommand(ID_MENU_ANSWER);
        EXPECT_EQ(Boxes(), std::vector{kNoPuzzle});
        ui.Click(IDC_BTN_SUBMIT);
        EXPECT_EQ(Boxes(), std::vector{kNoPuzzle});
        ui.Click(IDC_BTN_CLEAR);
        EXPECT_TRUE(Boxes().empty());
        EXPECT_EQ(dlg.m_board.m_state, 0);
        EXPECT_EQ(ui.Text(IDC_EDIT_SOLVE_MS), L"");
    });
}

struct LevelCase {
    int radio;
    bool fromMenu;
    int level;
    // GoogleTest finds this friend by argument-dependent lookup and prints a failing parameter
    // with it; without it the report would show raw bytes.
    friend void PrintTo(const LevelCase& c, std::ostream* os) {
        *os << "level " << c.level << (c.fromMenu ? " from the menu" : "");
    }
};

class CreateTest : public GuiTest, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(CreateTest, ShowsTheNewPuzzleAndItsFigures) {
    const LevelCase c = GetParam();
    RunMain([&](CKarveloDlg& dlg) {
        ui.Click(c.radio);
        // The dialog seeded the random sequence at start-up; seed it again so that the puzzle of
        // the chosen level can be generated beside it.
        karvelo::Srand(20190711u);
        if (c.fromMenu) {
            ui.ChooseMenuCommand(ID_MENU_GENERATE);
        } else {
            ui.Click(IDC_BTN_CREATE);
        }
        const CSudokuBoard& b = dlg.m_board;
        CSudokuBoard reference;
        // Creating the puzzle in the dialog used up part of the random sequence, so it is rewound
        // here. Both boards then draw the same numbers; a draw added on one side only would make
        // the puzzles differ.
        karvelo::Srand(20190711u);
        reference.Generate(c.level);
        EXPECT_EQ(PuzzleOf(b), PuzzleOf(reference));
        EXPECT_EQ(b.m_blankCount, reference.m_blankCount);
        EXPECT_EQ(b.m_state, 1);
        std::wstring expectedCells;
        std::wstring expectedMask;
        for (int k = 0; k < 81; ++k) {
            // k counts cells row by row: k = 40 is row 4, column 4. A given such as 7 is expected
            // as the text 7 in a disabled cell, a 0 as an empty, enabled one.
            const int v = b.m_puzzle[k / 9][k % 9];
            expectedCells += v ? static_cast<wchar_t>(L'0' + v) : L'.';
            expectedMask += v ? L'd' : L'e';
        }
        EXPECT_EQ(CellTexts(), expectedCells);
        EXPECT_EQ(EnabledMask(), expectedMask);
        wchar_t entropy[32];
        // %lf writes six decimals, so an entropy of 2.5 would have to read 2.500000 in the field.
        std::swprintf(entropy, 32, L"%lf", b.m_entropy);
        EXPECT_EQ(ui.Text(IDC_EDIT_ENTROPY), entropy);
        EXPECT_EQ(ui.Text(IDC_EDIT_KNOWN), std::to_wstring(81 - b.m_blankCount));
        EXPECT_FALSE(ui.Text(IDC_EDIT_GEN_MS).empty());
        EXPECT_EQ(ui.Text(IDC_EDIT_SOLVE_MS), L"");
        for (int id : {IDC_BTN_CREATE, IDC_BTN_CLEAR, IDC_BTN_ANSWER, IDC_BTN_SUBMIT}) {
            EXPECT_TRUE(ui.IsEnabled(id)) << id;
        }
    });
    // The cells are written while the entry check listens: it must stay silent.
    EXPECT_TRUE(Boxes().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Levels, CreateTest,
    ::testing::Values(LevelCase{IDC_RADIO_EASY, false, 1}, LevelCase{IDC_RADIO_MEDIUM, false, 2},
                      LevelCase{IDC_RADIO_HARD, false, 3}, LevelCase{IDC_RADIO_MEDIUM, true, 2}),
    [](const ::testing::TestParamInfo<LevelCase>& p) {
        // The suffix keeps the names distinct, as GoogleTest requires: medium occurs twice and
        // gives Level2 and Level2FromMenu.
        return "Level" + std::to_string(p.param.level) + (p.param.fromMenu ? "FromMenu" : "");
    });

TEST_F(MainDialogTest, ShowAnswerSolvesOnceAndRefillsTheCellsEachTime) {
    RunMain([&](CKarveloDlg& dlg) {
        ui.Click(IDC_BTN_CREATE);
        ui.Click(IDC_BTN_ANSWER);
        EXPECT_EQ(Boxes(), std::vector{kOneSolution});
        EXPECT_EQ(dlg.m_board.m_state, 2);
        const std::wstring solveTime = ui.Text(IDC_EDIT_SOLVE_MS);
        EXPECT_GE(std::stoi(solveTime), 1);
        std::wstring solution;
        for (int k = 0; k < 81; ++k) {
            solution += static_cast<wchar_t>(L'0' + dlg.m_board.m_solution[k / 9][k % 9]);
        }
        EXPECT_EQ(CellTexts(), solution);

        // Empty a solution digit, then ask again: no new solve (a second one would count on to
        // 2), the same time, the cell refilled.
        int blank = 0;
        // Finds the first cell that is not a given, relying on the puzzle having one; with row 0
        // starting 5 3 0 the loop stops at blank = 2.
        while (dlg.m_board.m_puzzle[blank / 9][blank % 9] != 0) {
            ++blank;
        }
        ui.PressKey(IDC_CELL_FIRST + blank, Key::Backspace);
        EXPECT_EQ(ui.Text(IDC_CELL_FIRST + blank), L"");
        ui.ChooseMenuCommand(ID_MENU_ANSWER);
        EXPECT_EQ(Boxes(), std::vector{kOneSolution});
        EXPECT_EQ(ui.Text(IDC_EDIT_SOLVE_MS), solveTime);
        EXPECT_EQ(CellTexts(), solution);

        // Clear empties the solution digits again and leaves the givens and the state.
        ui.Click(IDC_BTN_CLEAR);
        for (int k = 0; k < 81; ++k) {
            const int v = dlg.m_board.m_puzzle[k / 9][k % 9];
            EXPECT_EQ(ui.Text(IDC_CELL_FIRST + k), v ? std::to_wstring(v) : L"") << k;
        }
        EXPECT_EQ(dlg.m_board.m_state, 2);
        ui.Click(IDC_BTN_ANSWER);
        // Clear took the solution digits away but left the state at 2, so this refill uses the
        // stored solution: the count stays 1 and the time unchanged.
        EXPECT_EQ(Boxes(), std::vector{kOneSolution});
        EXPECT_EQ(ui.Text(IDC_EDIT_SOLVE_MS), solveTime);

        ui.Click(IDC_BTN_SUBMIT);
        EXPECT_EQ(Boxes(), std::vector{kCorrect});
    });
}

TEST_F(MainDialogTest, CreateReplacesAShownAnswer) {
    RunMain([&](CKarveloDlg& dlg) {
        ui.Click(IDC_BTN_CREATE);
        ui.Click(IDC_BTN_ANSWER);
        // Takes the answer's message away, so that the check after RunMain speaks for the second
        // creation alone.
        Boxes();
        ui.Click(IDC_BTN_CREATE);
        EXPECT_EQ(dlg.m_board.m_state, 1);
        EXPECT_EQ(ui.Text(IDC_EDIT_SOLVE_MS), L"");
        const std::wstring cells = CellTexts();
        EXPECT_EQ(std::count(cells.begin(), cells.end(), L'.'), dlg.m_board.m_blankCount);
    });
    EXPECT_TRUE(Boxes().empty());
}

// Answers typed into an empty puzzle (every cell enabled), checked by submit.
struct SubmitCase {
    const char* name;
    std::wstring grid; // 81 characters; '.' leaves the cell empty
    MessageBoxRecord expected;
    friend void PrintTo(const SubmitCase& c, std::ostream* os) { *os << c.name; }
};

// Builds a correct grid from the row 1 to 9 shifted left by 0, 3, 6, 1, 4, 7, 2, 5, 8. All nine
// shifts differ, so each column holds every digit; the shifts within a band lie 3 apart, so each
// box does too. Row 1 has shift 3 and reads 4 5 6 7 8 9 1 2 3.
std::wstring ValidGrid() {
    std::wstring g;
    for (int r = 0; r < 9; ++r) {
        for (int c = 0; c < 9; ++c) {
            g += static_cast<wchar_t>(L'1' + (r * 3 + r / 3 + c) % 9);
        }
    }
    return g;
}

// Rows and columns each hold 1 to 9, but the boxes of the bands whose row shifts are given
// repeat digits.
std::wstring LatinGrid(const int shifts[9]) {
    // The nine shifts must be a permutation of 0 to 8 for the columns to hold 1 to 9; each row
    // does so whatever its shift.
    std::wstring g;
    for (int r = 0; r < 9; ++r) {
        for (int c = 0; c < 9; ++c) {
            g += static_cast<wchar_t>(L'1' + (shifts[r] + c) % 9);
        }
    }
    return g;
}

std::wstring Transposed(const std::wstring& g) {
    std::wstring t(81, L'.');
    for (int k = 0; k < 81; ++k) {
        t[(k % 9) * 9 + k / 9] = g[k];
    }
    return t;
}

std::wstring With(std::wstring g, int row, int column, wchar_t value) {
    g[row * 9 + column] = value;
    return g;
}

// Shifts 0 and 1 of the valid grid have changed places. The first box then reads 2 3 4, 4 5 6, 7 8
// 9, with 4 twice and 1 missing; in the second band the shifts 0, 4, 7 repeat a 1. The last band
// stays correct.
const int kBand0Bad[9] = {1, 3, 6, 0, 4, 7, 2, 5, 8};
// The first band keeps 0, 3, 6 and is correct, while 4 and 5 have changed places below it. The box
// at row 3, column 0 reads 2 3 4, 6 7 8, 8 9 1, with 8 twice. A check that stopped after the top
// boxes would miss it.
const int kBands12Bad[9] = {0, 3, 6, 1, 5, 7, 2, 4, 8};

std::vector<SubmitCase> SubmitCases() {
    const std::wstring valid = ValidGrid();
    // Row 2 repeats the digit of its column 3 in column 4.
    const std::wstring rowRepeat = With(valid, 2, 4, valid[2 * 9 + 3]);
    // Two cells of row 0 exchanged: the row keeps every digit, columns 0 and 1 repeat one.
    std::wstring columnRepeat = valid;
    // Row 0 now starts 2 1 3. Column 0 already has a 2 in row 3 and column 1 a 1 in row 8, while
    // the first box keeps its digits, so only the column check can find this.
    std::swap(columnRepeat[0], columnRepeat[1]);
    // Two cases fix the order. Row 2 with the repeat reads 7 8 9 1 1 3 4 5 6: an empty cell in row
    // 5 comes later, so the repeat is reported, but one in column 1 of row 2 is met before the
    // repeat. The transposed grid keeps the left boxes correct and repeats digits in the middle
    // and right ones.
    return {
        {"Correct", valid, kCorrect},
        {"EmptyCell", With(valid, 8, 8, L'.'), kIncomplete},
        {"ZeroCell", With(valid, 4, 4, L'0'), kIncomplete},
        {"RepeatBeforeLaterEmptyCell", With(rowRepeat, 5, 3, L'.'), kWrong},
        {"EmptyCellBeforeRepeatInItsRow", With(rowRepeat, 2, 1, L'.'), kIncomplete},
        {"ColumnRepeatOnly", columnRepeat, kWrong},
        {"BoxRepeatInFirstBand", LatinGrid(kBand0Bad), kWrong},
        {"BoxRepeatOnlyInLowerBands", LatinGrid(kBands12Bad), kWrong},
        {"BoxRepeatOnlyInRightStacks", Transposed(LatinGrid(kBands12Bad)), kWrong},
    };
}

class SubmitTest : public GuiTest, public ::testing::WithParamInterface<SubmitCase> {};

TEST_P(SubmitTest, ReportsTheFirstProblemInRowColumnBoxOrder) {
    const SubmitCase& c = GetParam();
    RunMain([&](CKarveloDlg& dlg) {
        ImportTyped(std::wstring(81, L'0'));
        ASSERT_EQ(dlg.m_board.m_state, 1);
        for (int k = 0; k < 81; ++k) {
            // A '.' is skipped and the cell stays empty, whereas a '0' is really typed; submit has
            // to count both as not filled in.
            if (c.grid[k] != L'.') {
                ui.TypeKeys(IDC_CELL_FIRST + k, std::wstring(1, c.grid[k]));
            }
        }
        ASSERT_EQ(Boxes(), std::vector<MessageBoxRecord>{}); // no givens: nothing to warn of
        ui.Click(IDC_BTN_SUBMIT);
        EXPECT_EQ(Boxes(), std::vector{c.expected});
        EXPECT_EQ(dlg.m_board.m_state, 1);
        EXPECT_EQ(PuzzleOf(dlg.m_board), std::wstring(81, L'0'));
    });
}

INSTANTIATE_TEST_SUITE_P(Answers, SubmitTest, ::testing::ValuesIn(SubmitCases()), CaseName());

TEST_F(MainDialogTest, ShowAnswerReportsTheCountForUnusualPuzzles) {
    // An empty grid: the solver stops at 1000 solutions.
    RunMain([&](CKarveloDlg& dlg) {
        ImportTyped(std::wstring(81, L'0'));
        ui.Click(IDC_BTN_ANSWER);
        EXPECT_EQ(Boxes(), (std::vector<MessageBoxRecord>{{L"提示", L"当前题目解的个数为 >1000"}}));
        EXPECT_EQ(CellTexts().find(L'.'), std::wstring::npos);
        EXPECT_EQ(dlg.m_board.m_state, 2);
    });
    // No solution: row 0 leaves its last cell only 9, which column 8 already holds.
    RunMain([&](CKarveloDlg&) {
        std::wstring puzzle = L"123456780"
                              L"000000009" +
                              std::wstring(63, L'0');
        ImportTyped(puzzle);
        ui.Click(IDC_BTN_ANSWER);
        EXPECT_EQ(Boxes(), (std::vector<MessageBoxRecord>{{L"提示", L"当前题目解的个数为 0"}}));
        // Without a solution the blank cells show 0, here checked beside the conflict and far from
        // it, and the givens stay.
        EXPECT_EQ(ui.Text(Cell(0, 8)), L"0");
        EXPECT_EQ(ui.Text(Cell(8, 8)), L"0");
        EXPECT_EQ(ui.Text(Cell(0, 0)), L"1");
    });
    // A complete grid: one solution, no cell written.
    RunMain([&](CKarveloDlg& dlg) {
        ImportTyped(ValidGrid());
        EXPECT_EQ(EnabledMask(), std::wstring(81, L'd'));
        ui.Click(IDC_BTN_ANSWER);
        EXPECT_EQ(Boxes(), std::vector{kOneSolution});
        EXPECT_EQ(CellTexts(), ValidGrid());
        EXPECT_EQ(dlg.m_board.m_state, 2);
    });
}

// A dialog that is open is not opened a second time: DoModal returns -1 at once, and the open one
// goes on as before.
TEST_F(MainDialogTest, DoModalOfAnOpenDialogReturnsAtOnce) {
    RunMain([&](CKarveloDlg& dlg) {
        EXPECT_EQ(dlg.DoModal(), -1);
        EXPECT_TRUE(ui.IsDialogOpen(IDD_MAIN_DIALOG));
        ui.Click(IDC_BTN_CREATE);
        EXPECT_EQ(dlg.m_board.m_state, 1);
        EXPECT_EQ(ui.Text(IDC_EDIT_KNOWN), std::to_wstring(81 - dlg.m_board.m_blankCount));
    });
    EXPECT_TRUE(Boxes().empty());
}

// Keys a player presses in passing, after typing or clicking: the game survives them.
class StrayKeyTest : public GuiTest, public ::testing::WithParamInterface<PlayerAction> {};

TEST_P(StrayKeyTest, LeavesTheWindowAndTheGameAsTheyWere) {
    RunMain([&](CKarveloDlg& dlg) {
        ImportTyped(kSample);
        // The typed 2 gives the snapshots something a stray key could lose; it clashes with no
        // given, so it raises no warning.
        ui.TypeKeys(Cell(0, 0), L"2");
        const std::wstring cells = CellTexts();
        const std::wstring puzzle = PuzzleOf(dlg.m_board);
        GetParam().act(ui);
        ASSERT_TRUE(ui.IsDialogOpen(IDD_MAIN_DIALOG));
        EXPECT_EQ(CellTexts(), cells);
        EXPECT_EQ(PuzzleOf(dlg.m_board), puzzle);
        EXPECT_EQ(dlg.m_board.m_state, 1);
    });
    EXPECT_TRUE(Boxes().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Keys, StrayKeyTest,
    ::testing::Values(
        PlayerAction{"EnterInACell", [](UiDriver& ui) { ui.PressKey(Cell(0, 0), Key::Enter); }},
        PlayerAction{"EscapeInACell", [](UiDriver& ui) { ui.PressKey(Cell(0, 0), Key::Escape); }},
        PlayerAction{"EnterOnARadioButton",
                     [](UiDriver& ui) { ui.PressKey(IDC_RADIO_MEDIUM, Key::Enter); }},
        PlayerAction{"EscapeOnAButton",
                     [](UiDriver& ui) { ui.PressKey(IDC_BTN_SUBMIT, Key::Escape); }}),
    CaseName());

class EndTest : public GuiTest, public ::testing::WithParamInterface<PlayerAction> {};

TEST_P(EndTest, EndsTheDialogAtOnce) {
    // Starts as true so that the test fails if the script never gets to the line that sets it.
    bool stillOpen = true;
    const INT_PTR result = RunMain([&](CKarveloDlg&) {
        ui.Click(IDC_BTN_CREATE);
        GetParam().act(ui);
        // Read inside the script: the dialog has to be closed right after the action, not only
        // when RunMain returns.
        stillOpen = ui.IsDialogOpen(IDD_MAIN_DIALOG);
    });
    EXPECT_FALSE(stillOpen);
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_TRUE(Boxes().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Ways, EndTest,
    ::testing::Values(PlayerAction{"CloseBox", [](UiDriver& ui) { ui.PressCloseBox(); }},
                      PlayerAction{"SystemMenuClose",
                                   [](UiDriver& ui) { ui.ChooseSystemCommand(SC_CLOSE); }}),
    CaseName());

// Creating disables the command buttons, which moves the focus on; it comes back with them, so
// Enter after a click on "创建题目" makes the next puzzle (and opens no dialog).
class CreateAgainTest : public GuiTest, public ::testing::WithParamInterface<PlayerAction> {};

TEST_P(CreateAgainTest, EnterMakesTheNextPuzzle) {
    RunMain([&](CKarveloDlg& dlg) {
        ui.Click(IDC_BTN_CREATE);
        GetParam().act(ui);
        EXPECT_TRUE(ui.HasFocus(IDC_BTN_CREATE));
        // Taken after the action, since the menu variant makes a puzzle of its own.
        const std::wstring first = PuzzleOf(dlg.m_board);
        ui.PressDialogKey(Key::Enter);
        EXPECT_NE(PuzzleOf(dlg.m_board), first);
        EXPECT_TRUE(ui.HasFocus(IDC_BTN_CREATE));
    });
    EXPECT_TRUE(Boxes().empty());
}

INSTANTIATE_TEST_SUITE_P(Commands, CreateAgainTest,
                         ::testing::Values(PlayerAction{"Button", [](UiDriver&) {}},
                                           PlayerAction{"MenuAfterTheButton",
                                                        [](UiDriver& ui) {
                                                            ui.ChooseMenuCommand(ID_MENU_GENERATE);
                                                        }}),
                         CaseName());

TEST_F(MainDialogTest, CreateFromTheMenuLeavesTheFocusInItsCellOrOnTheCreateButton) {
    RunMain([&](CKarveloDlg&) {
        ImportTyped(std::wstring(81, L'0'));
        // An empty text types nothing and only puts the focus in the cell.
        ui.TypeKeys(Cell(0, 0), L"");
        // New puzzles until the cell holds a given: while it stays empty the focus stays in it;
        // a given takes no focus, and the create button has it then.
        bool given = false;
        // The loop has to stop at the first given: the focus has then moved to the create button,
        // so the next round could no longer expect it in the cell. Twenty tries bound the loop,
        // and the check after it fails if none of them brought a given.
        for (int attempt = 0; attempt < 20 && !given; ++attempt) {
            ui.ChooseMenuCommand(ID_MENU_GENERATE);
            given = !ui.IsEnabled(Cell(0, 0));
            EXPECT_TRUE(ui.HasFocus(given ? IDC_BTN_CREATE : Cell(0, 0))) << attempt;
        }
        EXPECT_TRUE(given);
    });
    EXPECT_TRUE(Boxes().empty());
}

} // namespace
} // namespace karvelo::testing
