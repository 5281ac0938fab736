// Play: the commands after "答案" in the menu with their shortcuts, notes drawn and announced, and
// undo and redo of every change of an entry or a note.
#include "PlayFixture.h"

namespace karvelo::testing {
namespace {

using PlayMenuTest = PlayTest;
using NotesTest = PlayTest;
using UndoTest = PlayTest;

// Checks the play commands through the dialog's menu, its shortcuts and typed digits. Apart from
// the two menu tests, the scripts import kSample first, then compare cell texts for entries,
// Description() for notes and, where drawing matters, the pixels of a cell. A typed digit, a fill,
// a clear and a shown answer each make one step of the history, so the tests take a snapshot and
// step back and forth around it. PlayTest empties the state folder before each test, so no saved
// game is left over from an earlier one.
const MessageBoxRecord kNoPuzzle{L"警告", L"当前没有题目"};

TEST_F(PlayMenuTest, ShowsEachCommandWithItsShortcut) {
    const std::pair<UINT, const wchar_t*> items[] = {
        {ID_MENU_UNDO, L"撤销\tCtrl+Z"},          {ID_MENU_REDO, L"重做\tCtrl+Y"},
        {ID_MENU_NOTE_MODE, L"笔记模式\tCtrl+N"}, {ID_MENU_FILL_NOTES, L"填入候选数\tCtrl+Shift+N"},
        {ID_MENU_HINT, L"提示一步\tCtrl+H"},      {ID_MENU_RATE, L"难度评估\tCtrl+R"},
        {ID_MENU_RESUME, L"继续上一局\tCtrl+L"},  {ID_MENU_EXPORT, L"导出题目\u2026\tCtrl+E"},
        {ID_GRID_ENTER, L"进入格子\tF6"},
    };
    RunMain([&](CKarveloDlg&) {
        for (const auto& [id, text] : items) {
            const auto item = ui.MenuItem(id);
            // The item is an optional; it has to hold a value before the lines below dereference
            // it.
            ASSERT_TRUE(item.has_value()) << id;
            EXPECT_EQ(item->text, text);
            EXPECT_FALSE(item->checked) << id;
            // Nothing is saved yet, so there is no game to continue.
            EXPECT_EQ(item->enabled, id != ID_MENU_RESUME) << id;
        }
        // The items that were there before keep their texts.
        EXPECT_EQ(ui.MenuItem(ID_MENU_GENERATE)->text, L"出题");
        EXPECT_EQ(ui.MenuItem(ID_MENU_ANSWER)->text, L"答案");
    });
}

TEST_F(PlayMenuTest, CommandsThatNeedAPuzzleSayThereIsNone) {
    RunMain([&](CKarveloDlg& dlg) {
        for (UINT id : {ID_MENU_FILL_NOTES, ID_MENU_HINT, ID_MENU_RATE, ID_MENU_EXPORT}) {
            ui.ChooseMenuCommand(id);
            EXPECT_EQ(Boxes(), std::vector{kNoPuzzle}) << id;
        }
        // The keys reach the same commands from wherever the focus is.
        ui.PressShortcut(IDC_BTN_CREATE, 'H', UiDriver::kCtrl);
        EXPECT_EQ(Boxes(), std::vector{kNoPuzzle});
        // Undo and redo are the exception: with nothing to step through they do nothing and show
        // no message.
        ui.ChooseMenuCommand(ID_MENU_UNDO);
        ui.ChooseMenuCommand(ID_MENU_REDO);
        EXPECT_TRUE(Boxes().empty());
        EXPECT_EQ(dlg.m_board.m_state, 0);
        EXPECT_EQ(CellTexts(), std::wstring(81, L'.'));
    });
    EXPECT_FALSE(std::filesystem::exists(SavePath())) << "nothing to save without a puzzle";
}

TEST_F(NotesTest, ShortcutTogglesANoteThatIsDrawnInTheCellAndAnnounced) {
    RunMain([&](CKarveloDlg&) {
        ImportTyped(kSample);
        const int cell = Cell(0, 0);
        const std::vector<std::uint32_t> plain = ui.Pixels(cell);
        // An empty capture would leave the pixel comparisons below with nothing to compare.
        ASSERT_FALSE(plain.empty());

        ui.PressShortcut(cell, '5', UiDriver::kCtrl);
        EXPECT_EQ(ui.Text(cell), L"") << "a note is no entry";
        EXPECT_EQ(Description(0, 0), L"笔记 5");
        EXPECT_NE(ui.Pixels(cell), plain) << "the note is drawn";
        ui.PressShortcut(cell, '1', UiDriver::kCtrl);
        ui.PressShortcut(cell, '9', UiDriver::kCtrl);
        // Notes are read in rising order, whatever the order they were set in: 5, 1, 9 becomes 1 5
        // 9.
        EXPECT_EQ(Description(0, 0), L"笔记 1 5 9");

        // Off again, one by one: the cell looks as it did.
        for (UINT key : {'5', '1', '9'}) {
            ui.PressShortcut(cell, key, UiDriver::kCtrl);
        }
        EXPECT_EQ(Description(0, 0), L"空格");
        EXPECT_EQ(ui.Pixels(cell), plain);

        // A given takes no notes.
        ui.PressShortcut(Cell(0, 5), '5', UiDriver::kCtrl);
        EXPECT_EQ(Description(0, 5), L"已知数 5");
    });
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(NotesTest, NoteModeMakesDigitsNotesAndAnEntryHidesThem) {
    RunMain([&](CKarveloDlg&) {
        ImportTyped(kSample);
        const int cell = Cell(0, 0);
        ui.PressShortcut(cell, 'N', UiDriver::kCtrl);
        EXPECT_TRUE(ui.MenuItem(ID_MENU_NOTE_MODE)->checked);
        // Each digit toggles its note: 1, 3 and 7 go on and the second 3 switches the first off,
        // which leaves 1 and 7.
        ui.TypeKeys(cell, L"1373");
        EXPECT_EQ(ui.Text(cell), L"");
        EXPECT_EQ(Description(0, 0), L"笔记 1 7");
        const std::vector<std::uint32_t> noted = ui.Pixels(cell);

        // The menu item switches off the mode that the shortcut switched on, so both work on the
        // same setting.
        ui.ChooseMenuCommand(ID_MENU_NOTE_MODE);
        EXPECT_FALSE(ui.MenuItem(ID_MENU_NOTE_MODE)->checked);
        ui.TypeKeys(cell, L"2");
        EXPECT_EQ(ui.Text(cell), L"2");
        EXPECT_EQ(Description(0, 0), L"已填 2");
        // Erased, the digit shows the notes it hid again.
        ui.PressKey(cell, Key::Backspace);
        EXPECT_EQ(Description(0, 0), L"笔记 1 7");
        EXPECT_EQ(ui.Pixels(cell), noted);
    });
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(NotesTest, ADigitTakesItsNoteOutOfItsRowColumnAndBox) {
    RunMain([&](CKarveloDlg&) {
        ImportTyped(kSample);
        // Cell (0, 0) shares its row with (0, 2), its column with (4, 0), its box with (2, 2);
        // (4, 2) shares none of them.
        for (auto [row, column] : {std::pair{0, 2}, {4, 0}, {2, 2}, {4, 2}}) {
            ui.PressShortcut(Cell(row, column), '2', UiDriver::kCtrl);
            // The 3 is the control: typing 2 may remove the note 2 alone.
            ui.PressShortcut(Cell(row, column), '3', UiDriver::kCtrl);
        }
        ui.TypeKeys(Cell(0, 0), L"2");
        EXPECT_EQ(Description(0, 2), L"笔记 3");
        EXPECT_EQ(Description(4, 0), L"笔记 3");
        EXPECT_EQ(Description(2, 2), L"笔记 3");
        EXPECT_EQ(Description(4, 2), L"笔记 2 3");
        // One step: undo puts every note back.
        ui.PressShortcut(Cell(0, 0), 'Z', UiDriver::kCtrl);
        EXPECT_EQ(ui.Text(Cell(0, 0)), L"");
        for (auto [row, column] : {std::pair{0, 2}, {4, 0}, {2, 2}, {4, 2}}) {
            EXPECT_EQ(Description(row, column), L"笔记 2 3") << row << ',' << column;
        }
    });
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(NotesTest, FillCandidatesNotesWhatTheGivensAndEntriesLeave) {
    RunMain([&](CKarveloDlg&) {
        ImportTyped(kSample);
        // Typed before the fill, so that entries as well as givens have to rule out candidates:
        // without this 3, cell (0, 1) would get the notes 2 3 6.
        ui.TypeKeys(Cell(0, 0), L"3");
        ui.PressShortcut(Cell(0, 1), 'N', UiDriver::kCtrl | UiDriver::kShift);
        // Row 1 of the sample holds 5, 4, 8; column 2 holds 9, 1, 8, 7; box 1 holds 5, 9, 8, 1;
        // and the entry 3 stands in the row: 2 and 6 are left.
        EXPECT_EQ(Description(0, 1), L"笔记 2 6");
        EXPECT_EQ(Description(0, 0), L"已填 3") << "a cell with an entry gets no notes";
        EXPECT_EQ(Description(0, 5), L"已知数 5");
        // The whole fill is one step.
        ui.ChooseMenuCommand(ID_MENU_UNDO);
        EXPECT_EQ(Description(0, 1), L"空格");
        EXPECT_EQ(ui.Text(Cell(0, 0)), L"3");
    });
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(UndoTest, UndoesAndRedoesEntriesOneAtATimeWithTheFocusOnTheCell) {
    RunMain([&](CKarveloDlg&) {
        ImportTyped(kSample);
        const std::wstring start = CellTexts();
        ui.TypeKeys(Cell(0, 0), L"3");
        ui.TypeKeys(Cell(0, 1), L"2");
        ui.PressKey(Cell(0, 1), Key::Backspace);
        ui.TypeKeys(Cell(0, 1), L"6");
        // Four steps lie behind this state: 3, then 2, the Backspace, and 6. Erasing counts as a
        // step of its own, so the undos below take cell (0, 1) to empty, to 2 and to empty again
        // before the 3 goes.
        const std::wstring typed = CellTexts();

        // Four steps back, from wherever the focus is.
        ui.PressShortcut(IDC_BTN_CREATE, 'Z', UiDriver::kCtrl);
        EXPECT_EQ(ui.Text(Cell(0, 1)), L"");
        // Undo moves the focus from the create button to the cell it changed, rather than leaving
        // it where the key was pressed.
        EXPECT_TRUE(ui.HasFocus(Cell(0, 1)));
        ui.PressShortcut(Cell(0, 1), 'Z', UiDriver::kCtrl);
        EXPECT_EQ(ui.Text(Cell(0, 1)), L"2");
        ui.PressShortcut(Cell(0, 1), 'Z', UiDriver::kCtrl);
        ui.PressShortcut(Cell(0, 1), 'Z', UiDriver::kCtrl);
        EXPECT_EQ(CellTexts(), start);
        EXPECT_TRUE(ui.HasFocus(Cell(0, 0)));
        ui.PressShortcut(Cell(0, 0), 'Z', UiDriver::kCtrl); // nothing left to undo
        EXPECT_EQ(CellTexts(), start);

        // Ctrl+Y and Ctrl+Shift+Z both redo.
        ui.PressShortcut(Cell(0, 0), 'Y', UiDriver::kCtrl);
        ui.PressShortcut(Cell(0, 0), 'Z', UiDriver::kCtrl | UiDriver::kShift);
        ui.ChooseMenuCommand(ID_MENU_REDO);
        ui.ChooseMenuCommand(ID_MENU_REDO);
        EXPECT_EQ(CellTexts(), typed);

        // A new step drops what could be redone.
        ui.ChooseMenuCommand(ID_MENU_UNDO);
        // The undo left the 6 of (0, 1) ready to be redone; typing here must discard it, so the
        // redo that follows changes nothing.
        ui.TypeKeys(Cell(0, 2), L"7");
        ui.ChooseMenuCommand(ID_MENU_REDO);
        EXPECT_EQ(ui.Text(Cell(0, 2)), L"7");
        EXPECT_EQ(ui.Text(Cell(0, 1)), L"");
    });
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(UndoTest, ClearAndShowAnswerAreOneStepEach) {
    RunMain([&](CKarveloDlg&) {
        ImportTyped(kSample);
        ui.TypeKeys(Cell(0, 0), L"3");
        ui.TypeKeys(Cell(8, 8), L"7");
        // Cell (4, 4) shares no row, column or box with the two entries, so they cannot affect its
        // note. CellTexts() does not show notes, which is why Description() checks this cell.
        ui.PressShortcut(Cell(4, 4), '3', UiDriver::kCtrl);
        const std::wstring typed = CellTexts();

        ui.Click(IDC_BTN_CLEAR);
        std::wstring givens;
        // DigitsOf() writes blanks as 0 where CellTexts() writes '.', so they are translated
        // before comparing.
        for (wchar_t c : DigitsOf(kSample)) {
            givens += c == L'0' ? L'.' : c;
        }
        EXPECT_EQ(CellTexts(), givens);
        EXPECT_EQ(Description(4, 4), L"空格");
        ui.PressShortcut(IDC_BTN_CLEAR, 'Z', UiDriver::kCtrl);
        EXPECT_EQ(CellTexts(), typed);
        EXPECT_EQ(Description(4, 4), L"笔记 3");
        EXPECT_TRUE(ui.HasFocus(Cell(0, 0))) << "the first cell the step changed";

        ui.Click(IDC_BTN_ANSWER);
        EXPECT_EQ(Boxes(), (std::vector<MessageBoxRecord>{{L"提示", L"当前题目解的个数为 1"}}));
        std::wstring solved;
        // The expected digits come from solving the sample's givens on a separate board; the
        // entries typed above play no part in them.
        for (int v : SampleSolution()) {
            solved += static_cast<wchar_t>(L'0' + v);
        }
        EXPECT_EQ(CellTexts(), solved);
        ui.ChooseMenuCommand(ID_MENU_UNDO);
        EXPECT_EQ(CellTexts(), typed);
        ui.ChooseMenuCommand(ID_MENU_REDO);
        EXPECT_EQ(CellTexts(), solved);
    });
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(UndoTest, TheEntryCheckWarnsWhenTypedOnlyNotOnUndoOrRedo) {
    RunMain([&](CKarveloDlg& dlg) {
        ImportTyped(kSample);
        ui.TypeKeys(Cell(0, 0), L"5"); // the given 5 of (0, 5)
        // The warning does not reject the digit: the 5 stays in the cell and is a step that can be
        // undone.
        EXPECT_EQ(Boxes(), (std::vector<MessageBoxRecord>{{L"警告", L"同行有冲突"}}));
        ui.ChooseMenuCommand(ID_MENU_UNDO);
        ui.ChooseMenuCommand(ID_MENU_REDO);
        // Checked after both commands, so neither the undo nor the redo, which puts the clashing 5
        // back, may have raised a message.
        EXPECT_TRUE(Boxes().empty());
        EXPECT_EQ(ui.Text(Cell(0, 0)), L"5");
        EXPECT_EQ(PuzzleOf(dlg.m_board), DigitsOf(kSample)) << "the givens stay as they were";
    });
}

TEST_F(UndoTest, ANewPuzzleStartsANewHistory) {
    RunMain([&](CKarveloDlg& dlg) {
        ImportTyped(kSample);
        ui.TypeKeys(Cell(0, 0), L"3");
        ui.Click(IDC_BTN_CREATE);
        const std::wstring created = CellTexts();
        // The only step belongs to the imported sample. If it survived, undo would act on cell (0,
        // 0) of the created puzzle.
        ui.ChooseMenuCommand(ID_MENU_UNDO);
        EXPECT_EQ(CellTexts(), created);
        ImportTyped(kSample);
        // The second import has to drop the history as well: the givens stay those of the sample
        // and the earlier 3 does not return.
        ui.ChooseMenuCommand(ID_MENU_UNDO);
        EXPECT_EQ(PuzzleOf(dlg.m_board), DigitsOf(kSample));
        EXPECT_EQ(ui.Text(Cell(0, 0)), L"");
    });
    EXPECT_TRUE(Boxes().empty());
}

} // namespace
} // namespace karvelo::testing
