// Driving the program's dialogs from behaviour tests the way a player does: real mouse clicks,
// real key events, every message box read and answered. The same tests run on every backend;
// each backend supplies one UiDriver and the test program's main().
//
// Control operations act on the active dialog: the topmost of the program's dialogs that is open.
// An identifier that is not one of its controls fails the running test. A click that opens a modal
// window returns once that window has closed again, so whatever should happen inside it is
// arranged beforehand: OnNextDialog for the program's own dialogs, AnswerMessageBoxes for message
// boxes, AnswerNextFileDialog for the file dialog. A dialog of the program that opens with nothing
// arranged for it fails the test and is cancelled.
#pragma once

#include "platform/Wnd.h"
#include "platform/common/Backend.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace karvelo::testing {

struct MessageBoxRecord {
    std::wstring caption;
    std::wstring text;
    friend bool operator==(const MessageBoxRecord&, const MessageBoxRecord&) = default;
    friend void PrintTo(const MessageBoxRecord& box, std::ostream* os) {
        *os << '"' << ToUtf8(box.caption) << ": " << ToUtf8(box.text) << '"';
    }
};

// Keys a test presses; the last ones with Ctrl and Shift held.
enum class Key {
    Enter,
    Escape,
    Backspace,
    Delete,
    SelectAll,
    Up,
    Down,
    Left,
    Right,
    F6,
    CtrlShiftR,
    CtrlShiftC,
    CtrlShiftB,
    CtrlShiftI,
};

// What a screen reader calls a control.
enum class AccessibleRole { Other, PushButton, RadioButton, CheckBox, Text };

// A control's text against the room its control gives it, in pixels, as the backend lays it out
// at the control's font: the width of its widest line (wrapped at the room's width where the
// control wraps its text, so a word wider than the room makes it wider) and the depth of its last
// line's baseline, on which the glyphs stand (only descenders reach below it); and the room left
// for the text once the control's frame, check mark and padding are taken off. A text fits when
// every line shows whole: no line cut off at the side, none below the bottom.
struct TextFit {
    int index = 0; // the control's place in the template's order, from 0
    int id = 0;
    std::wstring text;
    int neededWidth = 0;
    int neededHeight = 0;
    int roomWidth = 0;
    int roomHeight = 0;
    bool Fits() const { return neededWidth <= roomWidth && neededHeight <= roomHeight; }
    friend void PrintTo(const TextFit& f, std::ostream* os) {
        *os << "control #" << f.index << " (" << f.id << ") \"" << ToUtf8(f.text) << "\" needs "
            << f.neededWidth << "x" << f.neededHeight << " px, has " << f.roomWidth << "x"
            << f.roomHeight;
    }
};

// What a screen reader announces for a control beside its value.
struct AccessibleText {
    std::wstring name;
    std::wstring description;
    friend bool operator==(const AccessibleText&, const AccessibleText&) = default;
    friend void PrintTo(const AccessibleText& t, std::ostream* os) {
        *os << '"' << ToUtf8(t.name) << "\" / \"" << ToUtf8(t.description) << '"';
    }
};

// The test program's own arguments: what GoogleTest left of its command line, program name
// excluded. The backend's main() fills them in.
inline std::vector<std::string>& ProgramArguments() {
    static std::vector<std::string> arguments;
    return arguments;
}

class UiDriver {
public:
    virtual ~UiDriver() = default;

    // The driver of the backend this test program is linked with.
    static UiDriver& Get();

    // Runs dialog.DoModal() with `body` executed inside its modal loop once the dialog shows.
    // If the dialog is still open when the body returns, it is ended with IDCANCEL. Returns
    // DoModal's result.
    INT_PTR RunModal(CDialog& dialog, std::function<void()> body) {
        // Arrangements an earlier run left unused would catch this one's dialogs.
        if (afx::backend::OpenDialogs().empty()) {
            ForgetArrangements();
        }
        m_pending.push_back(std::move(body));
        return dialog.DoModal();
    }
    // The next of the program's dialogs that opens runs `body` inside its modal loop; if it is
    // still open afterwards, it is ended with IDCANCEL.
    void OnNextDialog(std::function<void()> body) { m_pending.push_back(std::move(body)); }
    bool IsDialogOpen(UINT templateId) {
        for (CDialog* dialog : afx::backend::OpenDialogs()) {
            if (dialog->GetTemplateId() == templateId && IsShowing(*dialog)) {
                return true;
            }
        }
        return false;
    }
    virtual std::wstring ActiveDialogCaption() = 0;

    // Controls of the active dialog, by identifier.
    virtual void Click(int id) = 0; // left mouse button
    // The next three put the focus on the control first, as a player would; one that cannot take
    // it (a disabled one) gets no keys.
    virtual void TypeKeys(int id, std::wstring_view text) = 0;
    virtual void PressKey(int id, Key key) = 0;
    // A shortcut: virtual key `key` ('0' to '9', 'A' to 'Z') with the modifiers held down.
    enum Modifier : unsigned { kCtrl = 1, kShift = 2 };
    virtual void PressShortcut(int id, UINT key, unsigned modifiers) = 0;
    virtual void Paste(int id, std::wstring_view text) = 0; // through the clipboard
    virtual std::wstring Text(int id) = 0;
    virtual bool IsEnabled(int id) = 0;
    virtual bool IsChecked(int id) = 0;
    virtual bool HasFocus(int id) = 0;
    // The name and description the platform's accessibility layer reports for the control. Where
    // that layer refuses the program's annotations (Wine), what the program annotated.
    virtual AccessibleText Accessible(int id) = 0;
    virtual AccessibleRole Role(int id) = 0;

