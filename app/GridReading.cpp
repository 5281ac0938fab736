// What screen readers hear of the grid and the read-outs: each cell's description, kept current
// with its content, and the reading keys, which have a row, a column, a box or the read-outs
// spoken in one go.
#include "KarveloDlg.h"

#include "GridSpeech.h"
#include "SpokenTexts.h"

namespace {

std::wstring TextOf(const CWnd& dialog, int id) {
    CString text;
    dialog.GetDlgItemText(id, text);
    return text.Str();
}

} // namespace

void CKarveloDlg::DescribeCell(int k) {
    CWnd* cell = GetDlgItem(IDC_CELL_FIRST + k);
    // The board holds the givens (and, until the entry check has run, a given whose cell a new
    // puzzle has just emptied: its empty text says what it is).
    const bool given = m_board.m_puzzle[k / 9][k % 9] != 0;
    std::wstring description = karvelo::speech::CellContent(given, TextOf(*this, IDC_CELL_FIRST + k));
    if (k == m_passageCell) {
        description = karvelo::speech::WithPassedGivens(description, m_passedGivens);
    }
    cell->SetAccessibleDescription(description.c_str());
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
        Announce(karvelo::spoken::kEnterGridFirst);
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
