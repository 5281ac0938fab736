// "导出题目…" (Ctrl+E): the current puzzle's givens into a text file the player names, as one
// line of 81 digits, 0 for a cell to fill in. The digits stand one space apart: so the import
// reads the file as it reads any puzzle file (numbers between white space), and so do the
// command line and programs that read a puzzle's digits in order and pass over the rest.
#include "KarveloDlg.h"

#include "ResourceText.h"
#include "platform/SafeFiles.h"

#include <string>

void CKarveloDlg::OnMenuExport() {
    if (m_board.m_state == 0) {
        MessageBox(ResourceText(IDS_NO_PUZZLE), ResourceText(IDS_CAPTION_WARNING), MB_OK);
        return;
    }
    CFileDialog fileDialog(FALSE, L"txt", L"sudoku.txt", OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                           ResourceText(IDS_EXPORT_FILTER), nullptr, 0, TRUE);
    if (fileDialog.DoModal() != IDOK) {
        return;
    }
    const CString path = fileDialog.GetPathName();
    std::string line;
    for (int k = 0; k < 81; ++k) {
        line += static_cast<char>('0' + m_board.m_puzzle[k / 9][k % 9]);
        line += k < 80 ? ' ' : '\n';
    }
    if (path.IsEmpty() || !AfxWriteFileAtomic(path, line)) {
        MessageBox(ResourceText(IDS_EXPORT_FAILED), ResourceText(IDS_CAPTION_WARNING), MB_OK);
    }
}
