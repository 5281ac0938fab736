// TEMPORARY until the logic library lands: the hint and the rating do nothing yet.
#include "KarveloDlg.h"
void CKarveloDlg::OnMenuHint() {}
void CKarveloDlg::OnMenuRate() {}
