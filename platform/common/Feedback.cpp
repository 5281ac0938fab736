// What the program tells the user without showing it: announcements for screen readers, the
// warning beep and the busy cursor. Each goes to the backend; announcements and beeps go to the
// tests' hook as well when one is set.
#include "platform/Wnd.h"
#include "platform/common/Backend.h"

#include <utility>

namespace {

std::function<void(const std::wstring&)>& AnnouncementHook() {
    static std::function<void(const std::wstring&)> hook;
    return hook;
}

std::function<void()>& BeepHook() {
    static std::function<void()> hook;
    return hook;
}

} // namespace

BOOL CWnd::Announce(const wchar_t* text) {
    const std::wstring words = text != nullptr ? text : L"";
    if (words.empty()) {
        return FALSE;
    }
    if (AnnouncementHook()) {
        AnnouncementHook()(words);
    }
    return afx::backend::Announce(*this, words) ? TRUE : FALSE;
}

CWaitCursor::CWaitCursor() {
    afx::backend::BeginWaitCursor();
}

CWaitCursor::~CWaitCursor() {
    afx::backend::EndWaitCursor();
}

void AfxMessageBeep() {
    if (BeepHook()) {
        BeepHook()();
    }
    afx::backend::Beep();
}

namespace afx::backend {

void SetAnnouncementHook(std::function<void(const std::wstring&)> hook) {
    AnnouncementHook() = std::move(hook);
}

void SetBeepHook(std::function<void()> hook) {
    BeepHook() = std::move(hook);
}

} // namespace afx::backend
