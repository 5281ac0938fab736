// The program's PreTranslateMessage on Win32. The system's dialog loop runs every message it
// takes through IsDialogMessage, which first offers it to the thread's message-filter hook
// (MSGF_DIALOGBOX); there the dialog the message is for may take it. The program's accelerator
// tables become the system's own, which TranslateAccelerator reads.
#include "Win32Backend.h"
#include "platform/common/Backend.h"

#include <map>
#include <vector>

namespace win32backend {
namespace {

// The innermost of the program's open dialogs that `hwnd` is or belongs to.
CDialog* DialogOf(HWND hwnd) {
    const std::vector<CDialog*>& open = afx::backend::OpenDialogs();
    for (auto it = open.rbegin(); it != open.rend(); ++it) {
        HWND dialog = (*it)->m_hWnd;
        if (dialog != nullptr && hwnd != nullptr && (hwnd == dialog || IsChild(dialog, hwnd))) {
            return *it;
        }
    }
    return nullptr;
}

LRESULT CALLBACK MessageFilter(int code, WPARAM wParam, LPARAM lParam) {
    if (code == MSGF_DIALOGBOX) {
        auto* msg = reinterpret_cast<MSG*>(lParam);
        if (CDialog* dialog = DialogOf(msg->hwnd); dialog && dialog->PreTranslateMessage(msg)) {
            return TRUE;
        }
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

} // namespace

void OfferMessagesToProgram() {
    // One hook for the user-interface thread, kept while the program runs.
    static const HHOOK hook =
        SetWindowsHookExW(WH_MSGFILTER, &MessageFilter, nullptr, GetCurrentThreadId());
    static_cast<void>(hook);
}

} // namespace win32backend

HACCEL AfxLoadAccelerators(UINT id) {
    // Made once each, destroyed with the process.
    static std::map<UINT, HACCEL> loaded;
    if (auto found = loaded.find(id); found != loaded.end()) {
        return found->second;
    }
    const res::AcceleratorTemplate* table = res::FindAccelerators(static_cast<int>(id));
    if (table == nullptr || table->entries.empty()) {
        return nullptr;
    }
    std::vector<ACCEL> entries;
    for (const res::AcceleratorEntry& entry : table->entries) {
        entries.push_back({entry.flags, entry.key, entry.command});
    }
    HACCEL accel = CreateAcceleratorTableW(entries.data(), static_cast<int>(entries.size()));
    if (accel != nullptr) {
        loaded.emplace(id, accel);
    }
    return accel;
}

BOOL AfxTranslateAccelerator(CWnd* wnd, HACCEL table, MSG* msg) {
    if (wnd == nullptr || wnd->m_hWnd == nullptr || table == nullptr || msg == nullptr) {
        return FALSE;
    }
    return TranslateAcceleratorW(wnd->m_hWnd, table, msg) != 0 ? TRUE : FALSE;
}
