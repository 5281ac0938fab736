// Pencil marks on Win32: the system's edit control paints itself, then a subclass of it draws the
// marks over the empty edit, on the screen (WM_PAINT) and into pictures of it (WM_PRINTCLIENT).
#include "Win32Backend.h"

#include <algorithm>
#include <map>
#include <string>

namespace {

// SetEditMarks keeps a string per edit in one shared map and subclasses the edit with MarksProc
// when it first gets marks. From then on the control paints itself first, and DrawMarks then lays
// up to nine characters out as a 3 by 3 grid, provided the edit holds no text. Subclass and map
// entry live together until WM_NCDESTROY; clearing the marks leaves both in place with an empty
// string. The map has no lock, so calls belong on the thread that owns the edit.
constexpr UINT_PTR kMarksSubclass = 0x4B4D;

// The marks of each edit that has any, while it exists.
std::map<HWND, std::wstring>& Marks() {
    static std::map<HWND, std::wstring> marks;
    return marks;
}

void DrawMarks(HWND edit, HDC dc, const std::wstring& marks) {
    RECT client{};
    GetClientRect(edit, &client);
    const int width = client.right - client.left;
    const int height = client.bottom - client.top;
    if (width < 3 || height < 3) {
        return;
    }
    // The edit's own face, a third of its height: the marks grow with the display's scale as the
    // edit does.
    LOGFONTW face{};
    if (auto font = reinterpret_cast<HFONT>(SendMessageW(edit, WM_GETFONT, 0, 0))) {
        GetObjectW(font, sizeof face, &face);
    }
    // A negative height asks for the height of the characters, not of the line cell: a client 48
    // high gives -16, one 15 high gives -6 by the lower limit.
    face.lfHeight = -std::max(6, height / 3);
    face.lfWidth = 0;
    face.lfWeight = FW_NORMAL;
    HFONT small = CreateFontIndirectW(&face);
    const HGDIOBJ previousFont = SelectObject(dc, small);
    const int previousMode = SetBkMode(dc, TRANSPARENT);
    const COLORREF previousColour =
        SetTextColor(dc, IsWindowEnabled(edit) ? RGB(48, 84, 150) : RGB(140, 140, 140));
    for (std::size_t i = 0; i < marks.size() && i < 9; ++i) {
        if (marks[i] == L' ') {
            continue;
        }
        const int column = static_cast<int>(i % 3);
        const int row = static_cast<int>(i / 3);
        // Multiplying before dividing leaves no gaps: a width of 32 splits at 0, 10, 21 and 32.
        // Index 5 is column 2, row 1; a space draws nothing but keeps its place.
        RECT place{client.left + width * column / 3, client.top + height * row / 3,
                   client.left + width * (column + 1) / 3, client.top + height * (row + 1) / 3};
        DrawTextW(dc, &marks[i], 1, &place,
                  DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_NOCLIP);
    }
    SetTextColor(dc, previousColour);
    SetBkMode(dc, previousMode);
    SelectObject(dc, previousFont);
    DeleteObject(small);
}

LRESULT CALLBACK MarksProc(HWND edit, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                           DWORD_PTR) {
    switch (message) {
    case WM_PAINT:
    case WM_PRINTCLIENT: {
        const LRESULT result = DefSubclassProc(edit, message, wParam, lParam);
        const auto found = Marks().find(edit);
        if (found != Marks().end() && !found->second.empty() && GetWindowTextLengthW(edit) == 0) {
            if (wParam != 0) { // a device context to paint into
                DrawMarks(edit, reinterpret_cast<HDC>(wParam), found->second);
            } else {
                // The control's own painting has already validated the window, so this draws
                // through GetDC. The caret is drawn by inversion and would leave traces if the
                // marks went over it while it shows.
                HideCaret(edit);
                HDC dc = GetDC(edit);
                DrawMarks(edit, dc, found->second);
                ReleaseDC(edit, dc);
                ShowCaret(edit);
            }
        }
        return result;
    }
    case WM_NCDESTROY:
        RemoveWindowSubclass(edit, &MarksProc, kMarksSubclass);
        // Window handles are reused: an entry left behind would pass for a subclassed edit later.
        Marks().erase(edit);
        return DefSubclassProc(edit, message, wParam, lParam);
    default:
        return DefSubclassProc(edit, message, wParam, lParam);
    }
}

bool IsSingleLineEdit(HWND window) {
    wchar_t className[16]{};
    GetClassNameW(window, className, 16);
    return lstrcmpiW(className, L"Edit") == 0 &&
           (GetWindowLongPtrW(window, GWL_STYLE) & ES_MULTILINE) == 0;
}

} // namespace

BOOL CWnd::SetEditMarks(std::wstring_view marks) {
    if (m_hWnd == nullptr || !IsSingleLineEdit(m_hWnd)) {
        return FALSE;
    }
    const auto found = Marks().find(m_hWnd);
    if (found == Marks().end()) {
        if (marks.empty()) {
            return TRUE;
        }
        if (!SetWindowSubclass(m_hWnd, &MarksProc, kMarksSubclass, 0)) {
            return FALSE;
        }
        Marks().emplace(m_hWnd, marks);
    } else if (found->second != marks) {
        found->second.assign(marks);
    } else {
        return TRUE;
    }
    // The background is erased too, so that the former marks do not stay under the new ones.
    InvalidateRect(m_hWnd, nullptr, TRUE);
    return TRUE;
}
