// Reading a window as a screen reader does on Windows: its client object from oleacc, whose
// standard accessible objects report the annotations the program made.
#include "Win32Backend.h"

#include <initguid.h> // the GUIDs of oleacc.h defined here

#include <oleacc.h>

namespace win32backend {

ScreenReading ReadAsScreenReader(HWND window) {
    IAccessible* accessible = nullptr;
    if (FAILED(AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible,
                                          reinterpret_cast<void**>(&accessible)))) {
        return {};
    }
    VARIANT self;
    VariantInit(&self);
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    auto text = [&](HRESULT (STDMETHODCALLTYPE IAccessible::*get)(VARIANT, BSTR*)) {
        BSTR got = nullptr;
        std::wstring out;
        if ((accessible->*get)(self, &got) == S_OK && got != nullptr) {
            out.assign(got, SysStringLen(got));
        }
        SysFreeString(got);
        return out;
    };
    ScreenReading reading{text(&IAccessible::get_accName), text(&IAccessible::get_accDescription),
                          text(&IAccessible::get_accValue), 0};
    VARIANT role;
    VariantInit(&role);
    if (accessible->get_accRole(self, &role) == S_OK && role.vt == VT_I4) {
        reading.role = role.lVal;
    }
    VariantClear(&role);
    accessible->Release();
    return reading;
}

} // namespace win32backend
