// Windows, dialogs and menus.
//
// A CWnd stands for one window: a dialog or a control inside it. Controls are found by their
// numeric identifiers (GetDlgItem); the CWnd returned for a control belongs to the backend and
// stays valid while its dialog exists.
//
// Every write of a control's text (SetWindowText, SetDlgItemText, SetDlgItemInt) raises that
// control's change notification (WM_COMMAND with EN_CHANGE for an edit) synchronously, before the
// write returns, also when the text does not change. The user's typing raises it once per change.
// Notifications, clicks and menu commands reach the owning dialog as WM_COMMAND through
// WindowProc and the dialog's message map.
#pragma once

#include "platform/MessageMap.h"
#include "platform/String.h"
#include "platform/WinTypes.h"

class CFont;
class CMenu;

class CWnd : public CCmdTarget {
public:
    CWnd() = default;
    ~CWnd() override;

    HWND m_hWnd = nullptr;

    HWND GetSafeHwnd() const { return m_hWnd; }
    // The CWnd of a window handle, or nullptr.
    static CWnd* FromHandle(HWND hWnd);

    // --- the window itself ------------------------------------------------------------------
    BOOL EnableWindow(BOOL enable = TRUE);
    BOOL IsWindowEnabled() const;
    void SetWindowText(const wchar_t* text);
    int GetWindowText(CString& text) const;
    int GetWindowTextLength() const;
    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    void SetFont(CFont* font, BOOL redraw = TRUE);
    HICON SetIcon(HICON icon, BOOL bigIcon);
    void GetClientRect(RECT* rect) const;
    BOOL IsIconic() const;
    CMenu* GetSystemMenu(BOOL revert) const;
    // The window that has the keyboard focus, or nullptr.
    static CWnd* GetFocus();
    // TRUE when `wnd` is one of this window's controls.
    BOOL IsChild(const CWnd* wnd) const;
    // A control's identifier in its dialog.
    int GetDlgCtrlID() const;

    // Modal message box owned by this window; waits until the user closes it. A null caption
    // shows the application's name. Returns the button pressed (IDOK for MB_OK).
    int MessageBox(const wchar_t* text, const wchar_t* caption = nullptr, UINT type = MB_OK);

    // --- controls of this dialog, by identifier ------------------------------------------------
    CWnd* GetDlgItem(int id) const;
    void SetDlgItemText(int id, const wchar_t* text);
    void SetDlgItemInt(int id, UINT value, BOOL isSigned = TRUE);
    int GetDlgItemText(int id, CString& text) const;

    // --- assistive technology --------------------------------------------------------------------
    // The name and the description that screen readers announce for this window, in place of
    // what the platform would make up; an edit's value stays its text. Either may be set again
    // at any time. FALSE when the platform's accessibility layer refused it.
    BOOL SetAccessibleName(const wchar_t* name);
    BOOL SetAccessibleDescription(const wchar_t* description);
    // Asks screen readers to speak `text` now, on behalf of this window, without moving the
    // keyboard focus: what a key press tells rather than shows. The text is spoken once and kept
    // nowhere a sighted user sees. FALSE when the platform had no way to pass it on.
    BOOL Announce(const wchar_t* text);

    // --- messages ------------------------------------------------------------------------------
    // A dialog's modal loop offers the dialog each message for it or one of its controls here
    // before the message is dispatched; TRUE takes it, and it goes no further. Every backend
    // offers the key presses (WM_KEYDOWN: the virtual-key code in wParam, the window with the
    // keyboard focus in hwnd); some offer other messages too. The default takes nothing.
    virtual BOOL PreTranslateMessage(MSG* pMsg);
    // Looks the message up in the message maps of this window's class chain and runs the bound
    // handler; a command none of them takes goes on to the application object's maps, and
    // anything else gets the default processing.
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);

protected:
    // The default processing of the message currently being handled.
    LRESULT Default();
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);

    // Default handlers, for derived classes to call.
    void OnSysCommand(UINT nID, LPARAM lParam);
    void OnPaint();

private:
    struct CurrentMessage {
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
    };
    CurrentMessage m_current{};
};

// The state of a key while a key press is handled: negative while it is held down. Answers for
// VK_SHIFT, VK_CONTROL and VK_MENU on every backend.
#if !defined(_WINUSER_) // on Windows, the system's own
short GetKeyState(int virtualKey);
#endif

// Looks the key press `msg` (WM_KEYDOWN) up in accelerator table `tableId` of res/ and, when one of
// its keys matches with exactly its modifiers, sends its command to `window` as its menu item
// would (WM_COMMAND, code 0). TRUE when one did: the key goes no further.
BOOL AfxTranslateAccelerator(CWnd& window, UINT tableId, const MSG* msg);

// The platform's beep for a key that can do nothing where it was pressed (MessageBeep(MB_OK) on
// Win32).
void AfxMessageBeep();

class CMenu {
public:
    HMENU m_hMenu = nullptr;

    static CMenu* FromHandle(HMENU hMenu);
    // MF_SEPARATOR, or MF_STRING with a command identifier and its text.
    BOOL AppendMenu(UINT flags, UINT_PTR idNewItem = 0, const wchar_t* text = nullptr);
};

// A dialog built from a template of res/ and run modally.
class CDialog : public CWnd {
public:
    explicit CDialog(UINT templateId, CWnd* parent = nullptr);
    ~CDialog() override;

    // Creates the dialog from its template, calls OnInitDialog and runs the modal loop until
    // EndDialog. Without a parent, the application's main window (if any other) owns the dialog.
    virtual INT_PTR DoModal();
    // Called once the controls exist, before the dialog shows. TRUE: the platform sets the focus.
    virtual BOOL OnInitDialog();
    // Ends the modal loop; DoModal returns `result`.
    void EndDialog(int result);
    // Gives `control` the keyboard focus as the dialog's own keys would: a push button becomes
    // the default one, which Enter presses.
    void GotoDlgCtrl(CWnd* control);

    UINT GetTemplateId() const { return m_templateId; }
    CWnd* GetParentWnd() const { return m_pParentWnd; }

protected:
    // Default OK and Cancel processing: end the dialog with IDOK or IDCANCEL.
    virtual void OnOK();
    virtual void OnCancel();

    const afx::MessageMapBase* GetMessageMap() const override;

private:
    UINT m_templateId;
    CWnd* m_pParentWnd;
};

class CDialogEx : public CDialog {
public:
    using CDialog::CDialog;
};
