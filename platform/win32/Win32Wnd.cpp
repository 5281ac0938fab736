// Windows, dialogs and menus on Win32. The program's dialogs are real dialog boxes built from the
// templates of res/ in memory; each is subclassed once it exists, so every message it receives
// goes through CWnd::WindowProc and the program's message maps before the system's default
// dialog processing.
#include "Win32Backend.h"
#include "platform/common/Backend.h"

#include <map>
#include <memory>

namespace win32backend {
namespace {

// A dialog of the program while its window exists: the object and the window procedure it
// replaced.
struct Attached {
    // DialogProc is the only place that adds entries, and it stores a CDialog there, which is what
    // makes the cast to CDialog in SubclassProc valid.
    CWnd* wnd;
    WNDPROC original;
};

// Entries appear at WM_INITDIALOG and go at WM_NCDESTROY, or earlier if the object is destroyed
// first. While one exists, FromHandle gives back the dialog's own object for that handle.
std::map<HWND, Attached>& AttachedWindows() {
    static std::map<HWND, Attached> windows;
    return windows;
}

// Objects standing for windows that are not the program's own (controls): made on demand, kept
// while the window exists.
std::map<HWND, std::unique_ptr<CWnd>>& ControlObjects() {
    static std::map<HWND, std::unique_ptr<CWnd>> objects;
    return objects;
}

// Entries of destroyed menus stay until the next CMenu::FromHandle call, which sweeps them out.
std::map<HMENU, std::unique_ptr<CMenu>>& MenuObjects() {
    static std::map<HMENU, std::unique_ptr<CMenu>> objects;
    return objects;
}

// The timer that runs the test hook once the dialog's modal loop has shown it.
constexpr UINT_PTR kHookTimer = 0x4B56;

void ForgetDeadControls() {
    auto& objects = ControlObjects();
    for (auto it = objects.begin(); it != objects.end();) {
        if (!IsWindow(it->first)) {
            it->second->m_hWnd = nullptr;
            it = objects.erase(it);
        } else {
            ++it;
        }
    }
}

// Sizes the window so that its client area is `client` pixels, with the menu bar it now has.
void FitClientArea(HWND hwnd, SIZE client) {
    // The first pass adds the difference between wanted and actual client size: with 300x200
    // wanted and 300x180 left under a menu bar, the window grows by 20 in height. A new width can
    // make the menu bar wrap differently, which changes the client height again, so a second pass
    // corrects that.
    for (int attempt = 0; attempt < 2; ++attempt) {
        RECT have{};
        GetClientRect(hwnd, &have);
        if (have.right - have.left == client.cx && have.bottom - have.top == client.cy) {
            return;
        }
        RECT window{};
        GetWindowRect(hwnd, &window);
        SetWindowPos(hwnd, nullptr, 0, 0,
                     (window.right - window.left) + client.cx - (have.right - have.left),
                     (window.bottom - window.top) + client.cy - (have.bottom - have.top),
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

// Receives each message of a subclassed dialog. Ordinary ones go to the object's WindowProc; the
// hook timer and the end of the window are handled here.
LRESULT CALLBACK SubclassProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    auto found = AttachedWindows().find(hwnd);
    if (found == AttachedWindows().end()) {
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
    // A copy, because the entry is erased below while the original procedure is still needed, and
    // a handler may change the map.
    const Attached attached = found->second;
    if (message == WM_TIMER && wParam == kHookTimer) {
        // Win32 timers repeat, so this one is stopped before the hook runs; a hook that pumps
        // messages would otherwise be entered again.
        KillTimer(hwnd, kHookTimer);
        if (!IsWindowVisible(hwnd)) {
            ShowWindow(hwnd, SW_SHOWNORMAL);
        }
        if (const auto& hook = afx::backend::DialogHook()) {
            hook(static_cast<CDialog&>(*attached.wnd));
        }
        return 0;
    }
    if (message == WM_NCDESTROY) {
        SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(attached.original));
        AttachedWindows().erase(hwnd);
        attached.wnd->m_hWnd = nullptr;
        ForgetDeadControls();
        ForgetAnnotationsOfDeadWindows();
        return CallWindowProcW(attached.original, hwnd, message, wParam, lParam);
    }
    return attached.wnd->WindowProc(message, wParam, lParam);
}

// Sees messages before the subclassing, and afterwards those that CWnd::DefWindowProc hands to the
// original procedure. Returning FALSE lets the dialog manager apply its defaults.
INT_PTR CALLBACK DialogProc(HWND hwnd, UINT message, WPARAM, LPARAM lParam) {
    if (message != WM_INITDIALOG) {
        return FALSE; // the system's default dialog processing
    }
    // The pointer DoModal passed as the last argument of DialogBoxIndirectParamW.
    auto* dialog = reinterpret_cast<CDialog*>(lParam);
    dialog->m_hWnd = hwnd;
    const auto original = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&SubclassProc)));
    AttachedWindows()[hwnd] = {dialog, original};

