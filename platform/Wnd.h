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

#include <string_view>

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

    // --- menus and marks -------------------------------------------------------------------------
    // The menu bar of a dialog whose template names one, else nullptr.
    CMenu* GetMenu() const;
    // Pencil marks of an edit: up to nine characters, one for each place of a 3 x 3 layout inside
    // the edit, row by row from the top left; a space leaves its place blank. They are drawn
    // small, at every display scale, while the edit holds no text, and never change its text,
    // its value or its notifications. An empty string removes them. FALSE for a control that is
    // not a single-line edit.
    BOOL SetEditMarks(std::wstring_view marks);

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

// The platform's beep for a key that can do nothing where it was pressed (MessageBeep(MB_OK) on
// Win32).
void AfxMessageBeep();

// The busy cursor over the program's windows while it lives, for work that keeps the window from
// answering for a noticeable time; the cursor before it comes back when it ends. Nests.
class CWaitCursor {
public:
    CWaitCursor();
    ~CWaitCursor();
    CWaitCursor(const CWaitCursor&) = delete;
    CWaitCursor& operator=(const CWaitCursor&) = delete;
};

class CMenu {
public:
    HMENU m_hMenu = nullptr;

    static CMenu* FromHandle(HMENU hMenu);
    // MF_SEPARATOR, or MF_STRING with a command identifier and its text.
    BOOL AppendMenu(UINT flags, UINT_PTR idNewItem = 0, const wchar_t* text = nullptr);
    // The item of command `id` (MF_BYCOMMAND), in this menu or any of its pop-ups: MF_CHECKED
    // shows a check mark beside it, MF_UNCHECKED none. Returns the item's state before (MF_CHECKED
    // or MF_UNCHECKED), or (UINT)-1 when there is no such item.
    UINT CheckMenuItem(UINT id, UINT check);
    // MF_ENABLED, or MF_GRAYED: shown grey, it cannot be chosen and its shortcut does nothing.
    // Returns the item's state before (MF_ENABLED or MF_GRAYED), or (UINT)-1 for no such item.
    UINT EnableMenuItem(UINT id, UINT enable);
    // The item's MF_CHECKED and MF_GRAYED bits (MF_BYCOMMAND), or (UINT)-1 for no such item.
    UINT GetMenuState(UINT id, UINT flags) const;
};

// Keyboard shortcuts: accelerator table `id` of the program's resources, made once and kept as
// long as the program runs; nullptr when there is no such table.
HACCEL AfxLoadAccelerators(UINT id);
// When `msg` is a key press that an entry of `table` binds (the key with exactly the modifiers
// the entry names held down), sends the entry's command to `wnd` as WM_COMMAND with notification
// code 1 and no control, and returns TRUE: the key goes no further. A command whose item in
// `wnd`'s menu is greyed is not sent, but its key is still taken. FALSE for anything else. A
// dialog calls it first thing in its PreTranslateMessage.
BOOL AfxTranslateAccelerator(CWnd* wnd, HACCEL table, MSG* msg);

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
