// "提示一步" and "难度评估": the hint names a wrong entry first, else explains the logical solver's
// next step and puts the focus on its cell; the rating reports the solver's figures. Neither
// changes the grid.
#include "PlayFixture.h"

#include "Explain.h"
#include "Solver.h"

namespace karvelo::testing {
namespace {

using HintTest = PlayTest;
using RatingTest = PlayTest;

namespace logic = karvelo::logic;

// Turns the digit characters into the plain numbers the solver takes, cell k being row * 9 +
// column, so L'5' becomes 5 and a blank stays 0. The text must hold at least 81 digits: pass it
// through DigitsOf first, since a space or a line break would be converted like a digit and shift
// the rest.
std::array<int, 81> Values(const std::wstring& digits) {
    std::array<int, 81> values{};
    for (std::size_t k = 0; k < 81; ++k) {
        values[k] = digits[k] - L'0';
    }
    return values;
}

// A puzzle with many solutions: the sample without its first row's givens.
const std::wstring kManySolutions = std::wstring(9, L'0') + DigitsOf(kSample).substr(9);

// The expected sentence and cell come from calling the solver directly on the same givens, so the
// test follows the solver if its choice of step changes and checks only what the window does with
// it.
TEST_F(HintTest, OnACorrectGridExplainsTheNextStepAndFocusesItsCell) {
    const std::array<int, 81> givens = Values(DigitsOf(kSample));
    logic::Step step;
    ASSERT_TRUE(logic::FindNextStep(logic::MakeGrid(givens.data()), step));
    // The target cell is read from the first placement, so a step without one must stop the test
    // here.
    ASSERT_FALSE(step.placements.Empty());
    const int target = step.placements.items[0].cell;
    const std::wstring explanation = FromUtf8(logic::ExplainStep(step, logic::Language::Chinese));

    RunMain([&](CKarveloDlg&) {
        ImportTyped(kSample);
        const std::wstring before = CellTexts();
        // The first hint goes through the shortcut and the later one through the menu, so both
        // routes are covered.
        ui.PressShortcut(IDC_BTN_IMPORT, 'H', UiDriver::kCtrl);
        EXPECT_EQ(Boxes(), (std::vector<MessageBoxRecord>{{L"提示", explanation}}));
        EXPECT_TRUE(ui.HasFocus(IDC_CELL_FIRST + target));
        EXPECT_EQ(CellTexts(), before) << "the player fills it in";

        // Once the grid is full and right, there is no next step.
        for (int k = 0; k < 81; ++k) {
            // Only the blanks are typed, since an import leaves the cells of the givens disabled.
            if (givens[static_cast<std::size_t>(k)] == 0) {
                ui.TypeKeys(IDC_CELL_FIRST + k,
                            std::to_wstring(SampleSolution()[static_cast<std::size_t>(k)]));
            }
        }
        // Boxes() hands over everything recorded since it was last called, so the comparison below
        // also fails if typing one of the right digits raised a message.
        ui.ChooseMenuCommand(ID_MENU_HINT);
        EXPECT_EQ(Boxes(), (std::vector<MessageBoxRecord>{{L"提示", L"所有空格都已正确填好"}}));
    });
    // The step names its technique in Chinese, and says why in one sentence.
    EXPECT_NE(explanation.find(
                  FromUtf8(logic::TechniqueName(step.technique, logic::Language::Chinese)) + L"："),
              std::wstring::npos)
        << ToUtf8(explanation);
}

// The order of typing is the point: the wrong digit in cell 40 goes in before the one in cell 3. A
// hint that reported the oldest wrong entry would name cell 40, and one that stopped at the first
// filled cell would name the right digit in cell 0.
TEST_F(HintTest, OnAWrongEntryNamesTheFirstOneRowByRowAndChangesNothing) {
    RunMain([&](CKarveloDlg&) {
        ImportTyped(kSample);
        // Wrong digits in (4, 4) and (0, 3), a right one in (0, 0): (0, 3) comes first.
        const int late = 4 * 9 + 4;
        const int early = 0 * 9 + 3;
        ui.TypeKeys(Cell(0, 0), std::to_wstring(SampleSolution()[0]));
        ui.TypeKeys(IDC_CELL_FIRST + late, std::to_wstring(WrongDigit(late)));
        ui.TypeKeys(IDC_CELL_FIRST + early, std::to_wstring(WrongDigit(early)));
        ASSERT_TRUE(Boxes().empty()) << "the wrong digits repeat no given";
        const std::wstring before = CellTexts();

        ui.ChooseMenuCommand(ID_MENU_HINT);
        // The message counts rows and columns from 1, so cell 3, which is (0, 3), is named as row
        // 1, column 4.
        EXPECT_EQ(Boxes(), (std::vector<MessageBoxRecord>{
                               {L"提示", L"第1行第4列的 " + std::to_wstring(WrongDigit(early)) +
                                             L" 与答案不符"}}));
        EXPECT_TRUE(ui.HasFocus(IDC_CELL_FIRST + early));
        EXPECT_EQ(CellTexts(), before);
        // The cell still reads as an ordinary entry with its digit: the hint neither clears it nor
        // marks it.
        EXPECT_EQ(Description(0, 3), L"已填 " + std::to_wstring(WrongDigit(early)));
    });
}

// The import accepts this puzzle, because having several solutions is no conflict between givens.
// Both messages are collected in one go, so their order is checked too, and so is the silence of
// the import before them.
TEST_F(HintTest, APuzzleWithoutExactlyOneSolutionGetsNoHintAndNoRating) {
    RunMain([&](CKarveloDlg&) {
        ImportTyped(kManySolutions);
        ui.ChooseMenuCommand(ID_MENU_HINT);
        ui.PressShortcut(IDC_BTN_IMPORT, 'R', UiDriver::kCtrl);
        EXPECT_EQ(Boxes(),
                  (std::vector<MessageBoxRecord>{{L"提示", L"当前题目没有唯一解，无法提示下一步"},
                                                 {L"提示", L"当前题目没有唯一解，无法评估难度"}}));
    });
}

// The rating is held as a whole number of tenths and split for display: 25 would be shown as 2.5.
// The expected text is built from the givens alone.
TEST_F(RatingTest, ReportsTheRatingTheHardestTechniqueAndTheSteps) {
    const std::array<int, 81> givens = Values(DigitsOf(kSample));
    const logic::Rating rating = logic::RatePuzzle(givens.data());
    ASSERT_TRUE(rating.solved);
    const std::wstring expected =
        L"难度 " + std::to_wstring(rating.rating / 10) + L"." +
        std::to_wstring(rating.rating % 10) + L"（最难一步：" +
        FromUtf8(logic::TechniqueName(rating.hardest, logic::Language::Chinese)) + L"），共 " +
        std::to_wstring(rating.steps) + L" 步";
    RunMain([&](CKarveloDlg&) {
        ImportTyped(kSample);
        // The wrong entry makes the grid differ from the puzzle, so a rating taken from the cells
        // on screen would not be sure to match the expected text.
        ui.TypeKeys(Cell(0, 0), std::to_wstring(WrongDigit(0)));
        const std::wstring before = CellTexts();
        // The puzzle is rated, whatever the player entered.
        ui.ChooseMenuCommand(ID_MENU_RATE);
        EXPECT_EQ(Boxes(), (std::vector<MessageBoxRecord>{{L"提示", expected}}));
        EXPECT_EQ(CellTexts(), before);
    });
}

// The hint's sentence and the rating's technique in the window's language.
struct StepLanguageCase {
    // The code switches the window's language while `language` selects the expected sentence, so
    // both must name the same language in each case. The menu text includes the tab and the
    // shortcut.
    const char* code;
    logic::Language language;
    const wchar_t* hintItem;
    friend void PrintTo(const StepLanguageCase& c, std::ostream* os) { *os << c.code; }
};

class HintLanguageTest : public HintTest, public ::testing::WithParamInterface<StepLanguageCase> {
protected:
    // The language outlasts the dialog, so it is put back here, where it happens even if an
    // assertion ended the test early. Otherwise later tests would compare their Chinese texts with
    // another language.
    void TearDown() override {
        afx::SetLanguage(afx::kSourceLanguage);
        HintTest::TearDown();
    }
};

// The language is set before the dialog is created, so that its menu is built in it.
TEST_P(HintLanguageTest, ExplainsInTheWindowsLanguage) {
    const StepLanguageCase& c = GetParam();
    const std::array<int, 81> givens = Values(DigitsOf(kSample));
    logic::Step step;
    ASSERT_TRUE(logic::FindNextStep(logic::MakeGrid(givens.data()), step));
    const std::wstring explanation = FromUtf8(logic::ExplainStep(step, c.language));
    ASSERT_TRUE(afx::SetLanguage(c.code));
    RunMain([&](CKarveloDlg&) {
        EXPECT_EQ(ui.MenuItem(ID_MENU_HINT)->text, c.hintItem);
        ImportTyped(kSample);
        ui.ChooseMenuCommand(ID_MENU_HINT);
        const std::vector<MessageBoxRecord> boxes = Boxes();
        // Checked before boxes[0] is read. Only the text is compared below, as the caption is
        // translated as well and differs between the cases.
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].text, explanation);
    });
}

INSTANTIATE_TEST_SUITE_P(
    Languages, HintLanguageTest,
    ::testing::Values(StepLanguageCase{"zh_CN", logic::Language::Chinese, L"提示一步\tCtrl+H"},
                      StepLanguageCase{"zh_TW", logic::Language::TraditionalChinese,
                                       L"提示一步\tCtrl+H"},
                      StepLanguageCase{"en", logic::Language::English, L"Hint\tCtrl+H"}),
    [](const ::testing::TestParamInfo<StepLanguageCase>& param) {
        // These cases have no `name` field for CaseName to use, so the language code serves as the
        // suffix; its letters and underscore are allowed in a test name.
        return std::string(param.param.code);
    });

} // namespace
} // namespace karvelo::testing