    const res::DialogTemplate* tpl = res::FindDialog(static_cast<int>(dialog->GetTemplateId()));
    if (tpl != nullptr && tpl->menuId != 0) {
        if (const res::MenuTemplate* menu = res::FindMenu(tpl->menuId)) {
            // The template's size is the client area: it keeps it under the menu bar.
            RECT client{0, 0, tpl->cx, tpl->cy};
            // Turns dialog units into pixels using the dialog's font, so it needs the live window.
            // With base units of 8 by 16, a 100x50 template becomes 200x100 pixels.
            MapDialogRect(hwnd, &client);
            // From here the window owns the menu and destroys it along with itself.
            SetMenu(hwnd, BuildMenu(*menu));
            FitClientArea(hwnd, {client.right, client.bottom});
        }
    }
    // TRUE lets the system put the focus on the default control; FALSE means OnInitDialog has set
    // it.
    const BOOL result = dialog->OnInitDialog();
    if (afx::backend::DialogHook()) {
        SetTimer(hwnd, kHookTimer, USER_TIMER_MINIMUM, nullptr);
    }
    return result;
}

// Collects a dialog template as 16-bit words, the unit in which its fields can all be expressed.
class Writer {
public:
    void Word(unsigned value) { m_words.push_back(static_cast<WORD>(value & 0xFFFF)); }
    // Low word first, as Windows reads it: 0x12345678 becomes 0x5678, 0x1234.
    void DWord(DWORD value) {
        Word(value & 0xFFFF);
        Word(value >> 16);
    }
    // Keeps the two's complement pattern of negative coordinates: -1 is written as 0xFFFF.
    void Short(int value) { Word(static_cast<unsigned>(static_cast<short>(value)) & 0xFFFF); }
    // Null is written like an empty string, as the terminating zero alone.
    void Text(const wchar_t* text) {
        for (const wchar_t* c = text ? text : L""; *c != L'\0'; ++c) {
            Word(static_cast<unsigned>(*c));
        }
        Word(0);
    }
    // A leading 0xFFFF tells the system that a number follows instead of a string.
    void Ordinal(unsigned value) {
        Word(0xFFFF);
        Word(value);
    }
    // Pads to an even count of words from the start of the template: 33 words become 34.
    void AlignDWord() {
        if (m_words.size() % 2 != 0) {
            Word(0);
        }
    }
    std::vector<WORD> Take() { return std::move(m_words); }

private:
    std::vector<WORD> m_words;
};

} // namespace

// Writes the DLGTEMPLATEEX layout, in which the system finds fields by position alone; order and
// width of each write must stay as they are.
std::vector<WORD> BuildDialogTemplate(const res::DialogTemplate& tpl) {
    Writer w;
    w.Word(1);      // dlgVer
    w.Word(0xFFFF); // signature: DLGTEMPLATEEX
    w.DWord(0);     // helpID
    w.DWord(tpl.exStyle);
    w.DWord(tpl.style);
    // Must equal the number of control records written by the loop below, since the system reads
    // exactly that many.
    w.Word(static_cast<unsigned>(tpl.controls.size()));
    w.Short(tpl.x);
    w.Short(tpl.y);
    w.Short(tpl.cx);
    w.Short(tpl.cy);
    w.Word(0); // menu: attached when the dialog starts, from res/
    w.Word(0); // the system's dialog class
    w.Text(tpl.caption);
    // The font fields may be present only with DS_SETFONT. Without the flag the system expects the
    // controls right after the caption.
    if ((tpl.style & DS_SETFONT) != 0) {
        w.Word(static_cast<unsigned>(tpl.font.pointSize));
        w.Word(static_cast<unsigned>(tpl.font.weight));
        // Two byte fields share this word, italic in the low byte and charset in the high one:
        // italic with charset 2 gives 0x0201.
        w.Word((tpl.font.italic ? 1u : 0u) | (static_cast<unsigned>(tpl.font.charset) << 8));
        w.Text(tpl.font.face);
    }
    for (const res::ControlTemplate& c : tpl.controls) {
        // Each control record has to start on a DWORD boundary, and the texts before it can end on
        // an odd word.
        w.AlignDWord();
        w.DWord(0); // helpID
        w.DWord(c.exStyle);
        w.DWord(c.style);
        w.Short(c.x);
        w.Short(c.y);
        w.Short(c.cx);
        w.Short(c.cy);
        w.DWord(static_cast<DWORD>(c.id));
        w.Ordinal(static_cast<unsigned>(c.kind));
        // The title is either a resource number or a text, so a control with an image ignores its
        // text.
        if (c.imageId != 0) {
            w.Ordinal(static_cast<unsigned>(c.imageId)); // the picture, from the resources
        } else {
            w.Text(c.text);
        }
        w.Word(0); // no creation data
    }
    return w.Take();
}

