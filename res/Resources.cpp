// The program's resources as data: dialog templates 100, 102, 131 and 158, menu 130, the string
// table, the pictures and the geometry of the dialogs in other languages. Positions and sizes are
// dialog units; controls stand in template order.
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
    {IDD_ABOUTBOX, L"IDD_ABOUTBOX", 0, 0, 264, 179, kSmallDialog, 0, 0, L"关于 Karvelo",
     FontSpec{L"MS Shell Dlg", 9, 0, false, 1}, kAboutControls},
    {IDD_MAIN_DIALOG, L"IDD_MAIN_DIALOG", 0, 0, 413, 250,
     WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | DS_MODALFRAME | DS_SETFONT,
     WS_EX_APPWINDOW | WS_EX_CLIENTEDGE | WS_EX_WINDOWEDGE, IDR_MAIN_MENU, L"Karvelo",
     FontSpec{L"Microsoft Sans Serif", 10, 400, false, 0}, kMainControls},
    {IDD_CONTACT, L"IDD_CONTACT", 0, 0, 235, 148, kSmallDialog, 0, 0, L"联系我们",
     FontSpec{L"MS Shell Dlg", 8, 400, false, 1}, kContactControls},
    {IDD_IMPORT, L"IDD_IMPORT", 0, 0, 309, 176, kSmallDialog, 0, 0, L"导入Sudoku",
     FontSpec{L"MS Shell Dlg", 8, 400, false, 1}, kImportControls},
};

// --- IDR_MAIN_MENU (130) ---------------------------------------------------------------------

// Each item after the separator shows its shortcut after a tab; kMainAccelerators binds it.
constexpr MenuItem kSudokuPopup[] = {
    {MF_STRING | MF_MENUBARBREAK, ID_MENU_GENERATE, L"出题", {}},
    {MF_STRING, ID_MENU_ANSWER, L"答案", {}},
    {MF_STRING, ID_GRID_ENTER, L"进入格子\tF6", {}},
    {MF_SEPARATOR, 0, nullptr, {}},
    {MF_STRING, ID_MENU_UNDO, L"撤销\tCtrl+Z", {}},
    {MF_STRING, ID_MENU_REDO, L"重做\tCtrl+Y", {}},
    {MF_SEPARATOR, 0, nullptr, {}},
    {MF_STRING, ID_MENU_NOTE_MODE, L"笔记模式\tCtrl+N", {}},
    {MF_STRING, ID_MENU_FILL_NOTES, L"填入候选数\tCtrl+Shift+N", {}},
    {MF_SEPARATOR, 0, nullptr, {}},
    {MF_STRING, ID_MENU_HINT, L"提示一步\tCtrl+H", {}},
    {MF_STRING, ID_MENU_RATE, L"难度评估\tCtrl+R", {}},
    {MF_SEPARATOR, 0, nullptr, {}},
    {MF_STRING, ID_MENU_RESUME, L"继续上一局\tCtrl+L", {}},
    {MF_STRING, ID_MENU_EXPORT, L"导出题目\u2026\tCtrl+E", {}},
};

const MenuItem kMainMenuBar[] = {
    {MF_POPUP, 0, L"  Sudoku  ", kSudokuPopup},
    {MF_STRING, ID_MENU_CONTACT, L"  联系我们  ", {}},
    {MF_STRING, ID_MENU_ABOUT, L"  关于我们  ", {}},
    {MF_STRING | MF_HELP, ID_MENU_HELP, L"  获取帮助  ", {}},
};

const MenuTemplate kMenus[] = {{IDR_MAIN_MENU, L"IDR_MAIN_MENU", kMainMenuBar}};

// --- IDR_MAIN_ACCEL (140) --------------------------------------------------------------------

constexpr BYTE kCtrl = FVIRTKEY | FCONTROL;
constexpr BYTE kCtrlShift = FVIRTKEY | FCONTROL | FSHIFT;

