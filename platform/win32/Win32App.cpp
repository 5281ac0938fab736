// The application object, start-up services and the help page on Win32.
#include "Win32Backend.h"
#include "platform/common/Backend.h"

#include <shellapi.h>

#include <cwctype>
#include <string>

namespace {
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

} // namespace

HICON CWinApp::LoadIcon(UINT id) const {
    return ::LoadIconW(win32backend::Instance(), MAKEINTRESOURCEW(id));
}

void CWinApp::SetRegistryKey(const wchar_t* key) {
    // Only the name is kept: nothing is read or written under the key.
    m_strRegistryKey = key;
}

void AfxEnableControlContainer(void*) {}
void ControlBarCleanUp() {}

namespace afx::backend {

std::wstring ExecutableBaseName() {
    return ModuleBaseName();
}

bool OpenWebAddress(const std::wstring& address) {
    const auto result = reinterpret_cast<INT_PTR>(
        ShellExecuteW(nullptr, L"open", address.c_str(), nullptr, nullptr, SW_SHOW));
    return result > 32;
}

} // namespace afx::backend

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

} // namespace win32backend
