// What the behaviour tests of the windowed program share: the main dialog run modally with the
// test inside its loop, every message box answered and recorded, and the puzzles the tests use.
#pragma once

#include "KarveloDlg.h"
#include "Random.h"
#include "platform/testing/UiDriver.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace karvelo::testing {

// The import dialog's sample: 32 givens, one solution.
inline const std::wstring kSample = L"0 0 0 0 0 5 0 4 8 \n"
                                    L"5 9 0 0 1 0 0 0 3 \n"
                                    L"8 1 0 7 0 3 0 0 0 \n"
                                    L"6 0 9 0 0 7 0 0 0 \n"
                                    L"0 8 0 9 0 0 0 1 6 \n"
                                    L"0 0 1 0 8 0 3 5 0 \n"
                                    L"0 0 8 0 0 6 2 0 0 \n"
                                    L"4 7 0 5 0 0 8 0 0 \n"
                                    L"0 0 6 0 4 0 5 0 0";

// The 81 digits of a puzzle text, in order.
inline std::wstring DigitsOf(const std::wstring& text) {
    std::wstring digits;
    for (wchar_t c : text) {
        if (c >= L'0' && c <= L'9') {
            digits += c;
        }
    }
    return digits;
}

// Names parameterised cases after their `name` field.
struct CaseName {
    template <class T> std::string operator()(const ::testing::TestParamInfo<T>& param) const {
        return param.param.name;
    }
};

// One thing a player does, for tests that take a table of them; named after its `name`.
struct PlayerAction {
    const char* name;
    std::function<void(UiDriver&)> act;
    friend void PrintTo(const PlayerAction& a, std::ostream* os) { *os << a.name; }
};

inline int Cell(int row, int column) {
    return IDC_CELL_FIRST + row * 9 + column;
}

class GuiTest : public ::testing::Test {
protected:
    UiDriver& ui = UiDriver::Get();

    void SetUp() override {
        ui.AnswerMessageBoxes();
        ui.TakeMessageBoxes();
        ui.TakeOpenedUrls();
    }
    // Every test ends with nothing open, every arrangement used and every message box looked at.
    void TearDown() override { ui.CheckNothingLeft(); }

    static constexpr unsigned kSeed = 20240611u;

    // Runs a fresh main dialog, as the application does, with `body` inside its modal loop.
    INT_PTR RunMain(const std::function<void(CKarveloDlg&)>& body) {
        CKarveloDlg dialog;
        AfxGetApp()->m_pMainWnd = &dialog;
        // The dialog seeds the random sequence from the clock as it starts; the tests start it
        // again from a fixed seed, so that every run plays the same puzzles.
        const INT_PTR result = ui.RunModal(dialog, [&] {
            karvelo::Srand(kSeed);
            body(dialog);
        });
        AfxGetApp()->m_pMainWnd = nullptr;
        return result;
    }

    std::vector<MessageBoxRecord> Boxes() { return ui.TakeMessageBoxes(); }

    // Opens the import dialog, types `text` and presses OK; `then` runs before the dialog is
    // left (if it is still open, it is cancelled afterwards).
    void ImportTyped(const std::wstring& text, const std::function<void()>& then = {}) {
        ui.OnNextDialog([&] {
            ui.TypeKeys(IDC_EDIT_IMPORT_TEXT, text);
            ui.Click(IDOK);
            if (then) {
                then();
            }
        });
        ui.Click(IDC_BTN_IMPORT);
    }

    // Opens the import dialog and imports the file at `path` through its file dialog.
    void ImportFromFile(const std::wstring& path) {
        ui.OnNextDialog([&] {
            ui.AnswerNextFileDialog(path);
            ui.Click(IDC_BTN_FROM_FILE);
        });
        ui.Click(IDC_BTN_IMPORT);
    }

    // The texts of the 81 cells, row by row, an empty cell as '.'.
    std::wstring CellTexts() {
        std::wstring out;
        for (int k = 0; k < 81; ++k) {
            const std::wstring text = ui.Text(IDC_CELL_FIRST + k);
            out += text.empty() ? L"." : text;
        }
        return out;
    }

    std::wstring EnabledMask() {
        std::wstring out;
        for (int k = 0; k < 81; ++k) {
            out += ui.IsEnabled(IDC_CELL_FIRST + k) ? L'e' : L'd';
        }
        return out;
    }

    static std::wstring PuzzleOf(const CSudokuBoard& board) {
        std::wstring out;
        for (int k = 0; k < 81; ++k) {
            out += static_cast<wchar_t>(L'0' + board.m_puzzle[k / 9][k % 9]);
        }
        return out;
    }
};

} // namespace karvelo::testing
