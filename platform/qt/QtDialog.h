// The Qt window of one dialog: built from its template, it turns the toolkit's events into the
// window messages of the program's CWnd.
#pragma once

#include "QtBackend.h"

#include <QDialog>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <map>

class QHBoxLayout;
class QMenuBar;

namespace qtbackend {

// A single-line edit with the Win32 edit behaviour the program relies on: ES_NUMBER refuses
// typed characters that are not digits (a paste still goes in), every change the user makes is
// one EN_CHANGE, and taking the keyboard focus is EN_SETFOCUS (`focusTaken`).
class LineEdit : public QLineEdit {
public:
    LineEdit(QWidget* parent, bool digitsOnly, std::function<void()> focusTaken);
    void ForgetFocusTaken() { m_focusTaken = nullptr; }

    // The edit that is losing the keyboard focus, while it does; else nullptr. It drops its
    // selection then, which screen readers need not hear of.
    static const LineEdit* Leaving();

    // Pencil marks (CWnd::SetEditMarks): drawn small in a 3 x 3 layout while the edit is empty.
    void SetMarks(const QString& marks);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    bool m_digitsOnly;
    std::function<void()> m_focusTaken;
    QString m_marks;
};

// The client area: the dialog's painting surface and the parent of its controls.
class ClientArea : public QWidget {
public:
    ClientArea(DialogWindow& dialog, QWidget* parent);
    QPainter* CurrentPainter() const { return m_painter; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    DialogWindow& m_dialog;
    QPainter* m_painter = nullptr;
};

class DialogWindow : public QDialog {
public:
    DialogWindow(CDialog& owner, const res::DialogTemplate& tpl, QWidget* parent);
    ~DialogWindow() override;

    HWND Handle() { return &m_self; }
    CDialog& Owner() { return m_owner; }
    const res::DialogTemplate& Template() const { return m_template; }
    ClientArea* Client() { return m_client; }
    QMenu* SystemMenu() { return m_systemMenu; }
    HMENU SystemMenuHandle() { return &m_systemMenuHandle; }
    // The menu bar of the template's menu; nullptr for a dialog without one.
    HMENU MenuHandle() { return m_menuHandle.bars.empty() ? nullptr : &m_menuHandle; }
    HWND Control(int id);
    QWidget* ControlWidget(int id);
    const std::vector<std::unique_ptr<HWND__>>& Controls() const { return m_controls; }
    // The control that is `widget` or holds it; nullptr for none of this dialog's.
    HWND ControlOf(const QWidget* widget);
    void FocusFirstTabStop();

    // Control messages (EM_LIMITTEXT, BM_*, WM_SETFONT) and the dialog's default processing.
    LRESULT ControlMessage(HWND control, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT DefaultProcessing(UINT message, WPARAM wParam, LPARAM lParam);

    // Raises the control's notification on the dialog: WM_COMMAND (code, id).
    void Notify(HWND control, UINT code);

    void SetControlText(HWND control, const QString& text);
    QString ControlText(HWND control) const;

    void SetResult(int result) { m_result = result; }
    int Result() const { return m_result; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildMenu(const res::MenuTemplate& menu, QHBoxLayout* row);
    void CreateControl(const res::ControlTemplate& control, BaseUnits units, int group);
    QRect ToPixels(int x, int y, int cx, int cy, BaseUnits units) const;
    void ClickRadio(HWND radio);
    void SendCommand(UINT id, UINT code);

    CDialog& m_owner;
    const res::DialogTemplate& m_template;
    HWND__ m_self;
    ClientArea* m_client = nullptr;
    QMenu* m_systemMenu = nullptr;
    HMENU__ m_systemMenuHandle;
    HMENU__ m_menuHandle;
    std::vector<std::unique_ptr<HWND__>> m_controls; // template order
    std::map<int, HWND__*> m_byId;
    int m_result = IDCANCEL;

    friend class ClientArea;
};

// The window of `dialog` while it is open, else nullptr.
inline DialogWindow* WindowOf(const CDialog& dialog) {
    return dialog.m_hWnd ? dialog.m_hWnd->dialog : nullptr;
}

} // namespace qtbackend
