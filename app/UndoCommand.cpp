// "撤销" and "重做" (Ctrl+Z; Ctrl+Y and Ctrl+Shift+Z): a step of play back or forward again, the
// focus on the cell it changed.
#include "KarveloDlg.h"

void CKarveloDlg::OnMenuUndo() {
    if (const karvelo::play::Move* move = m_history.Undo()) {
        ReplayMove(*move, false);
    }
}

void CKarveloDlg::OnMenuRedo() {
    if (const karvelo::play::Move* move = m_history.Redo()) {
        ReplayMove(*move, true);
    }
}
