// Moving the keyboard focus in and out of the grid and between its cells, so that a player who
// cannot see it reaches every cell and hears every given: F6, the arrow keys, and the cell the
// focus last had.
#include "KarveloDlg.h"

#include "GridSpeech.h"
#include "Texts.h"

namespace {

bool IsCell(int id) {
    return id >= IDC_CELL_FIRST && id < IDC_CELL_FIRST + 81;
}

} // namespace

void CKarveloDlg::MoveFocusFromCell(int k, int rowStep, int columnStep) {
    std::vector<std::wstring> passed;
    int row = k / 9 + rowStep;
    int column = k % 9 + columnStep;
    for (; row >= 0 && row < 9 && column >= 0 && column < 9; row += rowStep, column += columnStep) {
        const int target = row * 9 + column;
        CWnd* cell = GetDlgItem(IDC_CELL_FIRST + target);
        CString text;
        cell->GetWindowText(text);
        if (!cell->IsWindowEnabled()) { // a given
            passed.push_back(text.Str());
            continue;
        }
        // The cell reached names the givens passed as it takes the focus; the one left loses
        // what it named once it no longer has the focus, so that nothing is said of it.
        const int left = m_passageCell;
        m_passageCell = target;
        m_passageText = text.Str();
        m_passedGivens = std::move(passed);
        DescribeCell(target);
        GotoDlgCtrl(cell);
        if (left >= 0 && left != target) {
            DescribeCell(left);
        }
        return;
    }
    AfxMessageBeep();
    if (!passed.empty()) {
        Announce(karvelo::speech::OnlyGivensAhead(passed).c_str());
    }
}

void CKarveloDlg::OnCellFocus(UINT id) {
    const int k = static_cast<int>(id) - IDC_CELL_FIRST;
    m_lastCell = k;
    // Reached otherwise than by an arrow key: the givens another cell named are behind.
    if (m_passageCell >= 0 && m_passageCell != k) {
        const int left = m_passageCell;
        m_passageCell = -1;
        m_passedGivens.clear();
        DescribeCell(left);
    }
}

void CKarveloDlg::OnEnterGrid() {
    CWnd* focus = GetFocus();
    const int focused = focus != nullptr && IsChild(focus) ? focus->GetDlgCtrlID() : 0;
    if (IsCell(focused)) {
        CWnd* back = GetDlgItem(m_beforeGrid);
        GotoDlgCtrl(back != nullptr && back->IsWindowEnabled() ? back
                                                                : GetDlgItem(IDC_BTN_CREATE));
        return;
    }

    int target = -1;
    if (m_lastCell >= 0 && GetDlgItem(IDC_CELL_FIRST + m_lastCell)->IsWindowEnabled()) {
        target = m_lastCell;
    }
    for (int k = 0; k < 81 && target < 0; ++k) {
        if (GetDlgItem(IDC_CELL_FIRST + k)->IsWindowEnabled()) {
            target = k;
        }
    }
    if (target < 0) {
        AfxMessageBeep();
        Announce(m_board.m_state == 0 ? CString(NoPuzzleText()) : ResourceText(IDS_NO_CELL_TO_FILL));
        return;
    }
    if (focused != 0) {
        m_beforeGrid = focused;
    }
    GotoDlgCtrl(GetDlgItem(IDC_CELL_FIRST + target));
}
