// What a screen reader announces: each cell's place and whether it holds a given, kept current as
// puzzles come and go; the read-outs by their labels; the buttons by their own texts.
#include "GuiFixture.h"

namespace karvelo::testing {
namespace {

using AccessibleNameTest = GuiTest;

// Cell k as announced while the board holds `puzzle` (81 digits, 0 for a cell to fill in).
AccessibleText Announced(int k, const std::wstring& puzzle) {
    return {L"第" + std::to_wstring(k / 9 + 1) + L"行第" + std::to_wstring(k % 9 + 1) + L"列",
            puzzle[k] != L'0' ? L"已知数" : L"空格"};
}

TEST_F(AccessibleNameTest, CellsTellTheirPlaceAndWhetherTheyHoldAGiven) {
    RunMain([&](CKarveloDlg& dlg) {
        // Every cell, against the board; `when` names the step that failed.
        auto expectCellsAnnounced = [&](const char* when) {
            const std::wstring puzzle = PuzzleOf(dlg.m_board);
            for (int k = 0; k < 81; ++k) {
                EXPECT_EQ(ui.Accessible(IDC_CELL_FIRST + k), Announced(k, puzzle))
                    << when << ", cell " << k;
            }
        };
        expectCellsAnnounced("at start-up");
        EXPECT_EQ(ui.Accessible(Cell(2, 6)), (AccessibleText{L"第3行第7列", L"空格"}));

        ImportTyped(kSample);
        expectCellsAnnounced("after the import");
        EXPECT_EQ(ui.Accessible(Cell(0, 5)), (AccessibleText{L"第1行第6列", L"已知数"}));

        // A new puzzle: most cells change between given and empty somewhere among them.
        ui.Click(IDC_BTN_CREATE);
        expectCellsAnnounced("after create");

        // The player's entries and the shown answer are not givens; clear keeps the givens.
        int blank = 0;
        while (dlg.m_board.m_puzzle[blank / 9][blank % 9] != 0) {
            ++blank;
        }
        ui.TypeKeys(IDC_CELL_FIRST + blank, L"1");
        Boxes();
        expectCellsAnnounced("after typing");
        ui.Click(IDC_BTN_ANSWER);
        EXPECT_EQ(Boxes(), (std::vector<MessageBoxRecord>{{L"提示", L"当前题目解的个数为 1"}}));
        expectCellsAnnounced("after show answer");
        ui.Click(IDC_BTN_CLEAR);
        expectCellsAnnounced("after clear");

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

} // namespace
} // namespace karvelo::testing
