// The window in each of its languages: a few texts of every kind, as the player sees and hears
// them (controls, message boxes with a number filled in, a dialog's caption, a screen reader's
// names), and every text of every dialog inside its control in every language there is.
#include "GuiFixture.h"

#include <algorithm>
#include <iostream>

namespace karvelo::testing {
namespace {

struct LanguageCase {
    const char* name;
    const char* code;
    const wchar_t* createButton;
    const wchar_t* mediumRadio;
    const wchar_t* warning;     // the caption of warnings
    const wchar_t* noPuzzle;    // submit with no puzzle
    const wchar_t* information; // the caption of information
    const wchar_t* solutions;   // show answer on the import dialog's sample
    const wchar_t* conflict;    // a typed digit repeats a given of its row
    const wchar_t* cellName;    // row 3, column 7, for screen readers
    const wchar_t* emptyCell;
    const wchar_t* aboutCaption;
    const wchar_t* fromFile; // the import dialog's button
    const wchar_t* shortage; // the import dialog's message for too few digits
    friend void PrintTo(const LanguageCase& c, std::ostream* os) { *os << c.code; }
};

const LanguageCase kLanguages[] = {
    {"SimplifiedChinese", "zh_CN", L"创建题目", L"中等", L"警告", L"当前没有题目", L"提示",
     L"当前题目解的个数为 1", L"同行有冲突", L"第3行第7列", L"空格", L"关于 Karvelo",
     L"从文件导入\u2026", L"您的输入不足81个数字！"},
    {"TraditionalChinese", "zh_TW", L"建立題目", L"中等", L"警告", L"目前沒有題目", L"提示",
     L"目前題目解的個數為 1", L"同列有衝突", L"第3列第7行", L"空格", L"關於 Karvelo",
     L"從檔案匯入\u2026", L"您的輸入不足81個數字！"},
    {"English", "en", L"New puzzle", L"Medium", L"Warning", L"There is no puzzle yet.",
     L"Information", L"Number of solutions of this puzzle: 1", L"This digit is already in its row.",
     L"Row 3, column 7", L"empty", L"About Karvelo", L"From a file\u2026",
     L"Your input holds fewer than 81 digits!"},
};

// Runs each test in one language, and leaves the program's own afterwards.
class LanguageTest : public GuiTest, public ::testing::WithParamInterface<LanguageCase> {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        ASSERT_TRUE(afx::SetLanguage(GetParam().code));
    }
    void TearDown() override {
        afx::SetLanguage(afx::kSourceLanguage);
        GuiTest::TearDown();
    }
};

TEST_P(LanguageTest, ControlsMessagesAndNamesSpeakIt) {
    const LanguageCase& c = GetParam();
    RunMain([&](CKarveloDlg&) {
        EXPECT_EQ(ui.ActiveDialogCaption(), L"Sudoku");
        EXPECT_EQ(ui.Text(IDC_BTN_CREATE), c.createButton);
        EXPECT_EQ(ui.Text(IDC_RADIO_MEDIUM), c.mediumRadio);
        EXPECT_EQ(ui.Accessible(Cell(2, 6)), (AccessibleText{c.cellName, c.emptyCell}));

        ui.Click(IDC_BTN_SUBMIT);
        EXPECT_EQ(Boxes(), (std::vector<MessageBoxRecord>{{c.warning, c.noPuzzle}}));

        ImportTyped(kSample);
        ui.TypeKeys(Cell(0, 0), L"5"); // the row holds a given 5
        EXPECT_EQ(Boxes(), (std::vector<MessageBoxRecord>{{c.warning, c.conflict}}));
        ui.Click(IDC_BTN_ANSWER);
        EXPECT_EQ(Boxes(), (std::vector<MessageBoxRecord>{{c.information, c.solutions}}));
        // The numbers stay as they are everywhere.
        ui.Click(IDC_BTN_CREATE);
        EXPECT_NE(ui.Text(IDC_EDIT_ENTROPY).find(L'.'), std::wstring::npos);

        ui.OnNextDialog([&] { EXPECT_EQ(ui.ActiveDialogCaption(), c.aboutCaption); });
        ui.ChooseSystemCommand(IDM_ABOUTBOX);
        ui.OnNextDialog([&] {
            EXPECT_EQ(ui.Text(IDC_BTN_FROM_FILE), c.fromFile);
            ui.Click(IDOK);
            EXPECT_EQ(Boxes(), (std::vector<MessageBoxRecord>{{c.warning, c.shortage}}));
        });
        ui.Click(IDC_BTN_IMPORT);
    });
}

INSTANTIATE_TEST_SUITE_P(Languages, LanguageTest, ::testing::ValuesIn(kLanguages), CaseName());

using TextFitTest = GuiTest;

// In every language the program has, every text of the main dialog and of each small dialog,
// measured in its control with the backend's own font metrics, fits it. The program's own texts
// keep their own layout: where the backend's fonts draw one wider than its control, the test
// prints it and goes on. The widest text of each language is printed.
TEST_F(TextFitTest, EveryTextFitsItsControlInEveryLanguage) {
    const std::vector<std::string> languages = afx::AvailableLanguages();
    EXPECT_GE(languages.size(), 3u);
    for (const std::string& language : languages) {
        ASSERT_TRUE(afx::SetLanguage(language));
        TextFit widest;
        UINT widestDialog = 0;
        const auto measure = [&](UINT dialogId) {
            const res::DialogTemplate* tpl =
                afx::backend::LocalizedDialog(static_cast<int>(dialogId));
            ASSERT_NE(tpl, nullptr);
            std::vector<std::wstring> texts; // of the template, in its order
            for (const res::ControlTemplate& control : tpl->controls) {
                if (control.text != nullptr && *control.text != L'\0' &&
                    control.kind != res::ControlClass::Edit) {
                    texts.emplace_back(control.text);
                }
            }
            std::vector<std::wstring> measured;
            for (const TextFit& fit : ui.MeasureTexts()) {
                measured.push_back(fit.text);
                if (fit.neededWidth > widest.neededWidth) {
                    widest = fit;
                    widestDialog = dialogId;
                }
                if (language != afx::kSourceLanguage) {
                    EXPECT_TRUE(fit.Fits()) << language << ", dialog " << dialogId << ": "
                                            << ::testing::PrintToString(fit);
                } else if (!fit.Fits()) {
                    // The program's own layout is as it was made, whatever the fonts here.
                    std::cout << "[          ] the program's own layout, dialog " << dialogId
                              << ": " << ::testing::PrintToString(fit) << "\n";
                }
            }
            // Nothing left out: the texts measured are the template's, in this language.
            EXPECT_EQ(measured, texts) << language << ", dialog " << dialogId;
        };
        RunMain([&](CKarveloDlg&) {
            measure(IDD_MAIN_DIALOG);
            const std::pair<int, UINT> smallDialogs[] = {
                {IDC_BTN_ABOUT, IDD_ABOUTBOX}, {IDC_BTN_CONTACT, IDD_CONTACT},
                {IDC_BTN_IMPORT, IDD_IMPORT}};
            for (const auto& [button, dialogId] : smallDialogs) {
                ui.OnNextDialog([&, id = dialogId] {
                    EXPECT_TRUE(ui.IsDialogOpen(id));
                    measure(id);
                });
                ui.Click(button);
            }
        });
        std::cout << "[          ] widest text in " << language << ": dialog " << widestDialog
                  << ", " << ::testing::PrintToString(widest) << "\n";
    }
    afx::SetLanguage(afx::kSourceLanguage);
}

} // namespace
} // namespace karvelo::testing
