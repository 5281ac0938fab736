// CWnd, CMenu and the parts of CDialog besides its modal loop on Qt widgets.
#include "QtDialog.h"
#include "platform/common/Backend.h"

#include <QApplication>
#include <QMenu>

#include <string>

using qtbackend::DialogWindow;
using qtbackend::FromQt;
using qtbackend::ToQt;

// --- CWnd --------------------------------------------------------------------------------------

CWnd::~CWnd() = default;

CWnd* CWnd::FromHandle(HWND hWnd) {
    return hWnd ? hWnd->wnd : nullptr;
}

// Returns the state before the call, as Windows does: TRUE if the window was disabled, FALSE if it
// was enabled or there is no window.
BOOL CWnd::EnableWindow(BOOL enable) {
    if (m_hWnd == nullptr || m_hWnd->widget == nullptr) {
        return FALSE;
    }
    // A dialog is switched as a whole through its own window, a control through its widget.
    QWidget* w = m_hWnd->isDialog ? static_cast<QWidget*>(m_hWnd->dialog) : m_hWnd->widget.data();
    const BOOL wasDisabled = w->isEnabled() ? FALSE : TRUE;
    w->setEnabled(enable != FALSE);
    return wasDisabled;
}

BOOL CWnd::IsWindowEnabled() const {
    if (m_hWnd == nullptr || m_hWnd->widget == nullptr) {
        return FALSE;
    }
    QWidget* w = m_hWnd->isDialog ? static_cast<QWidget*>(m_hWnd->dialog) : m_hWnd->widget.data();
    return w->isEnabled() ? TRUE : FALSE;
}

// A dialog's text is its title. A control's text is set by the dialog window that holds it, so the
// kinds of control need not be told apart here.
void CWnd::SetWindowText(const wchar_t* text) {
    if (m_hWnd == nullptr) {
        return;
    }
    if (m_hWnd->isDialog) {
        m_hWnd->dialog->setWindowTitle(ToQt(text));
    } else {
        m_hWnd->dialog->SetControlText(m_hWnd, ToQt(text));
    }
}

// Without a window the text is emptied, so the caller never keeps an older value by mistake.
int CWnd::GetWindowText(CString& text) const {
    if (m_hWnd == nullptr) {
        text.Empty();
        return 0;
    }
    const QString value =
        m_hWnd->isDialog ? m_hWnd->dialog->windowTitle() : m_hWnd->dialog->ControlText(m_hWnd);
    text = CString(FromQt(value));
    return text.GetLength();
}

int CWnd::GetWindowTextLength() const {
    // Fetches the whole text to count it, so the length agrees with what GetWindowText returns.
    CString text;
    return GetWindowText(text);
}

// Runs the handling at once and returns its answer. Messages to a control go to the dialog window
// that holds it, those to a dialog to its WindowProc; without a window the answer is 0.
LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    if (m_hWnd == nullptr) {
        return 0;
    }
    if (!m_hWnd->isDialog) {
        return m_hWnd->dialog->ControlMessage(m_hWnd, message, wParam, lParam);
    }
    return WindowProc(message, wParam, lParam);
}

void CWnd::SetFont(CFont* font, BOOL redraw) {
    // A null font is sent on as 0 in the message.
    SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font ? font->m_hObject : nullptr),
                redraw ? 1 : 0);
}

HICON CWnd::SetIcon(HICON icon, BOOL bigIcon) {
    return reinterpret_cast<HICON>(
        SendMessage(WM_SETICON, bigIcon ? ICON_BIG : ICON_SMALL, reinterpret_cast<LPARAM>(icon)));
}

void CWnd::GetClientRect(RECT* rect) const {
    *rect = RECT{0, 0, 0, 0};
    if (m_hWnd != nullptr && m_hWnd->widget != nullptr) {
        // The rectangle starts at 0, 0, so right and bottom are the width and height. It stays all
        // zero when there is no window.
        rect->right = m_hWnd->widget->width();
        rect->bottom = m_hWnd->widget->height();
    }
}

BOOL CWnd::IsIconic() const {
    if (m_hWnd == nullptr || !m_hWnd->isDialog) {
        return FALSE;
    }
    return m_hWnd->dialog->isMinimized() ? TRUE : FALSE;
}

CWnd* CWnd::GetFocus() {
    // While none of the program's windows is active (as on the tests' offscreen platform), the
    // focus is the one the innermost dialog gives its keys to.
    QWidget* focus = QApplication::focusWidget();
    const std::vector<CDialog*>& open = afx::backend::OpenDialogs();
    if (focus == nullptr && !open.empty()) {
        if (DialogWindow* innermost = qtbackend::WindowOf(*open.back())) {
            focus = innermost->focusWidget();
        }
    }
    // The focused widget belongs to at most one of the nested dialogs, so each open one is asked
    // whether it is one of its controls.
    for (CDialog* dialog : open) {
        DialogWindow* window = qtbackend::WindowOf(*dialog);
        if (HWND control = window ? window->ControlOf(focus) : nullptr) {
            return control->wnd;
        }
    }
    return nullptr;
}

