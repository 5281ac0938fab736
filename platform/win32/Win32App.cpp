// The application object, start-up services and the help page on Win32.
#include "Win32Backend.h"

#include <shellapi.h>

#include <cwctype>
#include <string>

namespace {
CWinApp*& CurrentApp() {
    static CWinApp* app = nullptr;
    return app;
}

std::function<bool(const std::wstring&)>& UrlHook() {
    static std::function<bool(const std::wstring&)> hook;
    return hook;
}

// The executable's file name without folder and extension.
std::wstring ModuleBaseName() {
    std::wstring path(32768, L'\0');
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    path.resize(length);
    const std::size_t slash = path.find_last_of(L"\\/");
    std::wstring name = slash == std::wstring::npos ? path : path.substr(slash + 1);
    const std::size_t dot = name.find_last_of(L'.');
    if (dot != std::wstring::npos && dot > 0) {
        name.resize(dot);
    }
    return name.empty() ? L"karvelo" : name;
}

bool StartsWithNoCase(std::wstring_view text, std::wstring_view prefix) {
    if (text.size() < prefix.size()) {
        return false;
    }
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        if (std::towlower(text[i]) != prefix[i]) {
            return false;
        }
    }
    return true;
}
} // namespace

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

HICON CWinApp::LoadIcon(UINT id) const {
    return ::LoadIconW(win32backend::Instance(), MAKEINTRESOURCEW(id));
}

void CWinApp::SetRegistryKey(const wchar_t* key) {
    // Only the name is kept: nothing is read or written under the key.
    m_strRegistryKey = key;
}

CWinApp* AfxGetApp() {
    return CurrentApp();
}

CWnd* AfxGetMainWnd() {
    return CurrentApp() ? CurrentApp()->m_pMainWnd : nullptr;
}

const wchar_t* AfxGetAppName() {
    CWinApp* app = CurrentApp();
    static CString fallback;
    CString& name = app ? app->m_strAppName : fallback;
    if (name.IsEmpty()) {
        name = CString(ModuleBaseName());
    }
    return name;
}

void AfxEnableControlContainer(void*) {}
void ControlBarCleanUp() {}

BOOL AfxOpenUrl(const wchar_t* url) {
    const std::wstring address = url ? url : L"";
    if (UrlHook()) {
        return UrlHook()(address) ? TRUE : FALSE;
    }
    // Only web addresses: the shell would start any program or document it is given.
    if (!StartsWithNoCase(address, L"http://") && !StartsWithNoCase(address, L"https://")) {
        return FALSE;
    }
    const auto result = reinterpret_cast<INT_PTR>(
        ShellExecuteW(nullptr, L"open", address.c_str(), nullptr, nullptr, SW_SHOW));
    return result > 32 ? TRUE : FALSE;
}

int AfxWinMain() {
    CWinApp* app = AfxGetApp();
    if (app == nullptr) {
        return 1;
    }
    if (!app->InitInstance()) {
        return 0;
    }
    MSG msg{};
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return static_cast<int>(msg.wParam);
}

namespace win32backend {

HINSTANCE Instance() {
    return GetModuleHandleW(nullptr);
}

void SetUrlHook(std::function<bool(const std::wstring&)> hook) {
    UrlHook() = std::move(hook);
}

} // namespace win32backend