// Ctrl+Z undoes, Ctrl+Y and Ctrl+Shift+Z redo, Ctrl+1 to Ctrl+9 (on the main keys or the
// keypad) toggle that note of the focused cell. Note mode is Ctrl+N: an edit reads Ctrl+M as
// Enter, so it would be no shortcut of its own. F6 goes into the grid and back out;
// Ctrl+Shift+R, C, B and I have screen readers read the row, column or box of the cell, or the
// read-outs.
constexpr auto kMainAccelerators = [] {
    std::array<AcceleratorEntry, 9 + 2 * 9 + 5> a{};
    std::size_t n = 0;
    a[n++] = {kCtrl, 'Z', ID_MENU_UNDO};
    a[n++] = {kCtrl, 'Y', ID_MENU_REDO};
    a[n++] = {kCtrlShift, 'Z', ID_MENU_REDO};
    a[n++] = {kCtrl, 'N', ID_MENU_NOTE_MODE};
    a[n++] = {kCtrlShift, 'N', ID_MENU_FILL_NOTES};
    a[n++] = {kCtrl, 'H', ID_MENU_HINT};
    a[n++] = {kCtrl, 'R', ID_MENU_RATE};
    a[n++] = {kCtrl, 'L', ID_MENU_RESUME};
    a[n++] = {kCtrl, 'E', ID_MENU_EXPORT};
    for (int d = 1; d <= 9; ++d) {
        const auto command = static_cast<WORD>(ID_NOTE_FIRST + d - 1);
        a[n++] = {kCtrl, static_cast<WORD>('0' + d), command};
        a[n++] = {kCtrl, static_cast<WORD>(VK_NUMPAD0 + d), command};
    }
    a[n++] = {FVIRTKEY, VK_F1 + 5, ID_GRID_ENTER}; // F6
    a[n++] = {kCtrlShift, 'R', ID_READ_ROW};
    a[n++] = {kCtrlShift, 'C', ID_READ_COLUMN};
    a[n++] = {kCtrlShift, 'B', ID_READ_BOX};
    a[n++] = {kCtrlShift, 'I', ID_READ_READOUTS};
    return a;
}();

const AcceleratorTemplate kAccelerators[] = {{IDR_MAIN_ACCEL, kMainAccelerators}};

// --- strings and pictures --------------------------------------------------------------------

// Texts with %d or %ls are formats: each whole sentence is one entry, its numbers and names
// filled in where it is shown.
const StringEntry kStrings[] = {
    {IDS_ABOUTBOX, L"关于 Karvelo(&A)..."},
    // What screen readers announce for a cell beside its place.
    {IDS_CELL_GIVEN, L"已知数 %ls"}, // the digit
    {IDS_CELL_ENTERED, L"已填 %ls"},  // the player's entry; Orca leaves out a lone digit that
                                      // the name holds, as "5" in "第1行第5列"
    {IDS_CELL_EMPTY, L"空格"},
    {IDS_CELL_NOTES, L"笔记 %ls"}, // the digits noted, ascending, one space apart
    // A cell reached by an arrow key: its description, then the givens passed, in order.
    {IDS_CELL_PASSED_GIVENS, L"%ls，经过 %ls"},
    // An arrow key with only givens before the edge: those givens.
    {IDS_ONLY_GIVENS_AHEAD, L"后面没有空格，已知数 %ls"},
    // The reading keys: a row, column or box (from 1; boxes row by row), its nine cells in order
    // (an empty one as IDS_READ_EMPTY_CELL, IDS_LIST_SEPARATOR between), the empty ones counted.
    {IDS_READ_ROW, L"第%d行：%ls；还有%d个空格"},
    {IDS_READ_COLUMN, L"第%d列：%ls；还有%d个空格"},
    {IDS_READ_BOX, L"第%d宫：%ls；还有%d个空格"},
    {IDS_READ_EMPTY_CELL, L"空"},
    {IDS_LIST_SEPARATOR, L"，"},
    // The read-outs as they show; a time with its unit, an empty read-out as IDS_NO_VALUE.
    {IDS_READ_READOUTS, L"出题 %ls，解题 %ls，已知 %ls，信息熵 %ls"},
    {IDS_MILLISECONDS, L"%ls ms"},
    {IDS_NO_VALUE, L"无"},
    // F6 and the reading keys when there is nothing for them.
    {IDS_NO_CELL_TO_FILL, L"没有可填的格子"},
    {IDS_ENTER_GRID_FIRST, L"请先按 F6 进入格子"},
    // The hint: row, column and digit of the first wrong entry.
    {IDS_HINT_WRONG_ENTRY, L"第%d行第%d列的 %d 与答案不符"},
    {IDS_HINT_NOT_UNIQUE, L"当前题目没有唯一解，无法提示下一步"},
    {IDS_HINT_ALL_FILLED, L"所有空格都已正确填好"},
    {IDS_HINT_NO_STEP, L"找不到能用逻辑推出的下一步"},
    // The rating: whole and tenth of the rating, the hardest technique, the number of steps.
    {IDS_RATING, L"难度 %d.%d（最难一步：%ls），共 %d 步"},
    {IDS_RATING_NOT_UNIQUE, L"当前题目没有唯一解，无法评估难度"},
    // The techniques got stuck: the rating the scale gives then, and the steps they found.
    {IDS_RATING_STUCK, L"难度 %d.%d（现有的技巧只能推出 %d 步，之后无法继续）"},
    // The saved game: the name the damaged save was kept under; the folder that failed.
    {IDS_SAVE_DAMAGED, L"上一局的存档已损坏，无法继续。它已改名为 %ls 保留。"},
    {IDS_SAVE_DAMAGED_KEPT, L"上一局的存档 %ls 已损坏，无法继续。"},
    {IDS_SAVE_UNWRITABLE,
     L"无法在 %ls 保存当前这一局。可以继续游戏，但关闭程序后将无法继续这一局。"},
    {IDS_EXPORT_FAILED, L"无法写入文件！"},
};