// Controls sit in one dialog without further nesting, so sharing the dialog decides it. A dialog
// is never a child.
BOOL CWnd::IsChild(const CWnd* wnd) const {
    return wnd != nullptr && wnd->m_hWnd != nullptr && m_hWnd != nullptr &&
                   !wnd->m_hWnd->isDialog && wnd->m_hWnd->dialog == m_hWnd->dialog
               ? TRUE
               : FALSE;
}

int CWnd::GetDlgCtrlID() const {
    return m_hWnd != nullptr && !m_hWnd->isDialog ? m_hWnd->id : 0;
}

CMenu* CWnd::GetSystemMenu(BOOL /*revert*/) const {
    if (m_hWnd == nullptr || !m_hWnd->isDialog || m_hWnd->dialog->SystemMenu() == nullptr) {
        return nullptr;
    }
    // The wrapper lives inside the menu's handle, so the caller must not delete it or keep it
    // beyond the dialog's window.
    return &m_hWnd->dialog->SystemMenuHandle()->wrapper;
}

// Called on a control, this searches the dialog that holds it. An unknown identifier gives null.
CWnd* CWnd::GetDlgItem(int id) const {
    if (m_hWnd == nullptr || m_hWnd->dialog == nullptr) {
        return nullptr;
    }
    return CWnd::FromHandle(m_hWnd->dialog->Control(id));
}

void CWnd::SetDlgItemText(int id, const wchar_t* text) {
    if (CWnd* item = GetDlgItem(id)) {
        item->SetWindowText(text);
    }
}

void CWnd::SetDlgItemInt(int id, UINT value, BOOL isSigned) {
    // The same bits read two ways: 0xFFFFFFFF becomes "-1" when signed and "4294967295" when not.
    const std::wstring text =
        isSigned ? std::to_wstring(static_cast<int>(value)) : std::to_wstring(value);
    SetDlgItemText(id, text.c_str());
}

int CWnd::GetDlgItemText(int id, CString& text) const {
    if (CWnd* item = GetDlgItem(id)) {
        return item->GetWindowText(text);
    }
    // Emptied as GetWindowText does without a window, so a missing control reads as an empty text.
    text.Empty();
    return 0;
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (m_hWnd == nullptr || !m_hWnd->isDialog) {
        return 0;
    }
    return m_hWnd->dialog->DefaultProcessing(message, wParam, lParam);
}

void CWnd::OnSysCommand(UINT, LPARAM) {
    Default();
}
void CWnd::OnPaint() {
    Default();
}

// --- CMenu -------------------------------------------------------------------------------------

CMenu* CMenu::FromHandle(HMENU hMenu) {
    return hMenu ? &hMenu->wrapper : nullptr;
}

BOOL CMenu::AppendMenu(UINT flags, UINT_PTR idNewItem, const wchar_t* text) {
    // A handle that stands for menu bars has no pop-up of its own, so nothing can be appended to
    // it.
    if (m_hMenu == nullptr || m_hMenu->menu == nullptr) {
        return FALSE;
    }
    if (flags & MF_SEPARATOR) {
        m_hMenu->menu->addSeparator();
        return TRUE;
    }
    HWND owner = m_hMenu->owner;
    const auto id = static_cast<WPARAM>(idNewItem);
    // Bound to the owner's window, which cuts the connection before its handle goes.
    QObject* context = owner != nullptr && owner->dialog != nullptr
                           ? static_cast<QObject*>(owner->dialog)
                           : static_cast<QObject*>(m_hMenu->menu);
    // Choosing the item sends WM_SYSCOMMAND to the owner, so appended items arrive in the same
    // handler as the system's own commands.
    QAction* action = m_hMenu->menu->addAction(ToQt(text), context, [owner, id] {
        if (owner != nullptr && owner->wnd != nullptr) {
            owner->wnd->SendMessage(WM_SYSCOMMAND, id, 0);
        }
    });
    // The command is also stored on the action, which is how FindIn and the test driver find it
    // again.
    action->setProperty(qtbackend::kCommandProperty, static_cast<UINT>(id));
    return TRUE;
}

// --- CDialog -----------------------------------------------------------------------------------

CDialog::CDialog(UINT templateId, CWnd* parent) : m_templateId(templateId), m_pParentWnd(parent) {}

CDialog::~CDialog() = default;

BOOL CDialog::OnInitDialog() {
    // TRUE lets DoModal put the focus on the first tab stop; an override that sets the focus
    // itself returns FALSE.
    return TRUE;
}

