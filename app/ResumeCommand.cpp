// "继续上一局" (Ctrl+L): the game saved last, as it stood, in place of the current one; a new
// history of play begins with it.
#include "KarveloDlg.h"

#include "SavedGame.h"

void CKarveloDlg::OnMenuResume() {
    karvelo::play::SavedGame game;
    if (LoadSavedGame(game)) {
        ShowSavedGame(game);
    }
}
