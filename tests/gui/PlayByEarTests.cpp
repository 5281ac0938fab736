// Playing without seeing the grid: F6 into the grid and back out, the arrow keys naming the
// givens they pass and beeping at the edge, and the reading keys, each spoken in one go.
#include "GuiFixture.h"

namespace karvelo::testing {
namespace {

// The sample, as the keys meet it:
//   row 1: . . . . . 5 . 4 8      column 1, top down: . 5 8 6 . . . 4 .
//   row 5: . 8 . 9 . . . 1 6      column 7, top down: . . . . . 3 2 8 5
//   box 6 (rows 4-6, columns 7-9): . . . / . 1 6 / 3 5 .
class PlayByEarTest : public GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        ui.TakeAnnouncements();
        ui.TakeBeeps();
    }
    std::vector<std::wstring> Said() { return ui.TakeAnnouncements(); }
};

TEST_F(PlayByEarTest, F6GoesIntoTheGridAndBackToTheControlItCameFrom) {
    RunMain([&](CKarveloDlg&) {
        // No puzzle yet: nothing to go to, and the player hears why.
        ui.PressKey(IDC_BTN_CREATE, Key::F6);
        EXPECT_TRUE(ui.HasFocus(IDC_BTN_CREATE));
        EXPECT_EQ(ui.TakeBeeps(), 1);
        EXPECT_EQ(Said(), std::vector<std::wstring>{L"当前没有题目"});

        ImportTyped(kSample);
        ui.PressKey(IDC_BTN_IMPORT, Key::F6); // the first cell to fill in
        EXPECT_TRUE(ui.HasFocus(Cell(0, 0)));
        ui.PressDialogKey(Key::Right);
        ui.PressDialogKey(Key::F6); // back where it came from
        EXPECT_TRUE(ui.HasFocus(IDC_BTN_IMPORT));

        // From elsewhere, back to the cell the focus had last; the menu item does the same.
        ui.Click(IDC_RADIO_HARD);
        ui.ChooseMenuCommand(ID_GRID_ENTER);
        EXPECT_TRUE(ui.HasFocus(Cell(0, 1)));
        ui.PressDialogKey(Key::F6);
        EXPECT_TRUE(ui.HasFocus(IDC_RADIO_HARD));

        // A cell clicked counts as the last one too.
        ui.TypeKeys(Cell(8, 8), L"");
        ui.Click(IDC_BTN_CLEAR);
        ui.PressDialogKey(Key::F6);
        EXPECT_TRUE(ui.HasFocus(Cell(8, 8)));

        // A new puzzle that makes the last cell a given: the first cell to fill in instead.
        ImportTyped(std::wstring(80, L'0') + L"1");
        ui.PressKey(IDC_BTN_IMPORT, Key::F6);
        EXPECT_TRUE(ui.HasFocus(Cell(0, 0)));
    });
    EXPECT_TRUE(Boxes().empty());
    EXPECT_TRUE(Said().empty());
    EXPECT_EQ(ui.TakeBeeps(), 0);
}

