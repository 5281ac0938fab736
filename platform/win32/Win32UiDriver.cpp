// The test driver on Win32 (under Wine in CI): real keyboard and mouse input through SendInput,
// processed by the system's own controls and dialog manager; the system's message boxes and
// open-file dialog found through a CBT hook on the test thread and answered from inside their
// own modal loops.
#include "platform/testing/UiDriver.h"

#include "Win32Backend.h"
#include "platform/common/Backend.h"

#include <commdlg.h>
#include <dlgs.h>
#include <oleacc.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>

namespace karvelo::testing {
namespace {

// The static control of a system message box that holds its text.
constexpr int kMessageBoxTextId = 0xFFFF;
constexpr UINT_PTR kFileDialogTimer = 0x4B57;

// An ended dialog is hidden at once; its window goes when its modal loop next runs.
bool Shows(const CDialog& dialog) {
    return dialog.m_hWnd != nullptr && IsWindowVisible(dialog.m_hWnd);
}

// The innermost of the program's dialogs that is open.
CDialog* ActiveDialog() {
    const auto& open = afx::backend::OpenDialogs();
    for (auto it = open.rbegin(); it != open.rend(); ++it) {
        if (Shows(**it)) {
            return *it;
        }
    }
    return nullptr;
}

HWND ActiveDialogWindow() {
    CDialog* dialog = ActiveDialog();
    return dialog != nullptr ? dialog->m_hWnd : nullptr;
}

bool IsProgramDialog(HWND hwnd) {
    for (CDialog* dialog : afx::backend::OpenDialogs()) {
        if (dialog->m_hWnd == hwnd) {
            return true;
        }
    }
    return false;
}

std::wstring WindowText(HWND hwnd) {
    CString text;
    if (CWnd* wnd = CWnd::FromHandle(hwnd)) {
        wnd->GetWindowText(text);
    }
    return text.Str();
}

// Runs the thread's messages until none are left, as the active dialog's modal loop would.
void Pump() {
    for (int idle = 0; idle < 2;) {
        MSG msg{};
        if (!PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            ++idle;
            Sleep(1);
            continue;
        }
        idle = 0;
        if (msg.message == WM_QUIT) {
            PostQuitMessage(static_cast<int>(msg.wParam));
            return;
        }
        HWND active = GetActiveWindow();
        if (active != nullptr && IsDialogMessageW(active, &msg)) {
            continue;
        }
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

void SendKey(WORD vk, bool up) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = vk;
    input.ki.wScan = static_cast<WORD>(MapVirtualKeyW(vk, MAPVK_VK_TO_VSC));
    input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    if (vk == VK_DELETE || vk == VK_HOME || vk == VK_END ||
        (vk >= VK_LEFT && vk <= VK_DOWN)) { // the keys of the separate cluster
        input.ki.dwFlags |= KEYEVENTF_EXTENDEDKEY;
    }
    SendInput(1, &input, sizeof(INPUT));
}

void PressVirtualKey(WORD vk) {
    SendKey(vk, false);
    SendKey(vk, true);
}

// A character as the keyboard or an input method delivers it.
void SendCharacter(wchar_t c) {
    if (c == L'\n') {
        PressVirtualKey(VK_RETURN);
        return;
    }
    INPUT input[2]{};
    for (INPUT& in : input) {
        in.type = INPUT_KEYBOARD;
        in.ki.wScan = static_cast<WORD>(c);
        in.ki.dwFlags = KEYEVENTF_UNICODE;
    }
    input[1].ki.dwFlags |= KEYEVENTF_KEYUP;
    SendInput(2, input, sizeof(INPUT));
}

// A letter with Ctrl and Shift held.
void PressWithCtrlShift(WORD vk) {
    SendKey(VK_CONTROL, false);
    SendKey(VK_SHIFT, false);
    PressVirtualKey(vk);
    SendKey(VK_SHIFT, true);
    SendKey(VK_CONTROL, true);
}

void SendDriverKey(Key key) {
    switch (key) {
    case Key::Enter:
        PressVirtualKey(VK_RETURN);
        break;
    case Key::Escape:
        PressVirtualKey(VK_ESCAPE);
        break;
    case Key::Backspace:
        PressVirtualKey(VK_BACK);
        break;
    case Key::Delete:
        PressVirtualKey(VK_DELETE);
        break;
    case Key::SelectAll:
        // Ctrl+Home, then Ctrl+Shift+End: the system's edit control has no Ctrl+A of its own.
        SendKey(VK_CONTROL, false);
        PressVirtualKey(VK_HOME);
        SendKey(VK_SHIFT, false);
        PressVirtualKey(VK_END);
        SendKey(VK_SHIFT, true);
        SendKey(VK_CONTROL, true);
        break;
    case Key::Up:
        PressVirtualKey(VK_UP);
        break;
    case Key::Down:
        PressVirtualKey(VK_DOWN);
        break;
    case Key::Left:
        PressVirtualKey(VK_LEFT);
        break;
    case Key::Right:
        PressVirtualKey(VK_RIGHT);
        break;
    case Key::F6:
        PressVirtualKey(VK_F6);
        break;
    case Key::CtrlShiftR:
        PressWithCtrlShift('R');
        break;
    case Key::CtrlShiftC:
        PressWithCtrlShift('C');
        break;
    case Key::CtrlShiftB:
        PressWithCtrlShift('B');
        break;
    case Key::CtrlShiftI:
        PressWithCtrlShift('I');
        break;
    }
}

void ClickAt(POINT at) {
    // Two clicks on one spot within the double-click time are a double click; a player who
    // means two clicks leaves more time between them.
    static POINT lastAt{-1000, -1000};
    static DWORD lastTime = 0;
    const DWORD elapsed = GetTickCount() - lastTime;
    if (std::abs(at.x - lastAt.x) <= GetSystemMetrics(SM_CXDOUBLECLK) &&
        std::abs(at.y - lastAt.y) <= GetSystemMetrics(SM_CYDOUBLECLK) &&
        elapsed <= GetDoubleClickTime()) {
        Sleep(GetDoubleClickTime() - elapsed + 20);
    }
    lastAt = at;
    lastTime = GetTickCount();
    SetCursorPos(at.x, at.y);
    INPUT input[2]{};
    input[0].type = input[1].type = INPUT_MOUSE;
    input[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    input[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    SendInput(2, input, sizeof(INPUT));
}

// Puts the focus on a control as the player would, unless it has it already: an edit is clicked
// near its lower right corner, which puts the caret after its text. False when the control
// cannot take it (a disabled one): keys sent then would reach whatever control has the focus.
bool Focus(HWND control) {
    if (control == nullptr || GetFocus() == control) {
        return control != nullptr;
    }
    if (!IsWindowVisible(control)) {
        return false;
    }
    wchar_t className[16]{};
    GetClassNameW(control, className, 16);
    if (lstrcmpiW(className, L"Edit") == 0) {
        RECT r{};
        GetWindowRect(control, &r);
        ClickAt({r.right - 4, r.bottom - 4});
        Pump();
    } else if (IsWindowEnabled(control)) {
        SetFocus(control);
    }
    return GetFocus() == control;
}

bool FindMenuCommand(HMENU menu, UINT commandId) {
    const int count = GetMenuItemCount(menu);
    for (int i = 0; i < count; ++i) {
        if (HMENU sub = GetSubMenu(menu, i)) {
            if (FindMenuCommand(sub, commandId)) {
                return true;
            }
        } else if (GetMenuItemID(menu, i) == commandId) {
            return (GetMenuState(menu, static_cast<UINT>(i), MF_BYPOSITION) &
                    (MF_GRAYED | MF_DISABLED)) == 0;
        }
    }
    return false;
}

// A window as it draws itself into a picture (PrintWindow): its pixels row by row, 0xRRGGBB
// each; none when it could not be drawn.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
};

Picture Capture(HWND window) {
    Picture picture;
    RECT r{};
    if (!GetWindowRect(window, &r) || r.right <= r.left || r.bottom <= r.top) {
        return picture;
    }
    picture.width = r.right - r.left;
    picture.height = r.bottom - r.top;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = picture.width;
    info.bmiHeader.biHeight = -picture.height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (bitmap != nullptr) {
        HGDIOBJ old = SelectObject(memory, bitmap);
        PrintWindow(window, memory, 0);
        GdiFlush();
        const auto* source = static_cast<const std::uint32_t*>(bits);
        picture.pixels.assign(source,
                              source + static_cast<std::size_t>(picture.width) * picture.height);
        for (std::uint32_t& pixel : picture.pixels) {
            pixel &= 0xFFFFFFu;
        }
        SelectObject(memory, old);
        DeleteObject(bitmap);
    }
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return picture;
}

// PNG with stored (uncompressed) deflate blocks.
class PngWriter {
public:
    static bool Write(const std::string& file, int width, int height,
                      const std::vector<std::uint8_t>& rgb) {
        std::vector<std::uint8_t> raw;
        raw.reserve(static_cast<std::size_t>(height) * (static_cast<std::size_t>(width) * 3 + 1));
        for (int y = 0; y < height; ++y) {
            raw.push_back(0);
            const auto row = rgb.begin() + static_cast<std::ptrdiff_t>(y) * width * 3;
            raw.insert(raw.end(), row, row + static_cast<std::ptrdiff_t>(width) * 3);
        }
        std::vector<std::uint8_t> z{0x78, 0x01};
        for (std::size_t at = 0; at < raw.size() || at == 0;) {
            const std::size_t n = std::min<std::size_t>(65535, raw.size() - at);
            z.push_back(at + n == raw.size() ? 1 : 0);
            z.push_back(static_cast<std::uint8_t>(n & 0xFF));
            z.push_back(static_cast<std::uint8_t>(n >> 8));
            z.push_back(static_cast<std::uint8_t>(~n & 0xFF));
            z.push_back(static_cast<std::uint8_t>((~n >> 8) & 0xFF));
            z.insert(z.end(), raw.begin() + static_cast<std::ptrdiff_t>(at),
                     raw.begin() + static_cast<std::ptrdiff_t>(at + n));
            at += n;
            if (raw.empty()) {
                break;
            }
        }
        std::uint32_t a = 1, b = 0;
        for (std::uint8_t byte : raw) {
            a = (a + byte) % 65521;
            b = (b + a) % 65521;
        }
        Put32(z, (b << 16) | a);

        std::vector<std::uint8_t> header;
        Put32(header, static_cast<std::uint32_t>(width));
        Put32(header, static_cast<std::uint32_t>(height));
        header.insert(header.end(), {8, 2, 0, 0, 0});
        std::vector<std::uint8_t> png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
        Chunk(png, "IHDR", header);
        Chunk(png, "IDAT", z);
        Chunk(png, "IEND", {});
        std::ofstream out(file, std::ios::binary);
        out.write(reinterpret_cast<const char*>(png.data()),
                  static_cast<std::streamsize>(png.size()));
        return static_cast<bool>(out);
    }

private:
    static void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
        for (int shift = 24; shift >= 0; shift -= 8) {
            out.push_back(static_cast<std::uint8_t>((v >> shift) & 0xFF));
        }
    }
    static void Chunk(std::vector<std::uint8_t>& png, const char* type,
                      const std::vector<std::uint8_t>& data) {
        Put32(png, static_cast<std::uint32_t>(data.size()));
        const std::size_t start = png.size();
        png.insert(png.end(), type, type + 4);
        png.insert(png.end(), data.begin(), data.end());
        std::uint32_t crc = 0xFFFFFFFFu;
        for (std::size_t i = start; i < png.size(); ++i) {
            crc ^= png[i];
            for (int k = 0; k < 8; ++k) {
                crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
            }
        }
        Put32(png, ~crc);
    }
};

class Win32UiDriver final : public UiDriver {
public:
    Win32UiDriver() {
        Self() = this;
        m_hook = SetWindowsHookExW(WH_CBT, &CbtProc, nullptr, GetCurrentThreadId());
    }
    ~Win32UiDriver() override {
        if (m_hook != nullptr) {
            UnhookWindowsHookEx(m_hook);
        }
        Self() = nullptr;
    }

    std::wstring ActiveDialogCaption() override {
        HWND dialog = ActiveDialogWindow();
        return dialog != nullptr ? WindowText(dialog) : std::wstring();
    }

    void Click(int id) override {
        HWND control = Control(id);
        if (control == nullptr || !IsWindowVisible(control)) {
            return;
        }
        RECT r{};
        GetWindowRect(control, &r);
        ClickAt({(r.left + r.right) / 2, (r.top + r.bottom) / 2});
        Pump();
    }

    void TypeKeys(int id, std::wstring_view text) override {
        if (!Focus(Control(id))) {
            return;
        }
        for (wchar_t c : text) {
            SendCharacter(c);
            Pump();
        }
    }

    void PressKey(int id, Key key) override {
        if (!Focus(Control(id))) {
            return;
        }
        SendDriverKey(key);
        Pump();
    }

    void PressShortcut(int id, UINT key, unsigned modifiers) override {
        if (!Focus(Control(id))) {
            return;
        }
        if ((modifiers & kCtrl) != 0) {
            SendKey(VK_CONTROL, false);
        }
        if ((modifiers & kShift) != 0) {
            SendKey(VK_SHIFT, false);
        }
        PressVirtualKey(static_cast<WORD>(key));
        if ((modifiers & kShift) != 0) {
            SendKey(VK_SHIFT, true);
        }
        if ((modifiers & kCtrl) != 0) {
            SendKey(VK_CONTROL, true);
        }
        Pump();
    }

    void Paste(int id, std::wstring_view text) override {
        HWND control = Control(id);
        if (control == nullptr || !OpenClipboard(ActiveDialogWindow())) {
            return;
        }
        EmptyClipboard();
        const std::size_t bytes = (text.size() + 1) * sizeof(wchar_t);
        if (HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes)) {
            auto* data = static_cast<wchar_t*>(GlobalLock(memory));
            std::copy(text.begin(), text.end(), data);
            data[text.size()] = L'\0';
            GlobalUnlock(memory);
            if (SetClipboardData(CF_UNICODETEXT, memory) == nullptr) {
                GlobalFree(memory);
            }
        }
        CloseClipboard();
        if (!Focus(control)) {
            return;
        }
        SendKey(VK_CONTROL, false);
        PressVirtualKey('V');
        SendKey(VK_CONTROL, true);
        Pump();
    }

    std::wstring Text(int id) override {
        HWND control = Control(id);
        return control != nullptr ? WindowText(control) : std::wstring();
    }

    bool IsEnabled(int id) override {
        HWND control = Control(id);
        return control != nullptr && IsWindowEnabled(control);
    }

    bool IsChecked(int id) override {
        HWND control = Control(id);
        return control != nullptr && SendMessageW(control, BM_GETCHECK, 0, 0) == BST_CHECKED;
    }

    bool HasFocus(int id) override {
        HWND control = Control(id);
        return control != nullptr && GetFocus() == control;
    }

    // As a screen reader asks for it: the control's standard accessible object from oleacc.
    AccessibleText Accessible(int id) override {
        HWND control = Control(id);
        if (control == nullptr) {
            return {};
        }
        // Wine's annotation service is not implemented, so its accessible objects never report
        // what the program annotated: that is all there is to read.
        if (const win32backend::Annotation* annotation = win32backend::AnnotationOf(control);
            annotation != nullptr && annotation->refused) {
            return {annotation->name, annotation->description};
        }
        const win32backend::ScreenReading reading = win32backend::ReadAsScreenReader(control);
        return {reading.name, reading.description};
    }

    AccessibleRole Role(int id) override {
        HWND control = Control(id);
        switch (control != nullptr ? win32backend::ReadAsScreenReader(control).role : 0) {
        case ROLE_SYSTEM_PUSHBUTTON:
            return AccessibleRole::PushButton;
        case ROLE_SYSTEM_RADIOBUTTON:
            return AccessibleRole::RadioButton;
        case ROLE_SYSTEM_CHECKBUTTON:
            return AccessibleRole::CheckBox;
        case ROLE_SYSTEM_TEXT:
            return AccessibleRole::Text;
        default:
            return AccessibleRole::Other;
        }
    }

    // Drawn by the control itself into a picture, as PrintWindow asks it to.
    std::vector<std::uint32_t> Pixels(int id) override {
        HWND control = Control(id);
        return control != nullptr ? Capture(control).pixels : std::vector<std::uint32_t>();
    }

    std::optional<MenuItemState> MenuItem(UINT commandId) override {
        HWND dialog = ActiveDialogWindow();
        if (dialog == nullptr) {
            FailNoDialog();
            return std::nullopt;
        }
        HMENU bar = GetMenu(dialog);
        const UINT state =
            bar != nullptr ? GetMenuState(bar, commandId, MF_BYCOMMAND) : static_cast<UINT>(-1);
        if (state == static_cast<UINT>(-1)) {
            return std::nullopt;
        }
        wchar_t text[256]{};
        GetMenuStringW(bar, commandId, text, 256, MF_BYCOMMAND);
        return MenuItemState{text, (state & (MF_GRAYED | MF_DISABLED)) == 0,
                             (state & MF_CHECKED) != 0};
    }

    void ChooseMenuCommand(UINT commandId) override {
        HWND dialog = ActiveDialogWindow();
        if (dialog == nullptr) {
            FailNoDialog();
            return;
        }
        HMENU bar = GetMenu(dialog);
        if (bar == nullptr || !FindMenuCommand(bar, commandId)) {
            ADD_FAILURE() << "the active dialog's menu has no enabled command " << commandId;
            return;
        }
        // A click on the item in the menu bar; in a pop-up, the arrow keys down to the item and
        // Enter. The menu's own tracking loop takes the queued input.
        const int count = GetMenuItemCount(bar);
        for (int i = 0; i < count; ++i) {
            HMENU popup = GetSubMenu(bar, i);
            int steps = 0;
            if (popup != nullptr) {
                // The arrow keys pass over separators: they are no steps.
                const int items = GetMenuItemCount(popup);
                int at = 0;
                for (; at < items && GetMenuItemID(popup, at) != commandId; ++at) {
                    if ((GetMenuState(popup, static_cast<UINT>(at), MF_BYPOSITION) &
                         MF_SEPARATOR) == 0) {
                        ++steps;
                    }
                }
                if (at == items) {
                    continue;
                }
            } else if (GetMenuItemID(bar, i) != commandId) {
                continue;
            }
            RECT r{};
            if (!GetMenuItemRect(dialog, bar, static_cast<UINT>(i), &r)) {
                return;
            }
            ClickAt({(r.left + r.right) / 2, (r.top + r.bottom) / 2});
            if (popup != nullptr) {
                for (int k = 0; k <= steps; ++k) {
                    PressVirtualKey(VK_DOWN);
                }
                PressVirtualKey(VK_RETURN);
            }
            Pump();
            return;
        }
    }

    void ChooseSystemCommand(UINT commandId) override {
        HWND dialog = ActiveDialogWindow();
        if (dialog == nullptr) {
            FailNoDialog();
            return;
        }
        PostMessageW(dialog, WM_SYSCOMMAND, commandId, 0);
        Pump();
    }

    void PressCloseBox() override {
        HWND dialog = ActiveDialogWindow();
        if (dialog == nullptr) {
            FailNoDialog();
            return;
        }
        // A click on the caption's close button, found where the frame answers HTCLOSE; the
        // frame's own tracking takes the click.
        RECT window{};
        GetWindowRect(dialog, &window);
        const POINT close{
            window.right - GetSystemMetrics(SM_CXFIXEDFRAME) - GetSystemMetrics(SM_CXSIZE) / 2 - 1,
            window.top + GetSystemMetrics(SM_CYFIXEDFRAME) + GetSystemMetrics(SM_CYCAPTION) / 2};
        if (SendMessageW(dialog, WM_NCHITTEST, 0, MAKELPARAM(close.x, close.y)) == HTCLOSE) {
            ClickAt(close);
        } else {
            PostMessageW(dialog, WM_SYSCOMMAND, SC_CLOSE, 0);
        }
        Pump();
    }

    void PressDialogKey(Key key) override {
        if (ActiveDialogWindow() == nullptr) {
            FailNoDialog();
            return;
        }
        SendDriverKey(key);
        Pump();
    }

    void AnswerMessageBoxes(std::function<BoxAnswer()> how) override {
        m_answerBoxes = true;
        m_boxAnswer = std::move(how);
    }

    std::vector<MessageBoxRecord> TakeMessageBoxes() override {
        std::vector<MessageBoxRecord> boxes;
        boxes.swap(m_boxes);
        return boxes;
    }

    void AnswerNextFileDialog(std::optional<std::wstring> path) override {
        m_fileAnswer = std::move(path);
        m_fileAnswerSet = true;
    }

    bool SaveScreenshot(const std::string& file) override {
        HWND dialog = ActiveDialogWindow();
        const Picture picture = dialog != nullptr ? Capture(dialog) : Picture{};
        if (picture.pixels.empty()) {
            return false;
        }
        std::vector<std::uint8_t> rgb;
        rgb.reserve(picture.pixels.size() * 3);
        for (std::uint32_t pixel : picture.pixels) {
            rgb.push_back(static_cast<std::uint8_t>(pixel >> 16));
            rgb.push_back(static_cast<std::uint8_t>(pixel >> 8));
            rgb.push_back(static_cast<std::uint8_t>(pixel));
        }
        return PngWriter::Write(file, picture.width, picture.height, rgb);
    }

    // The controls are the dialog's child windows, which the dialog manager makes in template
    // order. Each text is laid out as the system's controls draw it (user32's button and static
    // procedures): a static wraps its text at its width (DT_WORDBREAK); a push button draws its
    // label on one line inside its 3D frame (the system's edge on each side, one pixel more for a
    // default button's outline and one for the focus rectangle); a radio button draws it after
    // its check mark (13 pixels at 96 dpi) and half the width of a '0'. Lines are the font's
    // height apart; the last one's baseline lies its ascent below its top.
    std::vector<TextFit> MeasureTexts() override {
        std::vector<TextFit> fits;
        HWND dialog = ActiveDialogWindow();
        if (dialog == nullptr) {
            FailNoDialog();
            return fits;
        }
        HDC dc = GetDC(dialog);
        int index = 0;
        for (HWND child = GetWindow(dialog, GW_CHILD); child != nullptr;
             child = GetWindow(child, GW_HWNDNEXT), ++index) {
            const std::wstring text = WindowText(child);
            if (text.empty() || !IsWindowVisible(child)) {
                continue;
            }
            wchar_t className[16] = {};
            GetClassNameW(child, className, 16);
            const LONG style = GetWindowLongW(child, GWL_STYLE);
            RECT client{};
            GetClientRect(child, &client);
            const HGDIOBJ old = SelectObject(
                dc, reinterpret_cast<HGDIOBJ>(SendMessageW(child, WM_GETFONT, 0, 0)));
            RECT needed{0, 0, client.right, 0};
            SIZE room{client.right, client.bottom};
            if (lstrcmpiW(className, L"Static") == 0) {
                const LONG type = style & SS_TYPEMASK;
                if (type != SS_LEFT && type != SS_CENTER && type != SS_RIGHT) {
                    SelectObject(dc, old);
                    continue;
                }
                DrawTextW(dc, text.c_str(), -1, &needed,
                          DT_CALCRECT | DT_WORDBREAK | DT_EXPANDTABS |
                              ((style & SS_NOPREFIX) ? DT_NOPREFIX : 0));
            } else if (lstrcmpiW(className, L"Button") == 0) {
                const LONG type = style & BS_TYPEMASK;
                DrawTextW(dc, text.c_str(), -1, &needed, DT_CALCRECT | DT_SINGLELINE);
                if (type == BS_AUTORADIOBUTTON || type == BS_RADIOBUTTON) {
                    int zero = 0;
                    GetCharWidth32W(dc, L'0', L'0', &zero);
                    const int mark = 12 * GetDeviceCaps(dc, LOGPIXELSX) / 96 + 1;
                    room.cx -= mark + zero / 2 + 1;
                } else {
                    const int outline = type == BS_DEFPUSHBUTTON ? 1 : 0;
                    room.cx -= 2 * (GetSystemMetrics(SM_CXEDGE) + outline + 1);
                    room.cy -= 2 * (GetSystemMetrics(SM_CYEDGE) + outline);
                }
            } else {
                SelectObject(dc, old);
                continue;
            }
            TEXTMETRICW metrics{};
            GetTextMetricsW(dc, &metrics);
            SelectObject(dc, old);
            const int lines = std::max(1L, (needed.bottom - needed.top) / metrics.tmHeight);
            fits.push_back({index, GetDlgCtrlID(child), text, needed.right - needed.left,
                            static_cast<int>((lines - 1) * metrics.tmHeight + metrics.tmAscent),
                            static_cast<int>(room.cx), static_cast<int>(room.cy)});
        }
        ReleaseDC(dialog, dc);
        return fits;
    }

    void CheckNothingLeft() override {
        EnumThreadWindows(
            GetCurrentThreadId(),
            [](HWND hwnd, LPARAM) -> BOOL {
                if (IsWindowVisible(hwnd)) {
                    FailLeftOver("a window still open", WindowText(hwnd));
                }
                return TRUE;
            },
            0);
        FailUnused(0, false, m_boxes);
        m_boxes.clear();
        ForgetArrangements();
    }

private:
    static Win32UiDriver*& Self() {
        static Win32UiDriver* self = nullptr;
        return self;
    }

    bool IsShowing(const CDialog& dialog) override { return Shows(dialog); }

    bool DropFileAnswer() override {
        const bool arranged = m_fileAnswerSet;
        m_fileAnswer.reset();
        m_fileAnswerSet = false;
        return arranged;
    }

    // Control `id` of the active dialog; fails the test when there is none.
    static HWND Control(int id) {
        HWND dialog = ActiveDialogWindow();
        if (dialog == nullptr) {
            FailNoDialog();
            return nullptr;
        }
        HWND control = GetDlgItem(dialog, id);
        if (control == nullptr) {
            FailNoControl(id);
        }
        return control;
    }

    // A system window of the test thread is about to be activated.
    void OnActivate(HWND hwnd) {
        wchar_t className[16]{};
        GetClassNameW(hwnd, className, 16);
        if (std::wstring_view(className) != L"#32770" || IsProgramDialog(hwnd) ||
            hwnd == m_lastAnswered) {
            return;
        }
        if (GetDlgItem(hwnd, cmb13) != nullptr || GetDlgItem(hwnd, edt1) != nullptr) {
            if (m_fileAnswerSet) {
                m_lastAnswered = hwnd;
                SetTimer(hwnd, kFileDialogTimer, USER_TIMER_MINIMUM, &FileDialogTimer);
            }
            return;
        }
        HWND text = GetDlgItem(hwnd, kMessageBoxTextId);
        HWND ok = GetDlgItem(hwnd, IDOK);
        if (m_answerBoxes && text != nullptr && ok != nullptr) {
            m_lastAnswered = hwnd;
            m_boxes.push_back({WindowText(hwnd), WindowText(text)});
            // Posted, so that the box's own loop takes them once it runs.
            switch (m_boxAnswer ? m_boxAnswer() : BoxAnswer::OkButton) {
            case BoxAnswer::OkButton:
                PostMessageW(ok, BM_CLICK, 0, 0);
                break;
            case BoxAnswer::Enter:
                PostMessageW(ok, WM_KEYDOWN, VK_RETURN, 0);
                break;
            case BoxAnswer::Escape:
                PostMessageW(ok, WM_KEYDOWN, VK_ESCAPE, 0);
                break;
            case BoxAnswer::CloseBox:
                PostMessageW(hwnd, WM_SYSCOMMAND, SC_CLOSE, 0);
                break;
            }
        }
    }

    // Inside the file dialog's modal loop, once it shows: the name typed, then Enter.
    static void CALLBACK FileDialogTimer(HWND hwnd, UINT, UINT_PTR id, DWORD) {
        KillTimer(hwnd, id);
        Win32UiDriver* self = Self();
        if (self == nullptr) {
            return;
        }
        std::optional<std::wstring> path = std::move(self->m_fileAnswer);
        self->m_fileAnswer.reset();
        self->m_fileAnswerSet = false;
        if (!path) {
            PostMessageW(GetDlgItem(hwnd, IDCANCEL), BM_CLICK, 0, 0);
            return;
        }
        HWND name = GetDlgItem(hwnd, cmb13);
        if (name != nullptr) {
            if (HWND edit = FindWindowExW(name, nullptr, L"Edit", nullptr)) {
                name = edit;
            }
        } else {
            name = GetDlgItem(hwnd, edt1);
        }
        SetFocus(name);
        SendMessageW(name, EM_SETSEL, 0, -1);
        PressVirtualKey(VK_DELETE);
        // Typed with the system's separator: this file dialog refuses '/' in a typed name.
        for (wchar_t c : *path) {
            SendCharacter(c == L'/' ? L'\\' : c);
        }
        PressVirtualKey(VK_RETURN);
    }

    static LRESULT CALLBACK CbtProc(int code, WPARAM wParam, LPARAM lParam) {
        if (code == HCBT_ACTIVATE && Self() != nullptr) {
            Self()->OnActivate(reinterpret_cast<HWND>(wParam));
        }
        return CallNextHookEx(nullptr, code, wParam, lParam);
    }

    HHOOK m_hook = nullptr;
    bool m_answerBoxes = false;
    std::function<BoxAnswer()> m_boxAnswer;
    HWND m_lastAnswered = nullptr;
    std::vector<MessageBoxRecord> m_boxes;
    std::optional<std::wstring> m_fileAnswer;
    bool m_fileAnswerSet = false;
};

} // namespace

UiDriver& UiDriver::Get() {
    static Win32UiDriver driver;
    return driver;
}

} // namespace karvelo::testing
