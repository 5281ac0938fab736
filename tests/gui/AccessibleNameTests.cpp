// What a screen reader announces: each cell's place and what it holds, kept current as puzzles
// come and go and the player types; the read-outs by their labels; the buttons by their own
// texts; the radio buttons as radio buttons.
#include "GuiFixture.h"

namespace karvelo::testing {
namespace {

using AccessibleNameTest = GuiTest;

TEST_F(AccessibleNameTest, CellsTellTheirPlaceAndWhatTheyHold) {
    RunMain([&](CKarveloDlg&) {
        // Every cell as the window shows it: a disabled cell with a digit is a given.
        auto expectCellsAnnounced = [&](const char* when) {
            for (int k = 0; k < 81; ++k) {
                const int id = IDC_CELL_FIRST + k;
                const std::wstring text = ui.Text(id);
                const std::wstring content = text.empty()        ? L"空格"
                                             : ui.IsEnabled(id) ? L"已填 " + text
                                                                : L"已知数 " + text;
                const std::wstring place =
                    L"第" + std::to_wstring(k / 9 + 1) + L"行第" + std::to_wstring(k % 9 + 1) + L"列";
                EXPECT_EQ(ui.Accessible(id), (AccessibleText{place, content}))
                    << when << ", cell " << k;
            }
        };
        expectCellsAnnounced("at start-up");
        EXPECT_EQ(ui.Accessible(Cell(2, 6)), (AccessibleText{L"第3行第7列", L"空格"}));

        ImportTyped(kSample);
        expectCellsAnnounced("after the import");
        EXPECT_EQ(ui.Accessible(Cell(0, 5)), (AccessibleText{L"第1行第6列", L"已知数 5"}));

        // The player's entries, a warning among them.
        ui.TypeKeys(Cell(0, 0), L"2");
        ui.TypeKeys(Cell(0, 1), L"4");
        EXPECT_EQ(Boxes(), (std::vector<MessageBoxRecord>{{L"警告", L"同行有冲突"}}));
        EXPECT_EQ(ui.Accessible(Cell(0, 0)).description, L"已填 2");
        EXPECT_EQ(ui.Accessible(Cell(0, 1)).description, L"已填 4");
        ui.PressKey(Cell(0, 0), Key::Backspace);
        EXPECT_EQ(ui.Accessible(Cell(0, 0)).description, L"空格");
        expectCellsAnnounced("after typing");
        ui.ChooseMenuCommand(ID_MENU_UNDO);
        EXPECT_EQ(ui.Accessible(Cell(0, 0)).description, L"已填 2");
        ui.ChooseMenuCommand(ID_MENU_UNDO);
        EXPECT_EQ(ui.Accessible(Cell(0, 1)).description, L"空格");
        ui.ChooseMenuCommand(ID_MENU_REDO);
        expectCellsAnnounced("after undo and redo");

        ui.Click(IDC_BTN_ANSWER);
        EXPECT_EQ(Boxes(), (std::vector<MessageBoxRecord>{{L"提示", L"当前题目解的个数为 1"}}));
        expectCellsAnnounced("after show answer");
        EXPECT_EQ(ui.Accessible(Cell(0, 0)).description, L"已填 3");
        ui.Click(IDC_BTN_CLEAR);
        expectCellsAnnounced("after clear");

        // A new puzzle: most cells change between given and empty somewhere among them.
        ui.Click(IDC_BTN_CREATE);
        expectCellsAnnounced("after create");

        // Back to the sample over the generated puzzle.
        ImportTyped(kSample);
        expectCellsAnnounced("after the second import");
    });
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(AccessibleNameTest, ReadOutsCarryTheirLabelsAndButtonsTheirTexts) {
    const std::pair<int, AccessibleText> expected[] = {
        {IDC_EDIT_GEN_MS, {L"出题 ms", L""}}, {IDC_EDIT_SOLVE_MS, {L"解题 ms", L""}},
        {IDC_EDIT_KNOWN, {L"已知", L""}},     {IDC_EDIT_ENTROPY, {L"信息熵", L""}},
        {IDC_BTN_CREATE, {L"创建题目", L""}}, {IDC_BTN_IMPORT, {L"导入数独", L""}},
        {IDC_RADIO_EASY, {L"简单", L""}},     {IDC_RADIO_HARD, {L"困难", L""}},
    };
    RunMain([&](CKarveloDlg&) {
        for (const auto& [id, text] : expected) {
            EXPECT_EQ(ui.Accessible(id), text) << id;
        }
    });
}

TEST_F(AccessibleNameTest, ScreenReadersKnowEachKindOfControl) {
    RunMain([&](CKarveloDlg&) {
        if (ui.Role(IDC_BTN_CREATE) == AccessibleRole::Other) {
            GTEST_SKIP() << "the platform's accessibility layer reports no roles (Wine's oleacc)";
        }
        EXPECT_EQ(ui.Role(IDC_RADIO_EASY), AccessibleRole::RadioButton);
        EXPECT_EQ(ui.Role(IDC_RADIO_HARD), AccessibleRole::RadioButton);
        EXPECT_EQ(ui.Role(IDC_BTN_CREATE), AccessibleRole::PushButton);
        EXPECT_EQ(ui.Role(Cell(0, 0)), AccessibleRole::Text);
    });
}

} // namespace
} // namespace karvelo::testing
