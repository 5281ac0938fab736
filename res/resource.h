// Identifiers of the program's resources, controls and commands.
#pragma once

// Dialog templates.
#define IDD_ABOUTBOX 100
#define IDD_MAIN_DIALOG 102
#define IDD_CONTACT 131
#define IDD_IMPORT 158

// Menu, icon, bitmaps, strings.
#define IDR_MAIN_MENU 130
#define IDR_MAIN_ACCELERATORS 170
#define IDR_MAINFRAME 138
#define IDB_ABOUT_LOGO 152
#define IDB_CONTACT_BANNER 154
#define IDB_BACKGROUND 163
#define IDS_ABOUTBOX 101

// System-menu command of the About item.
#define IDM_ABOUTBOX 0x0010

// Main dialog.
#define IDC_BTN_CREATE 1000
#define IDC_BTN_CLEAR 1001
#define IDC_BTN_ANSWER 1003
#define IDC_BTN_SUBMIT 1004
#define IDC_CELL_FIRST 1005 // cell k = row * 9 + column is IDC_CELL_FIRST + k, up to 1085
#define IDC_RADIO_EASY 1086
#define IDC_RADIO_MEDIUM 1087
#define IDC_RADIO_HARD 1088
#define IDC_BTN_ABOUT 1089
#define IDC_BTN_CONTACT 1090
#define IDC_EDIT_ENTROPY 1091
#define IDC_EDIT_KNOWN 1092
#define IDC_BTN_IMPORT 1093
#define IDC_EDIT_GEN_MS 1102
#define IDC_EDIT_SOLVE_MS 1103

// About dialog.
#define IDC_ABOUT_PICTURE 130

// Import dialog.
#define IDC_BTN_FROM_FILE 1000
#define IDC_EDIT_IMPORT_TEXT 1094

// Commands for playing by keyboard and screen reader: F6 into the grid and out (also in the
// "Sudoku" menu), the reading keys.
#define ID_GRID_ENTER 32800
#define ID_READ_ROW 32801
#define ID_READ_COLUMN 32802
#define ID_READ_BOX 32803
#define ID_READ_READOUTS 32804

// Menu commands.
#define ID_MENU_GENERATE 32771
#define ID_MENU_ANSWER 32772
#define ID_MENU_ABOUT 32773
#define ID_MENU_CONTACT 32774
#define ID_MENU_HELP 32775
