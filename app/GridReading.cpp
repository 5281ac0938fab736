// What screen readers hear of the grid and the read-outs: each cell's description, kept current
// with its content, and the reading keys, which have a row, a column, a box or the read-outs
// spoken in one go.
#include "KarveloDlg.h"

#include "GridSpeech.h"
#include "Texts.h"

namespace {

std::wstring TextOf(const CWnd& dialog, int id) {
    CString text;
    dialog.GetDlgItemText(id, text);
    return text.Str();
}

} // namespace

void CKarveloDlg::DescribeCell(int k) {
    // Once the player changes the cell an arrow key reached, the way there is behind.
    if (k == m_passageCell && TextOf(*this, IDC_CELL_FIRST + k) != m_passageText) {
        m_passageCell = -1;
        m_passedGivens.clear();
    }
    GetDlgItem(IDC_CELL_FIRST + k)->SetAccessibleDescription(CellDescription(k));
}

int CKarveloDlg::ReadingCell() const {
    CWnd* focus = GetFocus();
    const int id = focus != nullptr && IsChild(focus) ? focus->GetDlgCtrlID() : 0;
    if (id >= IDC_CELL_FIRST && id < IDC_CELL_FIRST + 81) {
        return id - IDC_CELL_FIRST;
    }
    return m_lastCell;
}

void CKarveloDlg::ReadUnit(karvelo::UnitKind kind) {
    const int k = ReadingCell();
    if (k < 0) {
        AfxMessageBeep();
        Announce(ResourceText(IDS_ENTER_GRID_FIRST));
        return;
    }
    const int unit = karvelo::UnitOf(kind, k);
    std::array<std::wstring, 9> cells;
    for (int i = 0; i < 9; ++i) {
        cells[i] = TextOf(*this, IDC_CELL_FIRST + karvelo::UnitCell(kind, unit, i));
    }
    Announce(karvelo::speech::UnitReading(kind, unit, cells).c_str());
}

void CKarveloDlg::OnReadRow() {
    ReadUnit(karvelo::UnitKind::Row);
}

void CKarveloDlg::OnReadColumn() {
    ReadUnit(karvelo::UnitKind::Column);
}

void CKarveloDlg::OnReadBox() {
    ReadUnit(karvelo::UnitKind::Box);
}

void CKarveloDlg::OnReadReadOuts() {
    Announce(karvelo::speech::ReadOutsReading(
                 TextOf(*this, IDC_EDIT_GEN_MS), TextOf(*this, IDC_EDIT_SOLVE_MS),
                 TextOf(*this, IDC_EDIT_KNOWN), TextOf(*this, IDC_EDIT_ENTROPY))
                 .c_str());
}
