// What the Win32 backend makes of the data in res/: real dialogs with the templates' identifiers,
// window classes, styles, texts, positions and order, the menu bar, and the pictures as resources
// of the executable in the program's language.
#include "../Win32Backend.h"
#include "platform/common/Backend.h"
#include "res/resource.h"

#include <oleacc.h>

#include <gtest/gtest.h>

#include <string>

namespace {

std::wstring TextOf(HWND hwnd) {
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(hwnd)) + 1, L'\0');
    text.resize(
        static_cast<std::size_t>(GetWindowTextW(hwnd, text.data(), static_cast<int>(text.size()))));
    return text;
}

const wchar_t* ClassName(res::ControlClass kind) {
    switch (kind) {
    case res::ControlClass::Button:
        return L"Button";
    case res::ControlClass::Edit:
        return L"Edit";
    case res::ControlClass::Static:
        return L"Static";
    }
    return L"";
}

INT_PTR CALLBACK PlainDialogProc(HWND, UINT, WPARAM, LPARAM) {
    return FALSE;
}

class DialogTemplateTest : public ::testing::TestWithParam<int> {};

TEST_P(DialogTemplateTest, BuildsTheTemplateControlForControl) {
    const res::DialogTemplate* tpl = res::FindDialog(GetParam());
    ASSERT_NE(tpl, nullptr);
    const std::vector<WORD> bytes = win32backend::BuildDialogTemplate(*tpl);
    HWND dialog = CreateDialogIndirectParamW(win32backend::Instance(),
                                             reinterpret_cast<LPCDLGTEMPLATEW>(bytes.data()),
                                             nullptr, &PlainDialogProc, 0);
    ASSERT_NE(dialog, nullptr);

    EXPECT_EQ(TextOf(dialog), tpl->caption);
    const auto style = static_cast<DWORD>(GetWindowLongW(dialog, GWL_STYLE));
    EXPECT_EQ(style & tpl->style & 0xFFFF0000u, tpl->style & 0xFFFF0000u);
    LOGFONTW font{};
    GetObjectW(reinterpret_cast<HFONT>(SendMessageW(dialog, WM_GETFONT, 0, 0)), sizeof(font),
               &font);
    HDC screen = GetDC(nullptr);
    EXPECT_EQ(font.lfHeight, -MulDiv(tpl->font.pointSize, GetDeviceCaps(screen, LOGPIXELSY), 72));
    ReleaseDC(nullptr, screen);
    EXPECT_EQ(std::wstring(font.lfFaceName).rfind(tpl->font.face, 0), 0u) << font.lfFaceName;

    // The children stand in template order, which is also the tab order.
    HWND child = GetWindow(dialog, GW_CHILD);
    int index = 0;
    for (const res::ControlTemplate& c : tpl->controls) {
        SCOPED_TRACE("control " + std::to_string(index++) + ", id " + std::to_string(c.id));
        ASSERT_NE(child, nullptr);
        EXPECT_EQ(GetDlgCtrlID(child), c.id);
        wchar_t className[32]{};
        GetClassNameW(child, className, 32);
        EXPECT_EQ(lstrcmpiW(className, ClassName(c.kind)), 0) << className;
        const auto childStyle = static_cast<DWORD>(GetWindowLongW(child, GWL_STYLE));
        // The kind of control and its own style bits, the tab stops and groups; the system
        // adjusts some frame bits itself.
        EXPECT_EQ(childStyle & 0xFFFFu, c.style & 0xFFFFu);
        constexpr DWORD kKept = WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_GROUP | WS_DISABLED;
        EXPECT_EQ(childStyle & kKept, c.style & kKept);
        const auto exStyle = static_cast<DWORD>(GetWindowLongW(child, GWL_EXSTYLE));
        EXPECT_EQ(exStyle & c.exStyle, c.exStyle);

        // Position and size, each converted from dialog units on its own.
        RECT expected{c.x, c.y, c.cx, c.cy};
        MapDialogRect(dialog, &expected);
        RECT actual{};
        GetWindowRect(child, &actual);
        MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&actual), 2);
        EXPECT_EQ(actual.left, expected.left);
        EXPECT_EQ(actual.top, expected.top);
        if (c.imageId == 0) {
            EXPECT_EQ(actual.right - actual.left, expected.right);
            EXPECT_EQ(actual.bottom - actual.top, expected.bottom);
            EXPECT_EQ(TextOf(child), c.text ? c.text : L"");
        } else {
            // A picture control takes the size of its bitmap, loaded from the resources.
            const res::ImageEntry* image = res::FindImage(c.imageId);
            ASSERT_NE(image, nullptr);
            EXPECT_NE(SendMessageW(child, STM_GETIMAGE, IMAGE_BITMAP, 0), 0);
            EXPECT_EQ(actual.right - actual.left, image->width);
            EXPECT_EQ(actual.bottom - actual.top, image->height);
        }
        child = GetWindow(child, GW_HWNDNEXT);
    }
    EXPECT_EQ(child, nullptr) << "more controls than the template has";
    DestroyWindow(dialog);
}

