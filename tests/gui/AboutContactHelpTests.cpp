// The About and contact dialogs and the help page, from every place that opens them.
#include "GuiFixture.h"
#include "KarveloApp.h"

namespace karvelo::testing {
namespace {

// One route to a dialog: open carries out the command, while templateId and caption say which
// dialog must appear. GoogleTest finds PrintTo by argument-dependent lookup and prints the case
// name instead of raw bytes.
struct OpenCase {
    const char* name;
    std::function<void(UiDriver&)> open;
    UINT templateId;
    const wchar_t* caption;
    friend void PrintTo(const OpenCase& c, std::ostream* os) { *os << c.name; }
};

class SmallDialogTest : public GuiTest, public ::testing::WithParamInterface<OpenCase> {};

// Opens the dialog four times by the same route and ends it by OK, Escape, the close box and Enter
// in turn. The snapshots taken beforehand are compared once after all four rounds.
TEST_P(SmallDialogTest, OpensModallyAndEndsEveryWayWithoutTouchingThePuzzle) {
    const OpenCase& c = GetParam();
    RunMain([&](CKarveloDlg& dlg) {
        ImportTyped(kSample);
        // A player's entry shows in its cell but is not part of the puzzle, so the cell texts and
        // the puzzle are compared separately afterwards.
        ui.TypeKeys(Cell(0, 0), L"2");
        const std::wstring cells = CellTexts();
        const std::wstring mask = EnabledMask();
        const std::wstring puzzle = PuzzleOf(dlg.m_board);
        for (int way = 0; way < 4; ++way) {
            std::wstring caption;
            bool endedByIt = false;
            // This must be arranged before c.open, because a modal dialog keeps that call from
            // returning until it ends. Both locals start with values that fail the checks, so a
            // dialog that never appears cannot pass.
            ui.OnNextDialog([&] {
                caption = ui.ActiveDialogCaption();
                if (way == 0) {
                    ui.Click(IDOK);
                } else if (way == 1) {
                    ui.PressDialogKey(Key::Escape);
                } else if (way == 2) {
                    ui.PressCloseBox();
                } else {
                    ui.PressDialogKey(Key::Enter);
                }
                // Asked inside the callback, right after the key or click, so that the closing is
                // credited to that action and not to something later.
                endedByIt = !ui.IsDialogOpen(c.templateId);
            });
            c.open(ui);
            EXPECT_EQ(caption, c.caption) << way;
            EXPECT_TRUE(endedByIt) << way;
        }
        EXPECT_TRUE(Boxes().empty());
        EXPECT_EQ(CellTexts(), cells);
        EXPECT_EQ(EnabledMask(), mask);
        EXPECT_EQ(PuzzleOf(dlg.m_board), puzzle);
        EXPECT_EQ(dlg.m_board.m_state, 1);
    });
}

INSTANTIATE_TEST_SUITE_P(
    Commands, SmallDialogTest,
    ::testing::Values(
        OpenCase{"AboutButton", [](UiDriver& ui) { ui.Click(IDC_BTN_ABOUT); }, IDD_ABOUTBOX,
                 L"关于 Karvelo"},
        OpenCase{"AboutMenu", [](UiDriver& ui) { ui.ChooseMenuCommand(ID_MENU_ABOUT); },
                 IDD_ABOUTBOX, L"关于 Karvelo"},
        OpenCase{"AboutSystemMenu", [](UiDriver& ui) { ui.ChooseSystemCommand(IDM_ABOUTBOX); },
                 IDD_ABOUTBOX, L"关于 Karvelo"},
        OpenCase{"ContactButton", [](UiDriver& ui) { ui.Click(IDC_BTN_CONTACT); }, IDD_CONTACT,
                 L"联系我们"},
        OpenCase{"ContactMenu", [](UiDriver& ui) { ui.ChooseMenuCommand(ID_MENU_CONTACT); },
                 IDD_CONTACT, L"联系我们"}),
    CaseName());

using SystemCommandTest = GuiTest;

// Windows keeps the low four bits of a system command for itself, so 16 to 31 count as one
// command: with those bits cleared, 17 and 31 become 16, while 32 stays 32 and 15 becomes 0. The
// list tries both edges of the range.
TEST_F(SystemCommandTest, CommandsSixteenToThirtyOneOpenAbout) {
    RunMain([&](CKarveloDlg&) {
        for (UINT command : {16u, 17u, 31u, 32u, 15u}) {
            bool opened = false;
            ui.OnNextDialog([&] { opened = ui.IsDialogOpen(IDD_ABOUTBOX); });
            ui.ChooseSystemCommand(command);
            EXPECT_EQ(opened, command >= 16 && command <= 31) << command;
            // The lambda holds opened by reference, so an arrangement left pending would fire in a
            // later round and write to a variable that no longer exists.
            if (!opened) {
                // Nothing opened: let the About button use up the arrangement.
                ui.Click(IDC_BTN_ABOUT);
                EXPECT_TRUE(opened) << command;
            }
        }
        EXPECT_TRUE(ui.IsDialogOpen(IDD_MAIN_DIALOG));
    });
}

using HelpTest = GuiTest;

// The application object's map takes the standard help command, which reaches it from any window
// whose own maps do not.
TEST_F(HelpTest, TheApplicationTakesTheStandardHelpCommand) {
    EXPECT_TRUE(theApp.OnCmdMsg(ID_HELP, 0));
    // The menu's own help command is a different id that the application object does not take; the
    // next test chooses it from the window's menu.
    EXPECT_FALSE(theApp.OnCmdMsg(ID_MENU_HELP, 0));
}

TEST_F(HelpTest, OpensTheHelpPageAndGoesOnAtOnce) {
    RunMain([&](CKarveloDlg&) {
        ui.ChooseMenuCommand(ID_MENU_HELP);
        // Comparing the whole list also fails if the page is opened twice.
        EXPECT_EQ(ui.TakeOpenedUrls(), std::vector<std::wstring>{FromUtf8(KARVELO_HELP_ADDRESS)});
        EXPECT_TRUE(Boxes().empty());
        // The window stays usable.
        ui.Click(IDC_BTN_CREATE);
        EXPECT_TRUE(ui.IsEnabled(IDC_BTN_CREATE));
    });
}

} // namespace
} // namespace karvelo::testing