const ImageEntry kImages[] = {
    {IDR_MAINFRAME, ImageKind::Icon, "icon138.ico", 264, 256, 32},
    {IDB_ABOUT_LOGO, ImageKind::Bitmap, "about_logo152.bmp", 128, 128, 8},
    {IDB_CONTACT_BANNER, ImageKind::Bitmap, "contact_banner154.bmp", 220, 55, 4},
    {IDB_BACKGROUND, ImageKind::Bitmap, "background163.bmp", 857, 545, 24},
};

// --- geometry of other languages --------------------------------------------------------------
//
// Where the texts of a language need more room than the template gives them, its controls move or
// widen here; everything else keeps the template's place. The fit test of the window's texts
// (tests/gui/TextFitTests.cpp) measures every text of every language in its control.

constexpr ControlPlacement Place(int index, int id, const wchar_t* text, int x, int y, int cx,
                                 int cy) {
    return {index, id, text, x, y, cx, cy};
}

constexpr bool SameText(const wchar_t* a, const wchar_t* b) {
    if (a == nullptr || b == nullptr) {
        return a == b;
    }
    for (; *a != L'\0' && *a == *b; ++a, ++b) {
    }
    return *a == *b;
}

// Every placement names a control of `controls` by its place, identifier and text.
constexpr bool PlacesMatch(std::span<const ControlTemplate> controls,
                           std::span<const ControlPlacement> placements) {
    for (const ControlPlacement& p : placements) {
        if (p.index < 0 || static_cast<std::size_t>(p.index) >= controls.size()) {
            return false;
        }
        const ControlTemplate& c = controls[static_cast<std::size_t>(p.index)];
        if (c.id != p.id || !SameText(c.text, p.text)) {
            return false;
        }
    }
    return true;
}

// English: the read-outs' labels and the radio buttons widen within the panel right of the
// board, and the read-outs beside them move over.
constexpr ControlPlacement kMainEnglish[] = {
    Place(0, IDC_RADIO_MEDIUM, L"中等", 296, 44, 40, 9),
    Place(1, IDC_RADIO_HARD, L"困难", 340, 44, 30, 9),
    Place(18, IDC_EDIT_KNOWN, L"", 285, 27, 17, 12),
    Place(100, IDC_EDIT_ENTROPY, L"", 332, 27, 41, 12),
    Place(101, kNoId, L"信息熵", 304, 29, 28, 8),
    Place(102, kNoId, L"已知", 257, 28, 28, 8),
    Place(103, IDC_EDIT_GEN_MS, L"", 285, 12, 21, 12),
    Place(104, IDC_EDIT_SOLVE_MS, L"", 350, 12, 18, 12),
    Place(105, kNoId, L"出题", 257, 14, 28, 8),
    Place(106, kNoId, L"解题", 320, 14, 30, 8),
    Place(107, kNoId, L"ms", 306, 14, 10, 8),
    Place(108, kNoId, L"ms", 368, 14, 10, 8),
    Place(109, IDC_RADIO_EASY, L"简单", 262, 44, 30, 9),
};
static_assert(PlacesMatch(kMainControls, kMainEnglish));