void CDialog::EndDialog(int result) {
    if (m_hWnd != nullptr && m_hWnd->dialog != nullptr) {
        // The result is stored before done() ends the modal loop, since DoModal reads it right
        // after. The window is hidden at once but exists until DoModal destroys it, so a handler
        // that calls this can still finish its work with the controls.
        m_hWnd->dialog->SetResult(result);
        m_hWnd->dialog->done(result);
    }
}

void CDialog::GotoDlgCtrl(CWnd* control) {
    if (control != nullptr && control->m_hWnd != nullptr && control->m_hWnd->widget != nullptr) {
        QWidget* widget = control->m_hWnd->widget;
        widget->setFocus(Qt::TabFocusReason);
        // The dialog's keys select the whole text of an edit they move to, so typing replaces it.
        if (auto* line = qobject_cast<QLineEdit*>(widget)) {
            line->selectAll();
        }
    }
}

// --- menus and marks -------------------------------------------------------------------------

namespace qtbackend {

namespace {
// Goes into pop-ups depth first and returns the first item with the command. Items without a
// stored command are skipped: their missing property would read as 0 and match the command 0.
QAction* FindIn(const QList<QAction*>& actions, UINT id) {
    for (QAction* action : actions) {
        if (action->menu() != nullptr) {
            if (QAction* found = FindIn(action->menu()->actions(), id)) {
                return found;
            }
        } else if (!action->isSeparator() && action->property(kCommandProperty).isValid() &&
                   action->property(kCommandProperty).toUInt() == id) {
            return action;
        }
    }
    return nullptr;
}
} // namespace

QAction* FindMenuAction(HMENU menu, UINT id) {
    if (menu == nullptr) {
        return nullptr;
    }
    // A handle stands either for one pop-up or for a menu shown in bars; a pop-up is searched
    // alone.
    if (menu->menu != nullptr) {
        return FindIn(menu->menu->actions(), id);
    }
    // The pointers turn null when a bar is destroyed, so bars that are gone are passed over.
    for (const QPointer<QMenuBar>& bar : menu->bars) {
        if (bar != nullptr) {
            if (QAction* found = FindIn(bar->actions(), id)) {
                return found;
            }
        }
    }
    return nullptr;
}

} // namespace qtbackend

CMenu* CWnd::GetMenu() const {
    if (m_hWnd == nullptr || !m_hWnd->isDialog || m_hWnd->dialog == nullptr) {
        return nullptr;
    }
    return CMenu::FromHandle(m_hWnd->dialog->MenuHandle());
}

BOOL CWnd::SetEditMarks(std::wstring_view marks) {
    // Only an edit of the program's own class can carry marks; for a dialog, another control or no
    // window the cast leaves null and the call returns FALSE.
    auto* edit = m_hWnd != nullptr && !m_hWnd->isDialog
                     ? dynamic_cast<qtbackend::LineEdit*>(m_hWnd->widget.data())
                     : nullptr;
    if (edit == nullptr) {
        return FALSE;
    }
    edit->SetMarks(qtbackend::ToQt(std::wstring(marks)));
    return TRUE;
}

// Returns the earlier mark, or all bits set when the menu has no such command.
UINT CMenu::CheckMenuItem(UINT id, UINT check) {
    QAction* action = qtbackend::FindMenuAction(m_hMenu, id);
    if (action == nullptr) {
        return static_cast<UINT>(-1);
    }
    const UINT before = action->isChecked() ? MF_CHECKED : MF_UNCHECKED;
    // Has to come before setChecked, which Qt ignores on an action that is not checkable.
    action->setCheckable(true);
    action->setChecked((check & MF_CHECKED) != 0);
    return before;
}

UINT CMenu::EnableMenuItem(UINT id, UINT enable) {
    QAction* action = qtbackend::FindMenuAction(m_hMenu, id);
    if (action == nullptr) {
        return static_cast<UINT>(-1);
    }
    const UINT before = action->isEnabled() ? MF_ENABLED : MF_GRAYED;
    // Either flag disables the item. MF_ENABLED is 0, so it is recognised by the absence of both.
    action->setEnabled((enable & (MF_GRAYED | MF_DISABLED)) == 0);
    return before;
}

// Compare the result with -1 before testing single bits, since a missing command has them all set.
// A checked, disabled item gives MF_CHECKED | MF_GRAYED, which is 8 + 1 = 9; an unchecked, enabled
// one gives 0.
UINT CMenu::GetMenuState(UINT id, UINT /*flags*/) const {
    const QAction* action = qtbackend::FindMenuAction(m_hMenu, id);
    if (action == nullptr) {
        return static_cast<UINT>(-1);
    }
    return (action->isChecked() ? MF_CHECKED : 0u) | (action->isEnabled() ? 0u : MF_GRAYED);
}