INSTANTIATE_TEST_SUITE_P(Templates, DialogTemplateTest,
                         ::testing::Values(IDD_ABOUTBOX, IDD_MAIN_DIALOG, IDD_CONTACT, IDD_IMPORT));

void ExpectMenu(HMENU menu, std::span<const res::MenuItem> items) {
    ASSERT_EQ(GetMenuItemCount(menu), static_cast<int>(items.size()));
    for (std::size_t i = 0; i < items.size(); ++i) {
        const res::MenuItem& item = items[i];
        SCOPED_TRACE(i);
        wchar_t text[64]{};
        MENUITEMINFOW info{};
        info.cbSize = sizeof(info);
        info.fMask = MIIM_FTYPE | MIIM_ID | MIIM_STRING | MIIM_SUBMENU;
        info.dwTypeData = text;
        info.cch = 64;
        ASSERT_TRUE(GetMenuItemInfoW(menu, static_cast<UINT>(i), TRUE, &info));
        EXPECT_EQ((info.fType & MFT_SEPARATOR) != 0, (item.flags & MF_SEPARATOR) != 0);
        if ((item.flags & MF_SEPARATOR) != 0) {
            continue;
        }
        EXPECT_STREQ(text, item.text);
        EXPECT_EQ((info.fType & MFT_RIGHTJUSTIFY) != 0, (item.flags & MF_HELP) != 0);
        EXPECT_EQ((info.fType & MFT_MENUBARBREAK) != 0, (item.flags & MF_MENUBARBREAK) != 0);
        if ((item.flags & MF_POPUP) != 0) {
            ASSERT_NE(info.hSubMenu, nullptr);
            ExpectMenu(info.hSubMenu, item.popup);
        } else {
            EXPECT_EQ(info.wID, item.id);
        }
    }
}

TEST(MenuTemplate, BuildsTheMenuBarWithTheHelpItemAtTheRight) {
    const res::MenuTemplate* menu = res::FindMenu(IDR_MAIN_MENU);
    ASSERT_NE(menu, nullptr);
    HMENU bar = win32backend::BuildMenu(*menu);
    ExpectMenu(bar, menu->items);
    DestroyMenu(bar);
}

TEST(Pictures, AreResourcesInChinesePrc) {
    const WORD language = MAKELANGID(LANG_CHINESE, SUBLANG_CHINESE_SIMPLIFIED);
    ASSERT_EQ(language, res::kLanguage);
    for (const res::ImageEntry& image : res::AllImages()) {
        SCOPED_TRACE(image.id);
        const auto* type = image.kind == res::ImageKind::Icon ? RT_GROUP_ICON : RT_BITMAP;
        EXPECT_NE(
            FindResourceExW(win32backend::Instance(), type, MAKEINTRESOURCEW(image.id), language),
            nullptr);
    }
}

