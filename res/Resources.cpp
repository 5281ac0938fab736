// The program's resources as data: dialog templates 100, 102, 131 and 158, menu 130, the string
// table and the pictures. Positions and sizes are dialog units; controls stand in template order.
#include "res/resource.h"

#include "platform/ResourceFormat.h"

#include <array>
#include <iterator>

namespace res {
namespace {

constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
constexpr DWORD kFrameEx = WS_EX_CLIENTEDGE | WS_EX_DLGMODALFRAME;
constexpr DWORD kCommandButton = kChild | BS_PUSHBUTTON | WS_TABSTOP;
constexpr DWORD kReadout = kChild | ES_CENTER | ES_NUMBER | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP;
constexpr DWORD kLabel = kChild | SS_CENTER | WS_GROUP;
constexpr DWORD kText = kChild | SS_LEFT | WS_GROUP;
constexpr DWORD kWhiteRect = kChild | SS_WHITERECT | WS_BORDER;

constexpr ControlTemplate Button(int id, const wchar_t* text, int x, int y, int cx, int cy,
                                 DWORD style, DWORD exStyle = 0) {
    return {id, ControlClass::Button, text, x, y, cx, cy, style, exStyle, 0};
}
constexpr ControlTemplate Edit(int id, int x, int y, int cx, int cy, DWORD style) {
    return {id, ControlClass::Edit, L"", x, y, cx, cy, style, 0, 0};
}
constexpr ControlTemplate Static(int id, const wchar_t* text, int x, int y, int cx, int cy,
                                 DWORD style, DWORD exStyle = 0, int imageId = 0) {
    return {id, ControlClass::Static, text, x, y, cx, cy, style, exStyle, imageId};
}

// --- IDD_MAIN_DIALOG (102) -----------------------------------------------------------------

constexpr int CellX(int column) {
    return 51 + 18 * column + 6 * (column / 3);
}
constexpr int CellY(int row) {
    return 24 + 18 * row + 6 * (row / 3);
}

constexpr ControlTemplate Cell(int k) {
    return Edit(IDC_CELL_FIRST + k, CellX(k % 9), CellY(k / 9), 18, 18,
                kChild | ES_CENTER | ES_NUMBER | ES_AUTOHSCROLL | WS_BORDER);
}

// The main dialog holds 111 controls. Filling the array past its end does not compile; the check
// after it catches one left empty.
constexpr std::size_t kMainControlCount = 111;

constexpr auto MakeMainControls() {
    std::array<ControlTemplate, kMainControlCount> c{};
    std::size_t n = 0;
    c[n++] =
        Button(IDC_RADIO_MEDIUM, L"中等", 306, 44, 24, 9, kChild | BS_AUTORADIOBUTTON | WS_TABSTOP);
    c[n++] =
        Button(IDC_RADIO_HARD, L"困难", 336, 44, 24, 9, kChild | BS_AUTORADIOBUTTON | WS_TABSTOP);
    c[n++] =
        Button(IDC_BTN_CREATE, L"创建题目", 288, 60, 60, 18, kCommandButton, WS_EX_DLGMODALFRAME);
    c[n++] =
        Button(IDC_BTN_CLEAR, L"清空填入", 288, 82, 60, 18, kCommandButton, WS_EX_DLGMODALFRAME);
    c[n++] =
        Button(IDC_BTN_ANSWER, L"提示答案", 288, 104, 60, 18, kCommandButton, WS_EX_DLGMODALFRAME);
    c[n++] =
        Button(IDC_BTN_SUBMIT, L"提交答案", 288, 126, 60, 18, kCommandButton, WS_EX_DLGMODALFRAME);
    c[n++] = Button(IDC_BTN_CONTACT, L"联系我们", 48, 222, 50, 13, kCommandButton);
    c[n++] = Button(IDC_BTN_ABOUT, L"关于我们", 180, 222, 50, 13, kCommandButton);
    c[n++] = Static(kNoId, L"", 39, 12, 198, 198, kWhiteRect, kFrameEx);
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            c[n++] = Static(kNoId, L"", 47 + 60 * j, 20 + 60 * i, 62, 62, kWhiteRect, kFrameEx);
        }
    }
    c[n++] = Edit(IDC_EDIT_KNOWN, 283, 27, 17, 12, kReadout);
    // The cells in template order: 1005, 1014, 1006 to 1013, 1015 to 1085.
    c[n++] = Cell(0);
    c[n++] = Cell(9);
    for (int k = 1; k <= 8; ++k) {
        c[n++] = Cell(k);
    }
    for (int k = 10; k <= 80; ++k) {
        c[n++] = Cell(k);
    }
    c[n++] = Edit(IDC_EDIT_ENTROPY, 331, 27, 41, 12, kReadout);
    c[n++] = Static(kNoId, L"信息熵", 307, 29, 23, 8, kLabel);
    c[n++] = Static(kNoId, L"已知", 264, 28, 18, 8, kLabel);
    c[n++] = Edit(IDC_EDIT_GEN_MS, 283, 12, 21, 12, kReadout);
    c[n++] = Edit(IDC_EDIT_SOLVE_MS, 342, 12, 18, 12, kReadout);
    c[n++] = Static(kNoId, L"出题", 264, 14, 18, 8, kLabel);
    c[n++] = Static(kNoId, L"解题", 325, 14, 16, 8, kLabel);
    c[n++] = Static(kNoId, L"ms", 304, 14, 14, 8, kLabel);
    c[n++] = Static(kNoId, L"ms", 360, 14, 14, 8, kLabel);
    c[n++] = Button(IDC_RADIO_EASY, L"简单", 276, 44, 23, 9,
                    kChild | BS_AUTORADIOBUTTON | WS_TABSTOP | WS_GROUP);
    c[n++] =
        Button(IDC_BTN_IMPORT, L"导入数独", 288, 148, 60, 18, kCommandButton, WS_EX_DLGMODALFRAME);
    return c;
}

