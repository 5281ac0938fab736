// The player's side of the main dialog: what each cell shows and announces, the steps of play
// and their history, and the solution the hint and the rating compare with.
#include "KarveloDlg.h"

#include "GridSpeech.h"
#include "Texts.h"

#include <cstring>

using karvelo::play::CellState;
using karvelo::play::Move;
using karvelo::play::NoteBit;
using karvelo::play::Notes;

namespace {

// The marks of a cell's notes: digit d at place d of the 3 x 3 layout, a space where there is
// none.
std::wstring MarksOf(Notes notes) {
    std::wstring marks;
    if (notes != 0) {
        for (int d = 1; d <= 9; ++d) {
            marks += (notes & NoteBit(d)) != 0 ? static_cast<wchar_t>(L'0' + d) : L' ';
        }
    }
    return marks;
}

} // namespace

CKarveloDlg::ProgramWrites::ProgramWrites(CKarveloDlg& dialog, bool quiet)
    : m_dialog(dialog), m_quiet(quiet) {
    ++m_dialog.m_programWrites;
    if (m_quiet) {
        ++m_dialog.m_quietWrites;
    }
}

CKarveloDlg::ProgramWrites::~ProgramWrites() {
    --m_dialog.m_programWrites;
    if (m_quiet) {
        --m_dialog.m_quietWrites;
    }
}

CString CKarveloDlg::CellDescription(int k) const {
    CString text;
    GetDlgItem(IDC_CELL_FIRST + k)->GetWindowText(text);
    // The board holds the givens (and, until the entry check has run, a given whose cell a new
    // puzzle has just emptied: its empty text says what it is).
    const bool given = m_board.m_puzzle[k / 9][k % 9] != 0;
    std::vector<int> notes;
    for (int d = 1; d <= 9; ++d) {
        if (!given && (m_play.Cell(k).notes & NoteBit(d)) != 0) {
            notes.push_back(d);
        }
    }
    const std::wstring content = karvelo::speech::CellContent(given, text.Str(), notes);
    return k == m_passageCell ? karvelo::speech::WithPassedGivens(content, m_passedGivens)
                              : content;
}

void CKarveloDlg::ShowCell(int k, bool writeText) {
    CWnd* cell = GetDlgItem(IDC_CELL_FIRST + k);
    if (writeText) {
        const int digit = m_play.Digit(k);
        CString text;
        cell->GetWindowText(text);
        if (WideToInt(text) != digit || (digit == 0 && !text.IsEmpty())) {
            if (digit != 0) {
                SetDlgItemInt(IDC_CELL_FIRST + k, static_cast<UINT>(digit), TRUE);
            } else {
                SetDlgItemText(IDC_CELL_FIRST + k, L"");
            }
        }
    }
    cell->SetEditMarks(m_play.IsGiven(k) ? std::wstring() : MarksOf(m_play.Cell(k).notes));
    DescribeCell(k);
}

int CKarveloDlg::CellOf(const CWnd* wnd) const {
    if (wnd == nullptr || !IsChild(wnd)) {
        return -1;
    }
    const int k = wnd->GetDlgCtrlID() - IDC_CELL_FIRST;
    return k >= 0 && k < 81 ? k : -1;
}

void CKarveloDlg::StartNewGame() {
    m_play.Reset(&m_board.m_puzzle[0][0]);
    m_history.Clear();
    m_answer = Answer{};
    for (int k = 0; k < 81; ++k) {
        ShowCell(k, false);
    }
    SaveGame();
}

void CKarveloDlg::RecordEntry(int k, int value) {
    if (m_play.IsGiven(k)) {
        return;
    }
    PlayMove(m_play.Enter(k, value >= 1 && value <= 9 ? value : 0));
}

void CKarveloDlg::PlayMove(Move move) {
    m_play.Apply(move);
    for (const auto& change : move.changes) {
        ShowCell(change.cell, false);
    }
    m_history.Push(std::move(move));
    SaveGame();
}

void CKarveloDlg::ReplayMove(const Move& move, bool forward) {
    if (forward) {
        m_play.Apply(move);
    } else {
        m_play.Revert(move);
    }
    {
        const ProgramWrites writes(*this, true);
        for (const auto& change : move.changes) {
            ShowCell(change.cell, true);
        }
    }
    CWnd* focus = GetDlgItem(IDC_CELL_FIRST + move.FocusCell());
    if (focus != nullptr && focus->IsWindowEnabled()) {
        GotoDlgCtrl(focus);
    }
    SaveGame();
}

BOOL CKarveloDlg::TakeNoteKey(const MSG* msg) {
    int digit = 0;
    if (msg->message == WM_KEYDOWN && GetKeyState(VK_CONTROL) >= 0 && GetKeyState(VK_MENU) >= 0 &&
        GetKeyState(VK_SHIFT) >= 0) {
        if (msg->wParam >= '1' && msg->wParam <= '9') {
            digit = static_cast<int>(msg->wParam - '0');
        } else if (msg->wParam >= VK_NUMPAD0 + 1 && msg->wParam <= VK_NUMPAD0 + 9) {
            digit = static_cast<int>(msg->wParam - VK_NUMPAD0);
        }
    } else if (msg->message == WM_CHAR && msg->wParam >= '1' && msg->wParam <= '9') {
        // A digit that comes as a character alone (from an input method).
        digit = static_cast<int>(msg->wParam - '0');
    }
    const int k = digit != 0 ? CellOf(CWnd::FromHandle(msg->hwnd)) : -1;
    if (k < 0) {
        return FALSE;
    }
    // A cell with a digit keeps it: in note mode, digits are notes only.
    PlayMove(m_play.ToggleNote(k, digit));
    return TRUE;
}

const std::array<int, 81>* CKarveloDlg::UniqueSolution() {
    if (!m_answer.counted) {
        // A copy of the board, so that the board's own count and solution stay as they are.
        CSudokuBoard copy = m_board;
        karvelo::SolvePuzzle(copy, 2);
        m_answer.counted = true;
        m_answer.count = copy.m_solutionCount;
        std::memcpy(m_answer.solution.data(), copy.m_solution, sizeof copy.m_solution);
    }
    return m_answer.count == 1 ? &m_answer.solution : nullptr;
}