// Builds one level of popups under the bar; items inside a popup are appended as plain entries.
// Destroying the bar destroys its popups too, and the caller owns the bar until a window takes it.
HMENU BuildMenu(const res::MenuTemplate& menu) {
    HMENU bar = CreateMenu();
    for (const res::MenuItem& item : menu.items) {
        if ((item.flags & MF_POPUP) != 0) {
            HMENU popup = CreatePopupMenu();
            for (const res::MenuItem& sub : item.popup) {
                AppendMenuW(popup, sub.flags, sub.id, sub.text);
            }
            // With MF_POPUP the id argument carries the submenu's handle, so the item's own id is
            // not used.
            AppendMenuW(bar, item.flags, reinterpret_cast<UINT_PTR>(popup), item.text);
        } else {
            AppendMenuW(bar, item.flags, item.id, item.text);
        }
    }
    return bar;
}

} // namespace win32backend

using win32backend::AttachedWindows;
using win32backend::ControlObjects;
using win32backend::MenuObjects;

// --- CWnd ------------------------------------------------------------------------------------

CWnd::~CWnd() {
    // An object that goes before its window gives the window its original procedure back, so no
    // later message reaches a dead object. The comparison with this keeps another object with the
    // same handle from undoing the subclassing.
    auto found = AttachedWindows().find(m_hWnd);
    if (m_hWnd != nullptr && found != AttachedWindows().end() && found->second.wnd == this) {
        SetWindowLongPtrW(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(found->second.original));
        AttachedWindows().erase(found);
    }
}

CWnd* CWnd::FromHandle(HWND hWnd) {
    if (hWnd == nullptr || !IsWindow(hWnd)) {
        return nullptr;
    }
    auto attached = AttachedWindows().find(hWnd);
    if (attached != AttachedWindows().end()) {
        return attached->second.wnd;
    }
    auto& objects = ControlObjects();
    auto found = objects.find(hWnd);
    if (found == objects.end()) {
        auto object = std::make_unique<CWnd>();
        object->m_hWnd = hWnd;
        found = objects.emplace(hWnd, std::move(object)).first;
    }
    return found->second.get();
}

BOOL CWnd::EnableWindow(BOOL enable) {
    // Disabling the control that has the keyboard focus would leave the focus nowhere and the
    // dialog deaf to the keyboard (Esc, Enter, Tab): the dialog's next control takes it first, as
    // on Tab.
    if (!enable && m_hWnd != nullptr && ::GetFocus() == m_hWnd) {
        // Only a dialog of the program is asked, through WM_NEXTDLGCTL, where zero and FALSE mean
        // the next control in tab order.
        HWND parent = ::GetParent(m_hWnd);
        if (parent != nullptr && AttachedWindows().count(parent) != 0) {
            ::SendMessageW(parent, WM_NEXTDLGCTL, 0, FALSE);
        }
    }
    return ::EnableWindow(m_hWnd, enable);
}

BOOL CWnd::IsWindowEnabled() const {
    return ::IsWindowEnabled(m_hWnd);
}

void CWnd::SetWindowText(const wchar_t* text) {
    ::SetWindowTextW(m_hWnd, text ? text : L"");
}