constexpr auto kMainControls = MakeMainControls();

// Every entry is a real control: a visible child window of a known class.
constexpr bool AllFilledIn(std::span<const ControlTemplate> controls) {
    for (const ControlTemplate& c : controls) {
        const bool knownClass = c.kind == ControlClass::Button || c.kind == ControlClass::Edit ||
                                c.kind == ControlClass::Static;
        if (!knownClass || (c.style & (WS_CHILD | WS_VISIBLE)) != (WS_CHILD | WS_VISIBLE)) {
            return false;
        }
    }
    return true;
}
static_assert(AllFilledIn(kMainControls), "the main dialog's template leaves a control empty");

// --- IDD_ABOUTBOX (100) ----------------------------------------------------------------------

constexpr ControlTemplate kAboutControls[] = {
    Static(kNoId, nullptr, 24, 16, 84, 84, kWhiteRect, kFrameEx),
    Static(IDC_ABOUT_PICTURE, nullptr, 30, 22, 73, 73, kChild | SS_BITMAP, 0, IDB_ABOUT_LOGO),
    Static(kNoId, L"Karvelo，版本 " KARVELO_VERSION, 120, 11, 114, 8, kText | SS_NOPREFIX),
    Static(kNoId, L"Copyright (C) 2019 Karvelo 开发组", 120, 23, 114, 8, kText),
    Button(IDOK, L"确定", 106, 154, 50, 14, kChild | BS_DEFPUSHBUTTON | WS_GROUP | WS_TABSTOP),
    Static(kNoId, L"开发时间：2019年7月", 120, 41, 114, 8, kText),
    Static(kNoId, L"示例大学 计算机学院", 120, 59, 119, 8, kText),
    Static(kNoId, L"软件一班", 120, 77, 48, 8, kText, WS_EX_TRANSPARENT),
    Static(kNoId, L"开发者甲 001", 174, 77, 60, 8, kText, WS_EX_TRANSPARENT),
    Static(kNoId, L"开发者乙 002", 174, 89, 60, 8, kText),
    Static(kNoId, L"开发者丙 003", 174, 101, 60, 8, kText),
    Static(kNoId, L"致  谢", 116, 114, 60, 8, kChild | SS_CENTER | WS_GROUP, WS_EX_TRANSPARENT),
    Static(kNoId,
           L"感谢指导老师：本程序的生成与求解算法参照\n老师们的论文写成，并得到老师们的悉心指导。",
           32, 126, 198, 18, kText, WS_EX_TRANSPARENT),
};

