// The bookkeeping of modal dialogs that every backend keeps alike: which of the program's dialogs
// are open, which window owns a modal window that names no parent, and the tests' dialog hook.
#include "platform/App.h"
#include "platform/Wnd.h"
#include "platform/common/Backend.h"

#include <algorithm>
#include <utility>

namespace afx::backend {
namespace {

std::vector<CDialog*>& DialogStack() {
    static std::vector<CDialog*> stack;
    return stack;
}

std::function<void(CDialog&)>& Hook() {
    static std::function<void(CDialog&)> hook;
    return hook;
}

} // namespace

const std::vector<CDialog*>& OpenDialogs() {
    return DialogStack();
}

OpenDialogScope::OpenDialogScope(CDialog& dialog) : m_dialog(dialog) {
    DialogStack().push_back(&dialog);
}

OpenDialogScope::~OpenDialogScope() {
    auto& stack = DialogStack();
    stack.erase(std::find(stack.begin(), stack.end(), &m_dialog));
}

CWnd* ModalOwner(CWnd* parent, const CWnd* self) {
    if (parent != nullptr) {
        return parent;
    }
    const auto& open = DialogStack();
    for (auto it = open.rbegin(); it != open.rend(); ++it) {
        if (*it != self && (*it)->m_hWnd != nullptr) {
            return *it;
        }
    }
    CWnd* main = AfxGetMainWnd();
    return main != self ? main : nullptr;
}

void SetDialogHook(std::function<void(CDialog&)> hook) {
    Hook() = std::move(hook);
}

const std::function<void(CDialog&)>& DialogHook() {
    return Hook();
}

} // namespace afx::backend
