// What the shared part of the window layer asks of the backend it is linked with, and what it
// offers the backends. Not for the program: app/ and import/ use the public headers only.
#pragma once

#include "platform/Language.h"
#include "platform/ResourceFormat.h"

#include <functional>
#include <string>
#include <string_view>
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
// Shows the busy cursor until the matching EndWaitCursor; calls nest.
void BeginWaitCursor();
void EndWaitCursor();

// The codes of the message catalogs among the program's resources ("zh_TW", "en", ...).
std::vector<std::string> CatalogCodes();
// The compiled catalog `code` from the program's resources, alive as long as the program; empty
// when there is none.
std::string_view CatalogBytes(const std::string& code);
// The language the system's settings ask for, one of `available` (Language.h says how).
std::string SystemLanguage(const std::vector<std::string>& available);

// Shared: the language (Language.cpp) ----------------------------------------------------------

// Chooses the language from the program's arguments (its name excluded), KARVELO_LANG and the
// system (ChooseStartLanguage), and sets it. When the result says not to run, the backend shows
// its message and ends with its exit code; when running, it writes its warning to standard error.
StartChoice StartLanguage(const std::vector<std::wstring>& arguments);

// Shared: templates in the window's language (Localized.cpp) -----------------------------------

// Dialog template, menu and string `id` in the current language: each text through its catalog
// (the context of a template's texts is the resource's name), the geometry of the language's
// layout where res/ has one. The source language gets res/'s own data. nullptr for no such
// resource. Built once per language, alive as long as the program.
const res::DialogTemplate* LocalizedDialog(int id);
const res::MenuTemplate* LocalizedMenu(int id);
const wchar_t* LocalizedString(UINT id);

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