// The main dialog run modally: its client area keeps the template's size under the menu bar.
TEST(ModalDialog, MainDialogClientAreaIsTheTemplateSize) {
    static CWinApp app(L"karvelo");
    CDialog dialog(IDD_MAIN_DIALOG);
    RECT client{}, expected{};
    bool hasMenu = false;
    afx::backend::SetDialogHook([&](CDialog& shown) {
        GetClientRect(shown.m_hWnd, &client);
        const res::DialogTemplate* tpl = res::FindDialog(IDD_MAIN_DIALOG);
        expected = {0, 0, tpl->cx, tpl->cy};
        MapDialogRect(shown.m_hWnd, &expected);
        hasMenu = GetMenu(shown.m_hWnd) != nullptr;
        shown.EndDialog(IDOK);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    afx::backend::SetDialogHook(nullptr);
    EXPECT_TRUE(hasMenu);
    EXPECT_EQ(client.right, expected.right);
    EXPECT_EQ(client.bottom, expected.bottom);
    EXPECT_EQ(dialog.m_hWnd, nullptr);
}

} // namespace

// Disabling the focused control hands the focus on instead of leaving the keyboard dead.
TEST(ModalDialog, DisablingTheFocusedControlMovesTheFocusOn) {
    static CWinApp app(L"karvelo");
    CDialog dialog(IDD_MAIN_DIALOG);
    int focusAfter = 0;
    afx::backend::SetDialogHook([&](CDialog& shown) {
        SetFocus(GetDlgItem(shown.m_hWnd, IDC_BTN_CREATE));
        shown.GetDlgItem(IDC_BTN_CREATE)->EnableWindow(FALSE);
        focusAfter = GetFocus() != nullptr ? GetDlgCtrlID(GetFocus()) : 0;
        shown.EndDialog(IDOK);
    });
    dialog.DoModal();
    afx::backend::SetDialogHook(nullptr);
    EXPECT_EQ(focusAfter, IDC_BTN_CLEAR); // the next tab stop
}

// A screen reader reads a cell through oleacc: its role and value as for any edit, and the name
// and description the program annotated. Wine's annotation service is not implemented: there the
// annotations are refused, kept as refused, and oleacc reports what it derives itself.
TEST(Accessibility, ScreenReadersGetTheAnnotationsThroughOleacc) {
    static CWinApp app(L"karvelo");
    CDialog dialog(IDD_MAIN_DIALOG);
    HWND cell = nullptr;
    BOOL nameTaken = FALSE;
    BOOL descriptionTaken = FALSE;
    win32backend::ScreenReading reading;
    afx::backend::SetDialogHook([&](CDialog& shown) {
        CWnd* cellWnd = shown.GetDlgItem(IDC_CELL_FIRST + 24);
        cell = cellWnd->m_hWnd;
        cellWnd->SetWindowText(L"7");
        nameTaken = cellWnd->SetAccessibleName(L"第3行第7列");
        descriptionTaken = cellWnd->SetAccessibleDescription(L"空格");
        reading = win32backend::ReadAsScreenReader(cell);
        const win32backend::Annotation* annotation = win32backend::AnnotationOf(cell);
        ASSERT_NE(annotation, nullptr);
        EXPECT_EQ(annotation->name, L"第3行第7列");
        EXPECT_EQ(annotation->description, L"空格");
        EXPECT_EQ(annotation->refused, !nameTaken || !descriptionTaken);
        EXPECT_EQ(annotation->held, nameTaken || descriptionTaken); // cleared when the cell goes
        shown.EndDialog(IDOK);
    });
    dialog.DoModal();
    afx::backend::SetDialogHook(nullptr);
    EXPECT_EQ(win32backend::AnnotationOf(cell), nullptr) << "kept after its window went";

    EXPECT_EQ(reading.role, ROLE_SYSTEM_TEXT);
    EXPECT_EQ(reading.value, L"7");
    EXPECT_EQ(nameTaken, descriptionTaken);
    if (!nameTaken) {
        GTEST_SKIP() << "the annotation service refused the annotations (Wine's is not "
                        "implemented); oleacc names the cell \""
                     << ToUtf8(reading.name) << "\"";
    }
    EXPECT_EQ(reading.name, L"第3行第7列");
    EXPECT_EQ(reading.description, L"空格");
}

// The typed import text in the thread's ANSI code page: the tests run with a Chinese (PRC)
// locale, code page 936 (GBK). What GBK lacks becomes its default character, '?': a look-alike of
// a digit never becomes that digit.
TEST(ThreadAnsi, ConvertsWhatTheCodePageHoldsAndNoLookAlikeIntoADigit) {
    ASSERT_EQ(GetACP(), 936u) << "the tests expect Wine's Chinese (PRC) locale";
    struct Case {
        const char* name;
        std::wstring text;
        std::string bytes;
    };
    for (const Case& c : {Case{"in GBK", L"数独 0\uFF119\r\n",
                               "\xCA\xFD\xB6\xC0 0\xA3\xB1"
                               "9\r\n"},
                          Case{"empty", L"", ""}, Case{"Korean letter", L"1\uD55C2", "1?2"},
                          Case{"superscript two, Arabic-Indic three", L"\u00B2\u0663", "??"},
                          Case{"lone surrogate", L"1\xD800", "1?"}}) {
        std::string bytes = "x";
        EXPECT_TRUE(ToThreadAnsi(c.text, bytes)) << c.name;
        EXPECT_EQ(bytes, c.bytes) << c.name;
    }
    // A character beyond the basic plane: its two halves become one or two '?'.
    std::string bytes;
    EXPECT_TRUE(ToThreadAnsi(L"1\U0001F6002", bytes));
    EXPECT_TRUE(bytes == "1?2" || bytes == "1??2") << bytes;
}
