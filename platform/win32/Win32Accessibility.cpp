// What screen readers read and hear on Win32.
//
// Names and descriptions: Dynamic Annotation. The system's accessibility property service (oleacc)
// keeps them for the client object of each window, and its standard accessible objects report
// them to screen readers in place of what they would derive (for an edit, the text of the static
// control before it).
//
// Announcements: a UI Automation notification raised on the window (Windows 10 version 1709 and
// later), which Narrator, NVDA and JAWS speak at once. The function is looked up when first
// needed, so the program still starts where the system lacks it.
#include "Win32Backend.h"
#include "platform/common/Backend.h"

#include <initguid.h> // the GUIDs of oleacc.h defined here

#include <oleacc.h>
#include <uiautomationcore.h>

#include <map>
#include <vector>

namespace win32backend {
namespace {

std::map<HWND, Annotation>& Annotations() {
    static std::map<HWND, Annotation> annotations;
    return annotations;
}

// The service, made on first use on the user-interface thread, which then joins a
// single-threaded COM apartment; both last as long as the program. nullptr where there is none.
IAccPropServices* PropertyService() {
    static IAccPropServices* const service = [] {
        CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        IAccPropServices* made = nullptr;
        if (FAILED(CoCreateInstance(CLSID_AccPropServices, nullptr, CLSCTX_INPROC_SERVER,
                                    IID_IAccPropServices, reinterpret_cast<void**>(&made)))) {
            return static_cast<IAccPropServices*>(nullptr);
        }
        return made;
    }();
    return service;
}

BOOL Annotate(HWND window, const MSAAPROPID& property, std::wstring Annotation::*field,
              const wchar_t* text) {
    if (window == nullptr || !IsWindow(window)) {
        return FALSE;
    }
    Annotation& annotation = Annotations()[window];
    annotation.*field = text != nullptr ? text : L"";
    IAccPropServices* service = PropertyService();
    const HRESULT result =
        service != nullptr
            ? service->SetHwndPropStr(window, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF,
                                      property, (annotation.*field).c_str())
            : E_NOTIMPL;
    // Each property on its own: a description refused after a name was taken leaves the name
    // with the service, to be cleared all the same.
    annotation.refused = annotation.refused || FAILED(result);
    annotation.held = annotation.held || SUCCEEDED(result);
    return FAILED(result) ? FALSE : TRUE;
}

} // namespace

const Annotation* AnnotationOf(HWND window) {
    const auto found = Annotations().find(window);
    return found != Annotations().end() ? &found->second : nullptr;
}

void ForgetAnnotationsOfDeadWindows() {
    auto& annotations = Annotations();
    for (auto it = annotations.begin(); it != annotations.end();) {
        if (IsWindow(it->first)) {
            ++it;
            continue;
        }
        // The service would otherwise hand them to a later window with the same handle.
        if (IAccPropServices* service = PropertyService(); service && it->second.held) {
            MSAAPROPID properties[] = {PROPID_ACC_NAME, PROPID_ACC_DESCRIPTION};
            service->ClearHwndProps(it->first, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF,
                                    properties, 2);
        }
        it = annotations.erase(it);
    }
}

} // namespace win32backend

namespace afx::backend {

bool Announce(CWnd& window, const std::wstring& text) {
    // The values of the system's NotificationKind_Other and NotificationProcessing_All.
    constexpr int kOther = 4;
    constexpr int kAll = 2;
    using HostProvider = HRESULT(WINAPI*)(HWND, IRawElementProviderSimple**);
    using RaiseNotification =
        HRESULT(WINAPI*)(IRawElementProviderSimple*, int, int, BSTR, BSTR);
    static const HMODULE core = LoadLibraryW(L"uiautomationcore.dll");
    // void (*)() converts to and from any function pointer type without a warning.
    auto find = [](const char* name) {
        return core ? reinterpret_cast<void (*)()>(GetProcAddress(core, name)) : nullptr;
    };
    static const auto hostProvider = reinterpret_cast<HostProvider>(find("UiaHostProviderFromHwnd"));
    static const auto raise = reinterpret_cast<RaiseNotification>(find("UiaRaiseNotificationEvent"));
    if (hostProvider == nullptr || raise == nullptr || window.m_hWnd == nullptr) {
        return false;
    }
    IRawElementProviderSimple* provider = nullptr;
    if (FAILED(hostProvider(window.m_hWnd, &provider)) || provider == nullptr) {
        return false;
    }
    BSTR words = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
    BSTR activity = SysAllocString(L"karvelo.announcement");
    const HRESULT result = raise(provider, kOther, kAll, words, activity);
    SysFreeString(activity);
    SysFreeString(words);
    provider->Release();
    return SUCCEEDED(result);
}

void Beep() {
    MessageBeep(MB_OK);
}

namespace {
// The cursors the busy cursor replaced, innermost last.
std::vector<HCURSOR>& CursorsBeforeWait() {
    static std::vector<HCURSOR> cursors;
    return cursors;
}
} // namespace

// The window does not handle WM_SETCURSOR while the work runs, so the busy cursor stays until
// it is put back.
void BeginWaitCursor() {
    CursorsBeforeWait().push_back(SetCursor(LoadCursorW(nullptr, IDC_WAIT)));
}

void EndWaitCursor() {
    auto& cursors = CursorsBeforeWait();
    if (cursors.empty())
        return;
    SetCursor(cursors.back());
    cursors.pop_back();
}

} // namespace afx::backend

BOOL CWnd::SetAccessibleName(const wchar_t* name) {
    return win32backend::Annotate(m_hWnd, PROPID_ACC_NAME, &win32backend::Annotation::name, name);
}

BOOL CWnd::SetAccessibleDescription(const wchar_t* description) {
    return win32backend::Annotate(m_hWnd, PROPID_ACC_DESCRIPTION,
                                  &win32backend::Annotation::description, description);
}
