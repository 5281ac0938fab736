// The modal windows on Qt: the program's dialogs, message boxes and the file dialog's loop, with
// the hooks through which tests answer them from inside their modal loops.
#include "QtDialog.h"
#include "platform/common/Backend.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <type_traits>

namespace qtbackend {
namespace {

// One set of hooks serves the whole program. An empty function means that no test answers that
// kind of window, which then waits for its user.
struct Hooks {
    std::function<void(QMessageBox&)> messageBox;
    std::function<void(QFileDialog&)> fileDialog;
};

// The set is made on the first call, so a hook can be set before any window exists.
Hooks& GetHooks() {
    static Hooks hooks;
    return hooks;
}

// Runs a hook on `window` once its modal loop has started and shows it.
template <class Window>
void ArmHook(Window& window, const std::type_identity_t<std::function<void(Window&)>>& hook) {
    // With no hook nothing is queued, and the modal loop runs as it does for a player.
    if (!hook) {
        return;
    }
    QPointer<Window> target(&window);
    // Called before exec(), so the zero timer can fire only once the modal loop handles events.
    // The lambda holds its own copy of the hook: a hook may replace or clear the stored one while
    // it runs. With the window as context, the timer is dropped if the window goes first.
    QTimer::singleShot(0, &window, [target, hook] {
        if (target && target->isVisible()) {
            hook(*target);
        }
    });
}

} // namespace

QDialog* DialogWidget(const CDialog& dialog) {
    return WindowOf(dialog);
}

QWidget* ControlWidget(const CDialog& dialog, int id) {
    DialogWindow* window = WindowOf(dialog);
    return window ? window->ControlWidget(id) : nullptr;
}

std::vector<HWND> Controls(const CDialog& dialog) {
    std::vector<HWND> controls;
    if (DialogWindow* window = WindowOf(dialog)) {
        for (const auto& control : window->Controls()) {
            controls.push_back(control.get());
        }
    }
    return controls;
}

QMenu* SystemMenu(const CDialog& dialog) {
    DialogWindow* window = WindowOf(dialog);
    return window ? window->SystemMenu() : nullptr;
}

void SetMessageBoxHook(std::function<void(QMessageBox&)> hook) {
    GetHooks().messageBox = std::move(hook);
}
void SetFileDialogHook(std::function<void(QFileDialog&)> hook) {
    GetHooks().fileDialog = std::move(hook);
}

int RunFileDialog(QFileDialog& dialog) {
    ArmHook(dialog, GetHooks().fileDialog);
    return dialog.exec();
}

} // namespace qtbackend

using qtbackend::DialogWindow;
using qtbackend::ToQt;

// The box has a single button, so IDOK is returned however it was closed.
int CWnd::MessageBox(const wchar_t* text, const wchar_t* caption, UINT /*type*/) {
    QWidget* owner = nullptr;
    // For a control's handle this is the dialog the control sits in, so the box is owned by a
    // dialog either way.
    if (m_hWnd != nullptr) {
        owner = m_hWnd->dialog;
    }
    QMessageBox box(owner);
    box.setWindowTitle(caption ? ToQt(caption) : ToQt(AfxGetAppName()));
    // Markup characters in a text are shown as they are, not interpreted as rich text.
    box.setTextFormat(Qt::PlainText);
    box.setText(ToQt(text));
    box.setIcon(QMessageBox::NoIcon);
    QPushButton* ok = box.addButton(ToQt(Tr(L"确定")), QMessageBox::AcceptRole);
    box.setDefaultButton(ok);
    // Ties the Escape key and the close box to the only button.
    box.setEscapeButton(ok);
    box.setWindowModality(Qt::ApplicationModal);
    qtbackend::ArmHook(box, qtbackend::GetHooks().messageBox);
    box.exec();
    return IDOK;
}

INT_PTR CDialog::DoModal() {
    const res::DialogTemplate* tpl = afx::backend::LocalizedDialog(static_cast<int>(m_templateId));
    // -1 means that no dialog was shown: there is no such template, or this object already has its
    // window open.
    if (tpl == nullptr || m_hWnd != nullptr) {
        return -1;
    }
    CWnd* owner = afx::backend::ModalOwner(m_pParentWnd, this);
    QWidget* ownerWidget = (owner && owner->m_hWnd) ? owner->m_hWnd->dialog : nullptr;

    auto window = std::make_unique<DialogWindow>(*this, *tpl, ownerWidget);
    qtbackend::OfferKeysToProgram(*window);
    // Set before OnInitDialog, whose overrides reach controls through m_hWnd; without it
    // GetDlgItem would return null there.
    m_hWnd = window->Handle();
    // FALSE from OnInitDialog means that it placed the focus itself, so the focus is left alone.
    if (OnInitDialog()) {
        window->FocusFirstTabStop();
    }
    int result = IDCANCEL;
    {
        const afx::backend::OpenDialogScope open(*this);
        if (const auto hook = afx::backend::DialogHook()) {
            qtbackend::ArmHook(*window, [hook](DialogWindow& shown) { hook(shown.Owner()); });
        }
        window->exec();
        // The value comes from the window, where EndDialog stored it, not from what exec()
        // returns.
        result = window->Result();
    }
    window.reset();
    // Cleared once the window is gone, so the same object can be run again; the check at the top
    // would refuse it otherwise.
    m_hWnd = nullptr;
    return result;
}
