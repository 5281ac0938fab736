// The message dispatch that every backend shares: a window's messages go through the message
// maps of its class chain, and what none of them handles gets the backend's default processing;
// a dialog's own map ends it on OK and Cancel.
#include "platform/Wnd.h"

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    const CurrentMessage saved = m_current;
    m_current = {message, wParam, lParam};
    LRESULT result = 0;
    bool handled = false;
    for (const afx::MessageMapBase* map = GetMessageMap(); map != nullptr && !handled;
         map = map->Base()) {
        handled = map->Dispatch(*this, message, wParam, lParam, result);
    }
    if (!handled) {
        result = DefWindowProc(message, wParam, lParam);
    }
    m_current = saved;
    return result;
}

LRESULT CWnd::Default() {
    return DefWindowProc(m_current.message, m_current.wParam, m_current.lParam);
}

// Default OK and Cancel processing: a click on IDOK or IDCANCEL (Enter, Esc and the close box
// arrive as these too) ends the dialog.
void CDialog::OnOK() {
    EndDialog(IDOK);
}

void CDialog::OnCancel() {
    EndDialog(IDCANCEL);
}

const afx::MessageMapBase* CDialog::GetMessageMap() const {
    static const auto map = afx::MakeMessageMap<CDialog>(
        nullptr, {
                     afx::OnCommand(BN_CLICKED, IDOK, &CDialog::OnOK),
                     afx::OnCommand(BN_CLICKED, IDCANCEL, &CDialog::OnCancel),
                 });
    return &map;
}
