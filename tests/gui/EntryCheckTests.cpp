// The check of each digit typed into a cell against the givens of the current puzzle.
#include "GuiFixture.h"

namespace karvelo::testing {
namespace {

struct EntryCase {
    const char* name;
    int row, column;
    wchar_t digit;
    const wchar_t* message; // nullptr: no message
    friend void PrintTo(const EntryCase& c, std::ostream* os) { *os << c.name; }
};

// Against the sample (row 0 reads . . . . . 5 . 4 8, column 0 reads . 5 8 6 . . . 4 .).
const EntryCase kEntryCases[] = {
    {"RowOnly", 0, 2, L'4', L"同行有冲突"},
    {"RowBeforeColumnAndBox", 0, 0, L'5', L"同行有冲突"},
    {"ColumnOnly", 0, 2, L'6', L"同列有冲突"},
    {"ColumnBeforeBox", 0, 2, L'9', L"同列有冲突"},
    {"BoxOnlyTopLeft", 0, 0, L'9', L"子网格有冲突"},
    {"BoxOnlyCentre", 4, 4, L'7', L"子网格有冲突"},
    {"BoxOnlyBottomRight", 7, 8, L'2', L"子网格有冲突"},
    {"NoConflict", 0, 0, L'2', nullptr},
    {"Zero", 0, 0, L'0', nullptr},
};

class EntryCheckTest : public GuiTest, public ::testing::WithParamInterface<EntryCase> {};

TEST_P(EntryCheckTest, WarnsOnceAndKeepsTheEntry) {
    const EntryCase& c = GetParam();
    RunMain([&](CKarveloDlg& dlg) {
        ImportTyped(kSample);
        const std::wstring givens = PuzzleOf(dlg.m_board);
        ui.TypeKeys(Cell(c.row, c.column), std::wstring(1, c.digit));
        if (c.message) {
            EXPECT_EQ(Boxes(), (std::vector<MessageBoxRecord>{{L"警告", c.message}}));
        } else {
            EXPECT_TRUE(Boxes().empty());
        }
        EXPECT_EQ(ui.Text(Cell(c.row, c.column)), std::wstring(1, c.digit));
        EXPECT_EQ(PuzzleOf(dlg.m_board), givens);
    });
}

INSTANTIATE_TEST_SUITE_P(Sample, EntryCheckTest, ::testing::ValuesIn(kEntryCases), CaseName());

// A pasted character reads as the Windows runtime reads it, on every backend: a decimal digit of
// any script it knows counts by its value, in the entry check and in submit alike.
struct PastedCase {
    const char* name;
    char32_t zero; // the script's digit zero
    bool readAsDigit;
    friend void PrintTo(const PastedCase& c, std::ostream* os) { *os << c.name; }
};

class PastedDigitTest : public GuiTest, public ::testing::WithParamInterface<PastedCase> {
protected:
    std::wstring Digit(int value) const {
        return std::wstring(1,
                            static_cast<wchar_t>(GetParam().zero + static_cast<char32_t>(value)));
    }
};

TEST_P(PastedDigitTest, CountsAsItsValueInCheckAndSubmit) {
    const PastedCase& c = GetParam();
    RunMain([&](CKarveloDlg& dlg) {
        ImportTyped(kSample);
        const std::wstring givens = PuzzleOf(dlg.m_board);
        // A 4 in row 0 repeats the given 4.
        ui.Paste(Cell(0, 2), Digit(4));
        EXPECT_EQ(ui.Text(Cell(0, 2)), Digit(4));
        const std::vector<MessageBoxRecord> rowConflict{{L"警告", L"同行有冲突"}};
        EXPECT_EQ(Boxes(), c.readAsDigit ? rowConflict : std::vector<MessageBoxRecord>());
        EXPECT_EQ(PuzzleOf(dlg.m_board), givens);

        // The solution with its first cell written in the script.
        ui.Click(IDC_BTN_ANSWER);
        Boxes();
        ui.PressKey(Cell(0, 0), Key::SelectAll);
        ui.Paste(Cell(0, 0), Digit(dlg.m_board.m_solution[0][0]));
        EXPECT_TRUE(Boxes().empty());
        ui.Click(IDC_BTN_SUBMIT);
        const MessageBoxRecord verdict = c.readAsDigit
                                             ? MessageBoxRecord{L"提示", L"恭喜你，回答正确"}
                                             : MessageBoxRecord{L"警告", L"没有填完"};
        EXPECT_EQ(Boxes(), std::vector{verdict});
    });
}

INSTANTIATE_TEST_SUITE_P(Scripts, PastedDigitTest,
                         ::testing::Values(PastedCase{"Ascii", U'0', true},
                                           PastedCase{"Fullwidth", U'\uFF10', true},
                                           PastedCase{"ArabicIndic", U'\u0660', true},
                                           PastedCase{"Devanagari", U'\u0966', true},
                                           PastedCase{"Tamil", U'\u0BE6', false}),
                         CaseName());

using EntryEditingTest = GuiTest;

TEST_F(EntryEditingTest, OnlyGivensCountAndEditingIsNotChecked) {
    RunMain([&](CKarveloDlg& dlg) {
        ImportTyped(kSample);
        const std::wstring givens = PuzzleOf(dlg.m_board);

        // Two entries of the player that repeat each other: no message.
        ui.TypeKeys(Cell(0, 0), L"2");
        ui.TypeKeys(Cell(0, 1), L"2");
        EXPECT_TRUE(Boxes().empty());

        // A cell takes one character; a typed letter is refused.
        ui.TypeKeys(Cell(0, 2), L"a");
        EXPECT_EQ(ui.Text(Cell(0, 2)), L"");
        ui.TypeKeys(Cell(0, 1), L"3");
        EXPECT_EQ(ui.Text(Cell(0, 1)), L"2");

        // Deleting and pasting something that is not a digit: no check.
        ui.PressKey(Cell(0, 1), Key::Backspace);
        EXPECT_EQ(ui.Text(Cell(0, 1)), L"");
        ui.Paste(Cell(0, 1), L"x");
        EXPECT_EQ(ui.Text(Cell(0, 1)), L"x");
        EXPECT_TRUE(Boxes().empty());

        // Typing over a selected digit is one change and one check of the new digit.
        ui.PressKey(Cell(0, 0), Key::SelectAll);
        ui.TypeKeys(Cell(0, 0), L"9");
        EXPECT_EQ(Boxes(), (std::vector<MessageBoxRecord>{{L"警告", L"子网格有冲突"}}));
        EXPECT_EQ(ui.Text(Cell(0, 0)), L"9");

        // A given's cell is disabled and keeps its digit.
        ui.TypeKeys(Cell(0, 5), L"1");
        EXPECT_EQ(ui.Text(Cell(0, 5)), L"5");
        EXPECT_EQ(PuzzleOf(dlg.m_board), givens);
    });
}

} // namespace
} // namespace karvelo::testing
