// The keyboard on Qt: each key press meant for a control of one of the program's dialogs is
// offered to the dialog's PreTranslateMessage first, as WM_KEYDOWN with the Win32 virtual-key
// code, and GetKeyState answers for the modifier keys of the press being handled. The program's
// accelerator tables turn such a press into the command it binds.
#include "QtDialog.h"

#include <QAction>
#include <QGuiApplication>
#include <QKeyEvent>

#include <map>
#include <memory>
#include <optional>

namespace qtbackend {
namespace {

// The modifiers of the key press being offered to the program, while it is.
std::optional<Qt::KeyboardModifiers>& OfferedModifiers() {
    static std::optional<Qt::KeyboardModifiers> modifiers;
    return modifiers;
}

// The Win32 virtual-key code of a Qt key; 0 for a key the program is not offered.
UINT VirtualKey(int key) {
    if (key >= Qt::Key_0 && key <= Qt::Key_9) {
        return static_cast<UINT>('0' + (key - Qt::Key_0));
    }
    if (key >= Qt::Key_A && key <= Qt::Key_Z) {
        return static_cast<UINT>('A' + (key - Qt::Key_A));
    }
    if (key >= Qt::Key_F1 && key <= Qt::Key_F12) {
        return static_cast<UINT>(VK_F1 + (key - Qt::Key_F1));
    }
    switch (key) {
    case Qt::Key_Backspace:
        return VK_BACK;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return VK_TAB;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return VK_RETURN;
    case Qt::Key_Escape:
        return VK_ESCAPE;
    case Qt::Key_Space:
        return VK_SPACE;
    case Qt::Key_PageUp:
        return VK_PRIOR;
    case Qt::Key_PageDown:
        return VK_NEXT;
    case Qt::Key_End:
        return VK_END;
    case Qt::Key_Home:
        return VK_HOME;
    case Qt::Key_Left:
        return VK_LEFT;
    case Qt::Key_Up:
        return VK_UP;
    case Qt::Key_Right:
        return VK_RIGHT;
    case Qt::Key_Down:
        return VK_DOWN;
    case Qt::Key_Insert:
        return VK_INSERT;
    case Qt::Key_Delete:
        return VK_DELETE;
    default:
        return 0;
    }
}

// Watches the controls of one dialog.
class KeyOffer final : public QObject {
public:
    explicit KeyOffer(DialogWindow& dialog) : QObject(&dialog), m_dialog(dialog) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) {
            return false;
        }
        const auto* press = static_cast<QKeyEvent*>(event);
        const UINT key = VirtualKey(press->key());
        HWND control = key != 0 ? m_dialog.ControlOf(static_cast<QWidget*>(watched)) : nullptr;
        if (control == nullptr) {
            return false;
        }
        // Repeat count 1; bit 30: the key was already down (auto-repeat).
        const LPARAM flags = 1 | (press->isAutoRepeat() ? LPARAM{1} << 30 : 0);
        MSG msg{control, WM_KEYDOWN, key, flags, static_cast<DWORD>(press->timestamp()), {0, 0}};
        std::optional<Qt::KeyboardModifiers>& offered = OfferedModifiers();
        const std::optional<Qt::KeyboardModifiers> outer = offered;
        offered = press->modifiers();
        const BOOL taken = m_dialog.Owner().PreTranslateMessage(&msg);
        offered = outer;
        return taken != FALSE;
    }

private:
    DialogWindow& m_dialog;
};

} // namespace

void OfferKeysToProgram(DialogWindow& dialog) {
    auto* offer = new KeyOffer(dialog);
    for (QWidget* control : dialog.Client()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        control->installEventFilter(offer);
    }
}

} // namespace qtbackend

short GetKeyState(int virtualKey) {
    const std::optional<Qt::KeyboardModifiers>& offered = qtbackend::OfferedModifiers();
    const Qt::KeyboardModifiers held = offered ? *offered : QGuiApplication::keyboardModifiers();
    Qt::KeyboardModifier modifier = Qt::NoModifier;
    switch (virtualKey) {
    case VK_SHIFT:
        modifier = Qt::ShiftModifier;
        break;
    case VK_CONTROL:
        modifier = Qt::ControlModifier;
        break;
    case VK_MENU:
        modifier = Qt::AltModifier;
        break;
    default:
        return 0;
    }
    return (held & modifier) ? static_cast<short>(-0x8000) : short{0};
}

HACCEL AfxLoadAccelerators(UINT id) {
    static std::map<UINT, std::unique_ptr<HACCEL__>> loaded;
    if (auto found = loaded.find(id); found != loaded.end()) {
        return found->second.get();
    }
    const res::AcceleratorTemplate* table = res::FindAccelerators(static_cast<int>(id));
    if (table == nullptr) {
        return nullptr;
    }
    auto accel = std::make_unique<HACCEL__>();
    accel->table = table;
    return loaded.emplace(id, std::move(accel)).first->second.get();
}

BOOL AfxTranslateAccelerator(CWnd* wnd, HACCEL table, MSG* msg) {
    if (wnd == nullptr || table == nullptr || table->table == nullptr || msg == nullptr ||
        msg->message != WM_KEYDOWN) {
        return FALSE;
    }
    const auto held = [](int key) { return GetKeyState(key) < 0; };
    for (const res::AcceleratorEntry& entry : table->table->entries) {
        if ((entry.flags & FVIRTKEY) == 0 || entry.key != msg->wParam ||
            ((entry.flags & FCONTROL) != 0) != held(VK_CONTROL) ||
            ((entry.flags & FSHIFT) != 0) != held(VK_SHIFT) ||
            ((entry.flags & FALT) != 0) != held(VK_MENU)) {
            continue;
        }
        if (const CMenu* menu = wnd->GetMenu()) {
            const UINT state = menu->GetMenuState(entry.command, MF_BYCOMMAND);
            if (state != static_cast<UINT>(-1) && (state & (MF_GRAYED | MF_DISABLED)) != 0) {
                return TRUE;
            }
        }
        wnd->SendMessage(WM_COMMAND, afx::MakeWParam(entry.command, 1), 0);
        return TRUE;
    }
    return FALSE;
}