    // What the program asked screen readers to speak since the last call, oldest first, and how
    // often it beeped.
    std::vector<std::wstring> TakeAnnouncements() {
        std::vector<std::wstring> announcements;
        announcements.swap(m_announcements);
        return announcements;
    }
    int TakeBeeps() { return std::exchange(m_beeps, 0); }
    // The control as it shows on the screen: its pixels row by row, 0xRRGGBB each.
    virtual std::vector<std::uint32_t> Pixels(int id) = 0;

    // The active dialog's window: its menu bar, its system menu, its close box, Esc.
    virtual void ChooseMenuCommand(UINT commandId) = 0;
    // An item of the active dialog's menu bar, with its pop-ups; nullopt when it has none with
    // the command.
    struct MenuItemState {
        std::wstring text; // with the shortcut after a tab, as the menu shows it
        bool enabled;
        bool checked;
    };
    virtual std::optional<MenuItemState> MenuItem(UINT commandId) = 0;
    virtual void ChooseSystemCommand(UINT commandId) = 0;
    virtual void PressCloseBox() = 0;
    virtual void PressDialogKey(Key key) = 0;

    // From now on every message box is recorded (caption, text) and answered: with a click on its
    // OK button, or as `how` says for each box.
    enum class BoxAnswer { OkButton, Enter, Escape, CloseBox };
    virtual void AnswerMessageBoxes(std::function<BoxAnswer()> how = {}) = 0;
    // The boxes recorded since the last call, oldest first.
    virtual std::vector<MessageBoxRecord> TakeMessageBoxes() = 0;

    // The next file dialog gets `path` typed into its file name field and Enter; with no path it
    // is cancelled.
    virtual void AnswerNextFileDialog(std::optional<std::wstring> path) = 0;
    // Addresses the program asked to open in a browser; in tests none is really opened.
    std::vector<std::wstring> TakeOpenedUrls() {
        std::vector<std::wstring> urls;
        urls.swap(m_urls);
        return urls;
    }

    // Saves a picture of the active dialog (PNG); false on failure.
    virtual bool SaveScreenshot(const std::string& file) = 0;

    // Every static text, push button and radio button of the active dialog that shows a text,
    // in template order, measured as TextFit says.
    virtual std::vector<TextFit> MeasureTexts() = 0;

    // Fails the running test for whatever it left behind: a window still open (the program's or
    // the system's), a dialog body or file-dialog answer arranged that nothing used, a message
    // box that was shown but never taken. Then forgets them, so that the next test starts clean.
    virtual void CheckNothingLeft() = 0;

protected:
    // Answers the program's dialogs and its requests to open a web address from now on.
    UiDriver() {
        afx::backend::SetDialogHook([this](CDialog& dialog) { OnDialogShown(dialog); });
        afx::backend::SetUrlHook([this](const std::wstring& url) {
            m_urls.push_back(url);
            return true;
        });
        afx::backend::SetAnnouncementHook(
            [this](const std::wstring& text) { m_announcements.push_back(text); });
        afx::backend::SetBeepHook([this] { ++m_beeps; });
    }

    // Whether the dialog's window shows: an ended dialog is hidden at once, while its modal loop
    // may not have returned yet (the test still runs inside it).
    virtual bool IsShowing(const CDialog& dialog) = 0;
    // Drops the file-dialog answer arranged; true when there was one.
    virtual bool DropFileAnswer() = 0;

    // Fails the test for the dialog bodies and the file-dialog answer nothing used, and drops
    // them.
    void ForgetArrangements() {
        const bool fileAnswer = DropFileAnswer();
        FailUnused(m_pending.size(), fileAnswer, {});
        m_pending.clear();
    }

    // The failures both drivers report, worded once.
    static void FailNoControl(int id) {
        ADD_FAILURE() << "the active dialog has no control " << id;
    }
    static void FailNoDialog() { ADD_FAILURE() << "no dialog of the program is open"; }
    static void FailUnarrangedDialog(const std::wstring& caption) {
        ADD_FAILURE() << "the dialog \"" << ToUtf8(caption)
                      << "\" opened with nothing arranged for it; it was cancelled";
    }
    static void FailLeftOver(std::string_view what, const std::wstring& detail = {}) {
        ADD_FAILURE() << "left over: " << what
                      << (detail.empty() ? "" : " \"" + ToUtf8(detail) + "\"");
    }
    // Reports the arrangements nothing used and the message boxes the test never took.
    static void FailUnused(std::size_t dialogBodies, bool fileAnswer,
                           const std::vector<MessageBoxRecord>& boxes) {
        if (dialogBodies != 0) {
            FailLeftOver(std::to_string(dialogBodies) + " dialog body arranged, no dialog ran it");
        }
        if (fileAnswer) {
            FailLeftOver("a file-dialog answer arranged, no file dialog took it");
        }
        for (const MessageBoxRecord& box : boxes) {
            FailLeftOver("a message box the test never took", box.caption + L": " + box.text);
        }
    }

private:
    // Runs the next dialog body arranged inside the modal loop of `dialog`, which has just
    // shown; cancels the dialog if none was arranged or if it is still open afterwards.
    void OnDialogShown(CDialog& dialog) {
        if (m_pending.empty()) {
            CString caption;
            dialog.GetWindowText(caption);
            FailUnarrangedDialog(caption.Str());
            dialog.EndDialog(IDCANCEL);
            return;
        }
        std::function<void()> body = std::move(m_pending.front());
        m_pending.pop_front();
        body();
        if (IsShowing(dialog)) {
            dialog.EndDialog(IDCANCEL);
        }
    }

    std::deque<std::function<void()>> m_pending;
    std::vector<std::wstring> m_urls;
    std::vector<std::wstring> m_announcements;
    int m_beeps = 0;
};

} // namespace karvelo::testing
