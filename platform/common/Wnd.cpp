// The message dispatch that every backend shares: a window's messages go through the message
// maps of its class chain, a command none of them takes goes on to the application object's
// maps, and what is still not handled gets the backend's default processing; a dialog's own map
// ends it on OK and Cancel.
#include "platform/Wnd.h"
#include "platform/App.h"

bool CCmdTarget::DispatchToMaps(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    for (const afx::MessageMapBase* map = GetMessageMap(); map != nullptr; map = map->Base()) {
        if (map->Dispatch(*this, message, wParam, lParam, result)) {
            return true;
        }
    }
    return false;
}

BOOL CCmdTarget::OnCmdMsg(UINT id, int code) {
    LRESULT ignored = 0;
    return DispatchToMaps(WM_COMMAND, afx::MakeWParam(id, static_cast<UINT>(code)), 0, ignored)
               ? TRUE
               : FALSE;
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // A shortcut's command (notification code 1, no control) is the command of its menu item:
    // the same entries take both.
    if (message == WM_COMMAND && lParam == 0 && afx::HiWord(wParam) == 1) {
        wParam = afx::MakeWParam(afx::LoWord(wParam), 0);
    }
    const CurrentMessage saved = m_current;
    m_current = {message, wParam, lParam};
    LRESULT result = 0;
    bool handled = DispatchToMaps(message, wParam, lParam, result);
    if (!handled && message == WM_COMMAND) {
        CWinApp* app = AfxGetApp();
        handled = app != nullptr && app->OnCmdMsg(afx::LoWord(wParam), afx::HiWord(wParam));
    }
    if (!handled) {
        result = DefWindowProc(message, wParam, lParam);
    }
    m_current = saved;
    return result;
}

BOOL CWnd::PreTranslateMessage(MSG*) {
    return FALSE;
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
