// Internals of the Win32 backend of the window layer: the module's resources, the program's
// windows by handle, and the hooks through which the test driver reaches modal windows. Nothing
// outside platform/win32/ includes this header.
#pragma once

#include "platform/Afx.h"
#include "platform/ResourceFormat.h"

#include <functional>
#include <string>
#include <vector>

namespace win32backend {

// The executable, whose resources hold the pictures.
HINSTANCE Instance();

// The program's dialogs that are open, outermost first.
const std::vector<CDialog*>& OpenDialogs();

// The window a modal window without a parent of its own is owned by: the innermost open dialog,
// else the application's main window (if it exists and is not `self`).
HWND DefaultOwner(const CWnd* self);

// An in-memory DLGTEMPLATEEX of `tpl`, as DialogBoxIndirectParamW takes it.
std::vector<WORD> BuildDialogTemplate(const res::DialogTemplate& tpl);
// The menu bar of `menu`, with its pop-ups.
HMENU BuildMenu(const res::MenuTemplate& menu);

// Offers each message the program's dialog loops take to the dialog it is for, through its
// PreTranslateMessage (Win32Keyboard.cpp). Called before a dialog runs; the first call sets it up.
void OfferMessagesToProgram();

// What the program asked screen readers to announce for a window (Win32Accessibility.cpp), and
// whether the system's annotation service refused it (Wine's is not implemented).
struct Annotation {
    std::wstring name;
    std::wstring description;
    bool refused = false;
};
// The annotation of `window`, or nullptr when the program made none.
const Annotation* AnnotationOf(HWND window);
// Drops the annotations of windows that no longer exist.
void ForgetAnnotationsOfDeadWindows();

// What a screen reader reads of a window's client object through oleacc (Win32ScreenReading.cpp,
// for tests): empty texts and role 0 where oleacc gives nothing.
struct ScreenReading {
    std::wstring name;
    std::wstring description;
    std::wstring value;
    long role = 0;
};
ScreenReading ReadAsScreenReader(HWND window);

// Hooks for tests. The dialog hook runs inside the modal loop of each of the program's dialogs,
// once it shows; with no hook set, the dialog waits for the user.
void SetDialogHook(std::function<void(CDialog&)> hook);

} // namespace win32backend
