// The parts of the application object that no toolkit touches.
#include "platform/App.h"
#include "platform/Wnd.h"
#include "platform/common/Backend.h"

#include <cwctype>
#include <string_view>
#include <utility>

namespace {

// A function-local static is set up on first use, so a CWinApp defined at namespace scope in
// another source file can register itself during static initialization, whatever the order.
CWinApp*& CurrentApp() {
    static CWinApp* app = nullptr;
    return app;
}

std::function<bool(const std::wstring&)>& UrlHook() {
    static std::function<bool(const std::wstring&)> hook;
    return hook;
}

bool StartsWithNoCase(std::wstring_view text, std::wstring_view prefix) {
    if (text.size() < prefix.size()) {
        return false;
    }
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        if (static_cast<wchar_t>(std::towlower(text[i])) != prefix[i]) {
            return false;
        }
    }
    return true;
}

} // namespace

// The first object constructed stays the current one; a later one leaves it in place, and its
// destructor then clears nothing.
CWinApp::CWinApp(const wchar_t* appName) : m_strAppName(appName) {
    if (CurrentApp() == nullptr) {
        CurrentApp() = this;
    }
}

CWinApp::~CWinApp() {
    if (CurrentApp() == this) {
        CurrentApp() = nullptr;
    }
}

BOOL CWinApp::InitInstance() {
    return TRUE;
}

void CWinApp::OnHelp() {}

CWinApp* AfxGetApp() {
    return CurrentApp();
}

CWnd* AfxGetMainWnd() {
    return CurrentApp() ? CurrentApp()->m_pMainWnd : nullptr;
}

// An empty name is filled in on first request and stored in the application object, or in the
// static while none exists. The returned pointer refers to that string's buffer, so changing the
// name can invalidate it.
const wchar_t* AfxGetAppName() {
    CWinApp* app = CurrentApp();
    static CString fallback;
    CString& name = app ? app->m_strAppName : fallback;
    if (name.IsEmpty()) {
        name = CString(afx::backend::ExecutableBaseName());
    }
    return name;
}

BOOL AfxOpenUrl(const wchar_t* url) {
    const std::wstring address = url ? url : L"";
    // The hook comes before the scheme check, so it receives each address, even an empty or
    // non-web one.
    if (UrlHook()) {
        return UrlHook()(address) ? TRUE : FALSE;
    }
    // Web addresses only: what opens them would start any program or document it is given.
    if (!StartsWithNoCase(address, L"http://") && !StartsWithNoCase(address, L"https://")) {
        return FALSE;
    }
    return afx::backend::OpenWebAddress(address) ? TRUE : FALSE;
}

namespace afx::backend {

void SetUrlHook(std::function<bool(const std::wstring&)> hook) {
    UrlHook() = std::move(hook);
}

} // namespace afx::backend
