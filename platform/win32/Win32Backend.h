// Internals of the Win32 backend of the window layer, section by section with the file behind
// each: the module's resources, the program's windows by handle, and what the test driver reads
// of them. CWnd, CMenu and CDialog are in Win32Wnd.cpp, an edit's pencil marks in
// Win32EditMarks.cpp, CDC, CBitmap and CFont in Win32Gdi.cpp, CFileDialog in Win32FileDialog.cpp,
// the accelerator tables with the keyboard in Win32Keyboard.cpp. The open dialogs, the owner of a
// modal window and the tests' dialog and browser hooks are the shared ones of
// platform/common/Backend.h. Nothing outside platform/win32/ includes this header.
#pragma once

#include "platform/Afx.h"
#include "platform/ResourceFormat.h"

#include <string>
#include <vector>

namespace win32backend {

// --- Start-up (Win32App.cpp) ---------------------------------------------------------------------

// The executable, whose resources hold the pictures and the message catalogs.
HINSTANCE Instance();
// Asks the system to show its own texts (the buttons of message boxes, the file dialog) in the
// language of the window's catalog `code`, where the system has that language.
void UseLanguageForSystemTexts(const std::string& code);

// --- Dialogs and menus from res/ (Win32Wnd.cpp) --------------------------------------------------

// An in-memory DLGTEMPLATEEX of `tpl`, as DialogBoxIndirectParamW takes it.
std::vector<WORD> BuildDialogTemplate(const res::DialogTemplate& tpl);
// The menu bar of `menu`, with its pop-ups.
HMENU BuildMenu(const res::MenuTemplate& menu);

// --- Keyboard (Win32Keyboard.cpp) ----------------------------------------------------------------

// Offers each message the program's dialog loops take to the dialog it is for, through its
// PreTranslateMessage. Called before a dialog runs; the first call sets it up.
void OfferMessagesToProgram();

// --- Accessibility (Win32Accessibility.cpp) ------------------------------------------------------

// What the program asked screen readers to announce for a window, whether the system's
// annotation service refused any of it (Wine's is not implemented), and whether it holds any of
// it (to be cleared when the window goes).
struct Annotation {
    std::wstring name;
    std::wstring description;
    bool refused = false;
    bool held = false;
};
// The annotation of `window`, or nullptr when the program made none.
const Annotation* AnnotationOf(HWND window);
// Drops the annotations of windows that no longer exist.
void ForgetAnnotationsOfDeadWindows();

// --- Screen reading, for tests (Win32ScreenReading.cpp) ------------------------------------------

// What a screen reader reads of a window's client object through oleacc: empty texts and role 0
// where oleacc gives nothing.
struct ScreenReading {
    std::wstring name;
    std::wstring description;
    std::wstring value;
    long role = 0;
};
ScreenReading ReadAsScreenReader(HWND window);

} // namespace win32backend