TEST_F(PlayByEarTest, ArrowKeysNameTheGivensTheyPassAndBeepAtTheEdge) {
    RunMain([&](CKarveloDlg&) {
        ImportTyped(kSample);
        ui.TypeKeys(Cell(0, 0), L"");
        ui.PressDialogKey(Key::Down); // over 5 8 6
        ASSERT_TRUE(ui.HasFocus(Cell(4, 0)));
        EXPECT_EQ(ui.Accessible(Cell(4, 0)).description, L"空格，经过 5 8 6");

        ui.PressDialogKey(Key::Right); // over 8
        ASSERT_TRUE(ui.HasFocus(Cell(4, 2)));
        EXPECT_EQ(ui.Accessible(Cell(4, 2)).description, L"空格，经过 8");
        EXPECT_EQ(ui.Accessible(Cell(4, 0)).description, L"空格") << "the cell left";
        ui.TypeKeys(Cell(4, 2), L"3");
        EXPECT_EQ(ui.Accessible(Cell(4, 2)).description, L"已填 3") << "changed, the way is behind";
        ui.PressKey(Cell(4, 2), Key::Backspace);

        ui.PressDialogKey(Key::Right);
        ui.PressDialogKey(Key::Right);
        ui.PressDialogKey(Key::Right); // nothing passed
        ASSERT_TRUE(ui.HasFocus(Cell(4, 6)));
        EXPECT_EQ(ui.Accessible(Cell(4, 6)).description, L"空格");
        EXPECT_EQ(ui.TakeBeeps(), 0);
        EXPECT_TRUE(Said().empty());

        // Only givens ahead: the focus stays, the platform beeps, and they are named.
        ui.TypeKeys(Cell(4, 6), L"2");
        ui.PressDialogKey(Key::Right);
        EXPECT_TRUE(ui.HasFocus(Cell(4, 6)));
        EXPECT_EQ(ui.TakeBeeps(), 1);
        EXPECT_EQ(Said(), std::vector<std::wstring>{L"后面没有空格，已知数 1 6"});
        EXPECT_EQ(ui.Accessible(Cell(4, 6)).description, L"已填 2");

        // The edge itself: a beep and nothing to name.
        ui.TypeKeys(Cell(0, 0), L"");
        ui.PressDialogKey(Key::Up);
        ui.PressDialogKey(Key::Left);
        EXPECT_TRUE(ui.HasFocus(Cell(0, 0)));
        EXPECT_EQ(ui.TakeBeeps(), 2);
        EXPECT_TRUE(Said().empty());

        // Reached by the mouse, a cell no longer names what an arrow key passed on the way.
        ui.PressDialogKey(Key::Down);
        ui.TypeKeys(Cell(8, 8), L"");
        EXPECT_EQ(ui.Accessible(Cell(4, 0)).description, L"空格");
    });
    EXPECT_EQ(Boxes(), (std::vector<MessageBoxRecord>{{L"警告", L"同列有冲突"}}));
}

TEST_F(PlayByEarTest, ReadingKeysSpeakARowColumnBoxOrTheReadOutsInOneGo) {
    RunMain([&](CKarveloDlg&) {
        // No cell yet.
        ui.PressKey(IDC_BTN_CREATE, Key::CtrlShiftR);
        EXPECT_EQ(ui.TakeBeeps(), 1);
        EXPECT_EQ(Said(), std::vector<std::wstring>{L"请先按 F6 进入格子"});

        ImportTyped(kSample);
        ui.TypeKeys(Cell(4, 6), L"2");
        EXPECT_EQ(Boxes(), (std::vector<MessageBoxRecord>{{L"警告", L"同列有冲突"}}));
        ui.PressDialogKey(Key::CtrlShiftR);
        ui.PressDialogKey(Key::CtrlShiftC);
        ui.PressDialogKey(Key::CtrlShiftB);
        ui.PressDialogKey(Key::CtrlShiftI);
        EXPECT_EQ(Said(), (std::vector<std::wstring>{
                              L"第5行：空，8，空，9，空，空，2，1，6；还有4个空格",
                              L"第7列：空，空，空，空，2，3，2，8，5；还有4个空格",
                              L"第6宫：空，空，空，2，1，6，3，5，空；还有4个空格",
                              L"出题 无，解题 无，已知 无，信息熵 无",
                          }));
        EXPECT_EQ(ui.Text(Cell(4, 6)), L"2") << "reading changes nothing";

        // Away from the grid, the keys read where the focus was last; the read-outs as shown.
        ui.Click(IDC_BTN_ANSWER);
        EXPECT_EQ(Boxes(), (std::vector<MessageBoxRecord>{{L"提示", L"当前题目解的个数为 1"}}));
        ui.PressKey(IDC_BTN_IMPORT, Key::CtrlShiftB);
        ui.PressDialogKey(Key::CtrlShiftI);
        EXPECT_EQ(Said(), (std::vector<std::wstring>{
                              L"第6宫：4，8，2，7，1，6，3，5，9；还有0个空格",
                              L"出题 无，解题 " + ui.Text(IDC_EDIT_SOLVE_MS) + L" ms，已知 无，信息熵 无",
                          }));

        ui.Click(IDC_BTN_CREATE);
        ui.PressDialogKey(Key::CtrlShiftI);
        EXPECT_EQ(Said(), std::vector<std::wstring>{
                              L"出题 " + ui.Text(IDC_EDIT_GEN_MS) + L" ms，解题 无，已知 " +
                              ui.Text(IDC_EDIT_KNOWN) + L"，信息熵 " + ui.Text(IDC_EDIT_ENTROPY)});
    });
    EXPECT_TRUE(Boxes().empty());
}

} // namespace
} // namespace karvelo::testing
