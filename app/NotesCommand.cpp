// Notes: "笔记模式" (Ctrl+N) makes the digit keys toggle notes, Ctrl+1 to Ctrl+9 toggle one note
// of the focused cell at any time, and "填入候选数" (Ctrl+Shift+N) notes every candidate.
#include "KarveloDlg.h"

#include "ResourceText.h"

void CKarveloDlg::OnMenuNoteMode() {
    m_noteMode = !m_noteMode;
    if (CMenu* menu = GetMenu()) {
        menu->CheckMenuItem(ID_MENU_NOTE_MODE, m_noteMode ? MF_CHECKED : MF_UNCHECKED);
    }
}

void CKarveloDlg::OnNoteKey(UINT id) {
    const int k = CellOf(CWnd::GetFocus());
    if (k >= 0) {
        PlayMove(m_play.ToggleNote(k, static_cast<int>(id - ID_NOTE_FIRST) + 1));
    }
}

void CKarveloDlg::OnMenuFillNotes() {
    if (m_board.m_state == 0) {
        MessageBox(ResourceText(IDS_NO_PUZZLE), ResourceText(IDS_CAPTION_WARNING), MB_OK);
        return;
    }
    PlayMove(m_play.FillCandidates());
}
