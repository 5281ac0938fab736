// What the shared part of the window layer asks of the backend it is linked with, and what it
// offers the backends. Not for the program: app/ and import/ use the public headers only.
#pragma once

#include <functional>
#include <string>
#include <vector>

class CDialog;
class CWnd;

namespace afx::backend {

// Implemented by each backend ---------------------------------------------------------------

// The executable's file name without folder and extension.
std::wstring ExecutableBaseName();
// Opens an http:// or https:// address in the desktop's web browser; false when that failed.
bool OpenWebAddress(const std::wstring& address);
// Passes `text` to screen readers on behalf of `window`, to be spoken at once; false when the
// platform has no way to.
bool Announce(CWnd& window, const std::wstring& text);
// The platform's warning beep.
void Beep();

// Shared: web addresses (App.cpp) -----------------------------------------------------------

// Replaces opening a browser (tests): AfxOpenUrl then reports what the hook returns.
void SetUrlHook(std::function<bool(const std::wstring&)> hook);

// Shared: what the program says without showing it (Feedback.cpp) ---------------------------

// Tests: each announcement and each beep is told to the hook as well as to the platform.
void SetAnnouncementHook(std::function<void(const std::wstring&)> hook);
void SetBeepHook(std::function<void()> hook);

// Shared: modal dialogs (Dialogs.cpp) -------------------------------------------------------

// The program's dialogs whose modal loop runs, outermost first.
const std::vector<CDialog*>& OpenDialogs();

// Counts `dialog` among the open dialogs while it lives: a backend's DoModal holds one around
// the dialog's modal loop.
class OpenDialogScope {
public:
    explicit OpenDialogScope(CDialog& dialog);
    ~OpenDialogScope();
    OpenDialogScope(const OpenDialogScope&) = delete;
    OpenDialogScope& operator=(const OpenDialogScope&) = delete;

private:
    CDialog& m_dialog;
};

// The window that owns the modal window `self` (nullptr for a message box or file dialog): the
// parent it names, else the innermost open dialog that has a window, else the application's main
// window unless that is `self`; nullptr for none.
CWnd* ModalOwner(CWnd* parent, const CWnd* self);

// The tests' dialog hook: each backend runs it inside the modal loop of each of the program's
// dialogs, once the dialog shows. With no hook set, a dialog waits for the user.
void SetDialogHook(std::function<void(CDialog&)> hook);
const std::function<void(CDialog&)>& DialogHook();

} // namespace afx::backend
