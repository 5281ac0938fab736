// "提示一步" (Ctrl+H): the next step a player can reason out, explained in one sentence. A wrong
// entry comes first: the hint names it instead. The hint changes nothing; the player fills in.
#include "KarveloDlg.h"

#include "Explain.h"
#include "Solver.h"
#include "Texts.h"

namespace logic = karvelo::logic;

void CKarveloDlg::OnMenuHint() {
    if (m_board.m_state == 0) {
        MessageBox(NoPuzzleText(), WarningCaption(), MB_OK);
        return;
    }
    const std::array<int, 81>* solution = UniqueSolution();
    if (solution == nullptr) {
        MessageBox(ResourceText(IDS_HINT_NOT_UNIQUE), InformationCaption(), MB_OK);
        return;
    }
    const auto focusCell = [this](int k) {
        CWnd* cell = GetDlgItem(IDC_CELL_FIRST + k);
        if (cell != nullptr && cell->IsWindowEnabled()) {
            GotoDlgCtrl(cell);
        }
    };

    // The first entry that differs from the solution, row by row.
    int cells[81];
    bool complete = true;
    for (int k = 0; k < 81; ++k) {
        const int entry = m_play.Cell(k).entry;
        if (!m_play.IsGiven(k) && entry != 0 && entry != (*solution)[static_cast<std::size_t>(k)]) {
            focusCell(k);
            CString message;
            message.Format(ResourceText(IDS_HINT_WRONG_ENTRY), k / 9 + 1, k % 9 + 1, entry);
            MessageBox(message, InformationCaption(), MB_OK);
            return;
        }
        cells[k] = m_play.Digit(k);
        complete = complete && cells[k] != 0;
    }
    if (complete) {
        MessageBox(ResourceText(IDS_HINT_ALL_FILLED), InformationCaption(), MB_OK);
        return;
    }

    logic::Step step;
    bool found = false;
    {
        // The nested chains of the hardest puzzles take seconds.
        const CWaitCursor busy;
        found = logic::FindNextStep(logic::MakeGrid(cells), step);
    }
    if (!found) {
        MessageBox(ResourceText(IDS_HINT_NO_STEP), InformationCaption(), MB_OK);
        return;
    }
    // The cell to fill in, or else the first cell the step takes a candidate from.
    if (!step.placements.Empty()) {
        focusCell(step.placements.items[0].cell);
    } else if (!step.eliminations.Empty()) {
        focusCell(step.eliminations.items[0].cell);
    }
    const std::wstring explanation = FromUtf8(logic::ExplainStep(step, StepLanguage()));
    MessageBox(explanation.c_str(), InformationCaption(), MB_OK);
}