// --- IDD_CONTACT (131) -----------------------------------------------------------------------

constexpr ControlTemplate kContactControls[] = {
    Static(kNoId, L"示例大学", 18, 56, 54, 9, kText),
    Static(kNoId, L"软件一班", 174, 56, 42, 10, kText),
    Static(kNoId, L"计算机学院", 78, 56, 85, 11, kText),
    Static(kNoId, nullptr, 45, 14, 147, 34, kChild | SS_BITMAP, 0, IDB_CONTACT_BANNER),
    Button(IDOK, L"确定", 92, 120, 50, 14, kChild | BS_DEFPUSHBUTTON | WS_TABSTOP),
    Static(kNoId, L"邮箱：dev-a@example.org", 36, 78, 102, 11, kText),
    Static(kNoId, L"/ karvelo-a@example.org", 138, 78, 91, 11, kText),
    Static(kNoId, L"dev-c@example.org", 60, 102, 78, 11, kText),
    Static(kNoId, L"dev-b@example.org", 60, 90, 78, 11, kText),
};

// --- IDD_IMPORT (158) ------------------------------------------------------------------------

constexpr const wchar_t* kSamplePuzzle = L"0 0 0 0 0 5 0 4 8 \n"
                                         L"5 9 0 0 1 0 0 0 3 \n"
                                         L"8 1 0 7 0 3 0 0 0 \n"
                                         L"6 0 9 0 0 7 0 0 0 \n"
                                         L"0 8 0 9 0 0 0 1 6 \n"
                                         L"0 0 1 0 8 0 3 5 0 \n"
                                         L"0 0 8 0 0 6 2 0 0 \n"
                                         L"4 7 0 5 0 0 8 0 0 \n"
                                         L"0 0 6 0 4 0 5 0 0";

constexpr ControlTemplate kImportControls[] = {
    Button(IDOK, L"确定", 173, 150, 50, 14, kChild | BS_DEFPUSHBUTTON | WS_TABSTOP),
    Button(IDCANCEL, L"取消", 227, 150, 50, 14, kChild | BS_PUSHBUTTON | WS_TABSTOP),
    Button(IDC_BTN_FROM_FILE, L"从文件导入\u2026", 54, 24, 69, 14,
           kChild | BS_PUSHBUTTON | WS_TABSTOP),
    Edit(IDC_EDIT_IMPORT_TEXT, 163, 60, 90, 84,
         kChild | ES_LEFT | ES_MULTILINE | ES_WANTRETURN | WS_BORDER | WS_TABSTOP),
    Static(kNoId, L"1、从编辑好的文本文件中读取数独，请确保文件中包含81个数字字符", 31, 12, 245, 8,
           kText),
    Static(kNoId, L"2、在下面的方框中输入数独，请确保包含81个数字字符", 31, 48, 197, 8, kText),
    Static(kNoId, L"示例：", 55, 66, 25, 8, kText),
    Static(kNoId, kSamplePuzzle, 85, 66, 60, 72, kText),
};

constexpr DWORD kSmallDialog =
    WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT | DS_FIXEDSYS;

