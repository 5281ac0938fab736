// The application object, start-up services, the help page and the message catalogs on Win32.
#include "Win32Backend.h"
#include "platform/common/Backend.h"

#include <shellapi.h>

#include <cctype>
#include <cwchar>
#include <cwctype>
#include <string>
#include <string_view>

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

namespace {

// A catalog's code from its resource name, which the resource compiler keeps in capitals
// ("ZH_TW"): the language in small letters, a script in title case, a territory in capitals
// ("zh_TW", "sr_Latn", "pt_BR").
std::string CodeOfResourceName(std::wstring_view name) {
    std::string code;
    std::size_t start = 0;
    for (bool first = true;; first = false) {
        const std::size_t cut = name.find(L'_', start);
        const std::wstring_view piece = name.substr(start, cut - start);
        if (!first) {
            code += '_';
        }
        for (std::size_t i = 0; i < piece.size(); ++i) {
            const int c = static_cast<int>(piece[i] & 0x7F);
            const bool small = first || (piece.size() == 4 && i > 0);
            code += static_cast<char>(small ? std::tolower(c) : std::toupper(c));
        }
        if (cut == std::wstring_view::npos) {
            return code;
        }
        start = cut + 1;
    }
}

constexpr const wchar_t* kCatalogType = L"CATALOG";

} // namespace

// The catalogs are resources of the type CATALOG, one for each language, named by its code.
std::vector<std::string> CatalogCodes() {
    std::vector<std::string> codes;
    EnumResourceNamesW(
        win32backend::Instance(), kCatalogType,
        [](HMODULE, LPCWSTR, LPWSTR name, LONG_PTR found) -> BOOL {
            if (!IS_INTRESOURCE(name)) {
                reinterpret_cast<std::vector<std::string>*>(found)->push_back(
                    CodeOfResourceName(name));
            }
            return TRUE;
        },
        reinterpret_cast<LONG_PTR>(&codes));
    return codes;
}

std::string_view CatalogBytes(const std::string& code) {
    const std::wstring name(code.begin(), code.end());
    HRSRC found = FindResourceW(win32backend::Instance(), name.c_str(), kCatalogType);
    HGLOBAL loaded = found != nullptr ? LoadResource(win32backend::Instance(), found) : nullptr;
    const void* bytes = loaded != nullptr ? LockResource(loaded) : nullptr;
    if (bytes == nullptr) {
        return {};
    }
    // A module's resources stay mapped as long as the module: the program's life.
    return {static_cast<const char*>(bytes), SizeofResource(win32backend::Instance(), found)};
}

// The user's interface languages, most preferred first ("zh-TW", "en-US").
std::string SystemLanguage(const std::vector<std::string>& available) {
    std::vector<std::string> preferred;
    ULONG count = 0;
    ULONG size = 0;
    if (GetUserPreferredUILanguages(MUI_LANGUAGE_NAME, &count, nullptr, &size) && size > 0) {
        std::wstring names(size, L'\0');
        if (GetUserPreferredUILanguages(MUI_LANGUAGE_NAME, &count, names.data(), &size)) {
            for (const wchar_t* name = names.c_str(); *name != L'\0'; name += std::wcslen(name) + 1) {
                preferred.push_back(ToUtf8(name));
            }
        }
    }
    if (preferred.empty()) {
        wchar_t name[LOCALE_NAME_MAX_LENGTH] = {};
        if (LCIDToLocaleName(MAKELCID(GetUserDefaultUILanguage(), SORT_DEFAULT), name,
                             LOCALE_NAME_MAX_LENGTH, 0) > 0) {
            preferred.push_back(ToUtf8(name));
        }
    }
    return LanguageFromPreferences(preferred, available);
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

void UseLanguageForSystemTexts(const std::string& code) {
    std::wstring name(code.begin(), code.end());
    for (wchar_t& c : name) {
        c = c == L'_' ? L'-' : c;
    }
    const LCID locale = LocaleNameToLCID(name.c_str(), LOCALE_ALLOW_NEUTRAL_NAMES);
    if (locale != 0) {
        SetThreadUILanguage(LANGIDFROMLCID(locale));
    }
}

} // namespace win32backend
