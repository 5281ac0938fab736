// Identifiers of the program's resources, controls and commands.
#pragma once

// Dialog templates.
#define IDD_ABOUTBOX 100
#define IDD_MAIN_DIALOG 102
#define IDD_CONTACT 131
#define IDD_IMPORT 158

// Menu, icon, bitmaps, strings.
#define IDR_MAIN_MENU 130
#define IDR_MAINFRAME 138
#define IDB_ABOUT_LOGO 152
#define IDB_CONTACT_BANNER 154
#define IDB_BACKGROUND 163
#define IDS_ABOUTBOX 101
#define IDR_MAIN_ACCEL 140 // the main dialog's keyboard shortcuts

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

// Menu commands of play: undo and redo, notes, the hint, the rating, the saved game, export.
#define ID_MENU_UNDO 32776
#define ID_MENU_REDO 32777
#define ID_MENU_NOTE_MODE 32778
#define ID_MENU_FILL_NOTES 32779
#define ID_MENU_HINT 32780
#define ID_MENU_RATE 32781
#define ID_MENU_RESUME 32782
#define ID_MENU_EXPORT 32783
// Keyboard commands without a menu item: toggle note d (1..9) of the focused cell is
// ID_NOTE_FIRST + d - 1.
#define ID_NOTE_FIRST 32791 // up to 32799

// Texts of the play commands (string table).
#define IDS_CELL_GIVEN 203
#define IDS_CELL_EMPTY 204
#define IDS_CELL_NOTES 205
#define IDS_HINT_WRONG_ENTRY 206
#define IDS_HINT_NOT_UNIQUE 207
#define IDS_HINT_ALL_FILLED 208
#define IDS_HINT_NO_STEP 209
#define IDS_RATING 210
#define IDS_RATING_NOT_UNIQUE 211
#define IDS_SAVE_DAMAGED 212
#define IDS_SAVE_UNWRITABLE 213
#define IDS_EXPORT_FAILED 214
#define IDS_SAVE_DAMAGED_KEPT 216
#define IDS_RATING_STUCK 217

// Texts for screen readers: the cells, the arrow keys, the reading keys (string table).
#define IDS_CELL_ENTERED 230
#define IDS_CELL_PASSED_GIVENS 231
#define IDS_ONLY_GIVENS_AHEAD 232
#define IDS_READ_ROW 233
#define IDS_READ_COLUMN 234
#define IDS_READ_BOX 235
#define IDS_READ_EMPTY_CELL 236
#define IDS_LIST_SEPARATOR 237
#define IDS_READ_READOUTS 238
#define IDS_MILLISECONDS 239
#define IDS_NO_VALUE 240
#define IDS_NO_CELL_TO_FILL 241
#define IDS_ENTER_GRID_FIRST 242