int CWnd::GetWindowText(CString& text) const {
    const int length = ::GetWindowTextLengthW(m_hWnd);
    // One extra character for the terminator: a four-letter text needs five. The reported length
    // can exceed the real one, so the buffer is then cut to what was copied.
    std::wstring buffer(static_cast<std::size_t>(length) + 1, L'\0');
    const int copied = ::GetWindowTextW(m_hWnd, buffer.data(), length + 1);
    buffer.resize(static_cast<std::size_t>(copied > 0 ? copied : 0));
    text = CString(std::move(buffer));
    return text.GetLength();
}

int CWnd::GetWindowTextLength() const {
    return ::GetWindowTextLengthW(m_hWnd);
}

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    return ::SendMessageW(m_hWnd, message, wParam, lParam);
}

void CWnd::SetFont(CFont* font, BOOL redraw) {
    ::SendMessageW(m_hWnd, WM_SETFONT,
                   reinterpret_cast<WPARAM>(font ? font->GetSafeHandle() : nullptr), redraw);
}

// Returns the icon previously set for that size.
HICON CWnd::SetIcon(HICON icon, BOOL bigIcon) {
    return reinterpret_cast<HICON>(::SendMessageW(
        m_hWnd, WM_SETICON, bigIcon ? ICON_BIG : ICON_SMALL, reinterpret_cast<LPARAM>(icon)));
}

void CWnd::GetClientRect(RECT* rect) const {
    ::GetClientRect(m_hWnd, rect);
}

BOOL CWnd::IsIconic() const {
    return ::IsIconic(m_hWnd);
}

int CWnd::GetDlgCtrlID() const {
    return ::GetDlgCtrlID(m_hWnd);
}

// With revert set, Windows restores the standard menu and returns null, so this returns null too.
CMenu* CWnd::GetSystemMenu(BOOL revert) const {
    return CMenu::FromHandle(::GetSystemMenu(m_hWnd, revert));
}

CWnd* CWnd::GetFocus() {
    return FromHandle(::GetFocus());
}

// True for descendants at any depth, but not for the window itself.
BOOL CWnd::IsChild(const CWnd* wnd) const {
    return wnd != nullptr && m_hWnd != nullptr && ::IsChild(m_hWnd, wnd->m_hWnd);
}

int CWnd::MessageBox(const wchar_t* text, const wchar_t* caption, UINT type) {
    return ::MessageBoxW(m_hWnd, text ? text : L"", caption ? caption : AfxGetAppName(), type);
}

CWnd* CWnd::GetDlgItem(int id) const {
    return FromHandle(::GetDlgItem(m_hWnd, id));
}

void CWnd::SetDlgItemText(int id, const wchar_t* text) {
    ::SetDlgItemTextW(m_hWnd, id, text ? text : L"");
}

void CWnd::SetDlgItemInt(int id, UINT value, BOOL isSigned) {
    ::SetDlgItemInt(m_hWnd, id, value, isSigned);
}

int CWnd::GetDlgItemText(int id, CString& text) const {
    // A missing control empties the text, so the caller never keeps an old value.
    CWnd* item = GetDlgItem(id);
    if (item == nullptr) {
        text.Empty();
        return 0;
    }
    return item->GetWindowText(text);
}

// For a subclassed dialog the default is the procedure it had before, which is the dialog
// manager's; going straight to DefWindowProcW would lose keyboard and default button handling.
LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    auto found = AttachedWindows().find(m_hWnd);
    if (found != AttachedWindows().end()) {
        return CallWindowProcW(found->second.original, m_hWnd, message, wParam, lParam);
    }
    return ::DefWindowProcW(m_hWnd, message, wParam, lParam);
}

void CWnd::OnSysCommand(UINT nID, LPARAM lParam) {
    DefWindowProc(WM_SYSCOMMAND, nID, lParam);
}

void CWnd::OnPaint() {
    // The default processing also validates the update region; without it Windows would keep
    // sending WM_PAINT.
    DefWindowProc(WM_PAINT, 0, 0);
}

// --- CMenu -----------------------------------------------------------------------------------

CMenu* CMenu::FromHandle(HMENU hMenu) {
    // The returned object belongs to the map and may vanish in a later call once its menu is
    // destroyed, so it should not be stored.
    if (hMenu == nullptr) {
        return nullptr;
    }
    auto& objects = MenuObjects();
    // Objects of menus destroyed since (with their windows) go.
    std::erase_if(objects, [](const auto& entry) { return !IsMenu(entry.first); });
    auto found = objects.find(hMenu);
    if (found == objects.end()) {
        auto object = std::make_unique<CMenu>();
        object->m_hMenu = hMenu;
        found = objects.emplace(hMenu, std::move(object)).first;
    }
    return found->second.get();
}