const DialogTemplate kDialogs[] = {
    {IDD_ABOUTBOX, 0, 0, 264, 179, kSmallDialog, 0, 0, L"关于 Karvelo",
     FontSpec{L"MS Shell Dlg", 9, 0, false, 1}, kAboutControls},
    {IDD_MAIN_DIALOG, 0, 0, 413, 250,
     WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | DS_MODALFRAME | DS_SETFONT,
     WS_EX_APPWINDOW | WS_EX_CLIENTEDGE | WS_EX_WINDOWEDGE, IDR_MAIN_MENU, L"Karvelo",
     FontSpec{L"Microsoft Sans Serif", 10, 400, false, 0}, kMainControls},
    {IDD_CONTACT, 0, 0, 235, 148, kSmallDialog, 0, 0, L"联系我们",
     FontSpec{L"MS Shell Dlg", 8, 400, false, 1}, kContactControls},
    {IDD_IMPORT, 0, 0, 309, 176, kSmallDialog, 0, 0, L"导入Sudoku",
     FontSpec{L"MS Shell Dlg", 8, 400, false, 1}, kImportControls},
};

// --- IDR_MAIN_MENU (130) ---------------------------------------------------------------------

constexpr MenuItem kSudokuPopup[] = {
    {MF_STRING | MF_MENUBARBREAK, ID_MENU_GENERATE, L"出题", {}},
    {MF_STRING, ID_MENU_ANSWER, L"答案", {}},
    {MF_STRING, ID_GRID_ENTER, L"进入格子\tF6", {}},
};

const MenuItem kMainMenuBar[] = {
    {MF_POPUP, 0, L"  Sudoku  ", kSudokuPopup},
    {MF_STRING, ID_MENU_CONTACT, L"  联系我们  ", {}},
    {MF_STRING, ID_MENU_ABOUT, L"  关于我们  ", {}},
    {MF_STRING | MF_HELP, ID_MENU_HELP, L"  获取帮助  ", {}},
};

const MenuTemplate kMenus[] = {{IDR_MAIN_MENU, kMainMenuBar}};

// --- IDR_MAIN_ACCELERATORS (170) --------------------------------------------------------------

constexpr UINT kCtrlShift = FCONTROL | FSHIFT;

const Accelerator kMainAccelerators[] = {
    {VK_F1 + 5, 0, ID_GRID_ENTER}, // F6
    {'R', kCtrlShift, ID_READ_ROW},
    {'C', kCtrlShift, ID_READ_COLUMN},
    {'B', kCtrlShift, ID_READ_BOX},
    {'I', kCtrlShift, ID_READ_READOUTS},
};

const AcceleratorTable kAccelerators[] = {{IDR_MAIN_ACCELERATORS, kMainAccelerators}};

// --- strings and pictures --------------------------------------------------------------------

const StringEntry kStrings[] = {{IDS_ABOUTBOX, L"关于 Karvelo(&A)..."}};

const ImageEntry kImages[] = {
    {IDR_MAINFRAME, ImageKind::Icon, "icon138.ico", 264, 256, 32},
    {IDB_ABOUT_LOGO, ImageKind::Bitmap, "about_logo152.bmp", 128, 128, 8},
    {IDB_CONTACT_BANNER, ImageKind::Bitmap, "contact_banner154.bmp", 220, 55, 4},
    {IDB_BACKGROUND, ImageKind::Bitmap, "background163.bmp", 857, 545, 24},
};

template <class Table, class Key> auto* FindById(const Table& table, Key id) {
    for (const auto& entry : table) {
        if (entry.id == id) {
            return &entry;
        }
    }
    return static_cast<decltype(&*std::begin(table))>(nullptr);
}

} // namespace

const DialogTemplate* FindDialog(int id) {
    return FindById(kDialogs, id);
}
const MenuTemplate* FindMenu(int id) {
    return FindById(kMenus, id);
}
const AcceleratorTable* FindAccelerators(int id) {
    return FindById(kAccelerators, id);
}
const ImageEntry* FindImage(int id) {
    return FindById(kImages, id);
}
const wchar_t* FindString(UINT id) {
    const StringEntry* entry = FindById(kStrings, id);
    return entry ? entry->text : nullptr;
}

std::span<const DialogTemplate> AllDialogs() {
    return kDialogs;
}
std::span<const MenuTemplate> AllMenus() {
    return kMenus;
}
std::span<const StringEntry> AllStrings() {
    return kStrings;
}
std::span<const ImageEntry> AllImages() {
    return kImages;
}

} // namespace res