// English: the longer lines of the About dialog take the room to its right edge, the class and
// the authors' names share their line anew, and the acknowledgement widens.
constexpr ControlPlacement kAboutEnglish[] = {
    Place(3, kNoId, L"Copyright (C) 2019 Karvelo 开发组", 120, 23, 138, 8),
    Place(6, kNoId, L"示例大学 计算机学院", 120, 59, 138, 8),
    Place(7, kNoId, L"软件一班", 120, 77, 58, 8),
    Place(8, kNoId, L"开发者甲 001", 180, 77, 64, 8),
    Place(9, kNoId, L"开发者乙 002", 180, 89, 64, 8),
    Place(10, kNoId, L"开发者丙 003", 180, 101, 64, 8),
    Place(12, kNoId, L"感谢指导老师：本程序的生成与求解算法参照\n老师们的论文写成，并得到老师们的悉心指导。",
          17, 126, 230, 18),
};
static_assert(PlacesMatch(kAboutControls, kAboutEnglish));

// English: university, school and class share their line anew.
constexpr ControlPlacement kContactEnglish[] = {
    Place(0, kNoId, L"示例大学", 10, 56, 72, 9),
    Place(1, kNoId, L"软件一班", 160, 56, 66, 10),
    Place(2, kNoId, L"计算机学院", 86, 56, 70, 11),
};
static_assert(PlacesMatch(kContactControls, kContactEnglish));

// English: the second line as wide as the first, the sample's label wider.
constexpr ControlPlacement kImportEnglish[] = {
    Place(5, kNoId, L"2、在下面的方框中输入数独，请确保包含81个数字字符", 31, 48, 245, 8),
    Place(6, kNoId, L"示例：", 50, 66, 33, 8),
};
static_assert(PlacesMatch(kImportControls, kImportEnglish));

// Traditional Chinese: the texts are as wide as the program's own, but the fonts that show
// Traditional characters (WenQuanYi, or the system's under Wine) draw them wider than the radio
// buttons leave room for: these widen to the next one.
constexpr ControlPlacement kMainTraditional[] = {
    Place(0, IDC_RADIO_MEDIUM, L"中等", 306, 44, 28, 9),
    Place(1, IDC_RADIO_HARD, L"困难", 336, 44, 28, 9),
    Place(109, IDC_RADIO_EASY, L"简单", 276, 44, 28, 9),
};
static_assert(PlacesMatch(kMainControls, kMainTraditional));

const DialogLayout kLayouts[] = {
    {"zh_TW", IDD_MAIN_DIALOG, 413, 250, kMainTraditional},
    {"en", IDD_MAIN_DIALOG, 413, 250, kMainEnglish},
    {"en", IDD_ABOUTBOX, 264, 179, kAboutEnglish},
    {"en", IDD_CONTACT, 235, 148, kContactEnglish},
    {"en", IDD_IMPORT, 309, 176, kImportEnglish},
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
const ImageEntry* FindImage(int id) {
    return FindById(kImages, id);
}
const AcceleratorTemplate* FindAccelerators(int id) {
    return FindById(kAccelerators, id);
}
const wchar_t* FindString(UINT id) {
    const StringEntry* entry = FindById(kStrings, id);
    return entry ? entry->text : nullptr;
}

const DialogLayout* FindLayout(std::string_view language, int dialogId) {
    for (const DialogLayout& layout : kLayouts) {
        if (layout.language == language && layout.dialogId == dialogId) {
            return &layout;
        }
    }
    return nullptr;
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
std::span<const DialogLayout> AllLayouts() {
    return kLayouts;
}

} // namespace res