BOOL CMenu::AppendMenu(UINT flags, UINT_PTR idNewItem, const wchar_t* text) {
    return ::AppendMenuW(m_hMenu, flags, idNewItem, text);
}

UINT CMenu::CheckMenuItem(UINT id, UINT check) {
    // Masking drops everything but the check bit, so the id is taken as a command even if the
    // caller passes MF_BYPOSITION.
    return static_cast<UINT>(::CheckMenuItem(m_hMenu, id, (check & MF_CHECKED) | MF_BYCOMMAND));
}

UINT CMenu::EnableMenuItem(UINT id, UINT enable) {
    // Read before the change, because the result reports the earlier state. That state is reduced
    // to two values: an item that was only MF_DISABLED is reported as MF_GRAYED.
    const UINT before = ::GetMenuState(m_hMenu, id, MF_BYCOMMAND);
    if (::EnableMenuItem(m_hMenu, id, (enable & (MF_GRAYED | MF_DISABLED)) | MF_BYCOMMAND) == -1) {
        return static_cast<UINT>(-1);
    }
    return (before & (MF_GRAYED | MF_DISABLED)) != 0 ? MF_GRAYED : MF_ENABLED;
}

UINT CMenu::GetMenuState(UINT id, UINT /*flags*/) const {
    const UINT state = ::GetMenuState(m_hMenu, id, MF_BYCOMMAND);
    // A missing item gives -1, all bits set, which the masking below would turn into checked and
    // grayed.
    if (state == static_cast<UINT>(-1)) {
        return state;
    }
    // Disabled and grayed become one state: MF_CHECKED with MF_DISABLED (8 and 2) comes back as 9,
    // checked and grayed.
    return (state & MF_CHECKED) | ((state & (MF_GRAYED | MF_DISABLED)) != 0 ? MF_GRAYED : 0u);
}

CMenu* CWnd::GetMenu() const {
    return CMenu::FromHandle(::GetMenu(m_hWnd));
}

// --- CDialog ---------------------------------------------------------------------------------

CDialog::CDialog(UINT templateId, CWnd* parent) : m_templateId(templateId), m_pParentWnd(parent) {}

CDialog::~CDialog() = default;

// Returns what was given to EndDialog, or -1 when there is no template, the dialog is already open
// or the window cannot be created.
INT_PTR CDialog::DoModal() {
    // A dialog whose window exists is open already: a second window for the same object would
    // take over its handle and leave the first one orphaned.
    const res::DialogTemplate* tpl = res::FindDialog(static_cast<int>(m_templateId));
    if (tpl == nullptr || m_hWnd != nullptr) {
        return -1;
    }
    // Stays alive until the modal loop has ended, as the call below reads the template from this
    // memory.
    const std::vector<WORD> bytes = win32backend::BuildDialogTemplate(*tpl);
    CWnd* owner = afx::backend::ModalOwner(m_pParentWnd, this);
    win32backend::OfferMessagesToProgram();
    // Spans the whole modal loop and ends when DoModal returns.
    const afx::backend::OpenDialogScope open(*this);
    return DialogBoxIndirectParamW(win32backend::Instance(),
                                   reinterpret_cast<LPCDLGTEMPLATEW>(bytes.data()),
                                   owner != nullptr ? owner->m_hWnd : nullptr,
                                   &win32backend::DialogProc, reinterpret_cast<LPARAM>(this));
}

BOOL CDialog::OnInitDialog() {
    return TRUE;
}

// Only marks the dialog as finished: the calling handler runs on to its end, then the modal loop
// stops and DoModal returns the result.
void CDialog::EndDialog(int result) {
    if (m_hWnd != nullptr) {
        ::EndDialog(m_hWnd, result);
    }
}

// WM_NEXTDLGCTL, unlike a plain SetFocus, also keeps the default button's border right. TRUE says
// that the argument is a window handle.
void CDialog::GotoDlgCtrl(CWnd* control) {
    if (m_hWnd != nullptr && control != nullptr && control->m_hWnd != nullptr) {
        ::SendMessageW(m_hWnd, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(control->m_hWnd), TRUE);
    }
}
