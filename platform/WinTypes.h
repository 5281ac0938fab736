// Basic types and numeric constants of the window layer.
//
// The program is written against the vocabulary of the Win32 API: messages, notification codes,
// style bits and the like carry the values Win32 documents for them, so that a native backend can
// pass them straight through and a template written here means the same thing everywhere.
//
// On Windows this header brings in the SDK's <windows.h> and <commctrl.h> (Unicode, without the
// min/max macros) for every part of the program alike, and the definitions below step aside for
// the SDK's own, which carry the same values. The program and a Win32 backend then share one set
// of types, so every signature means the same on both sides.
#pragma once

#include <cstdint>

#if defined(_WIN32)
#ifndef UNICODE
#define UNICODE
#endif
#ifndef _UNICODE
#define _UNICODE
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <commctrl.h>
#endif

#if !defined(_WINDEF_)
using BOOL = int;
using BYTE = std::uint8_t;
using WORD = std::uint16_t;
using DWORD = std::uint32_t;
using UINT = unsigned int;
using LONG = std::int32_t;
using INT_PTR = std::intptr_t;
using UINT_PTR = std::uintptr_t;
using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;
using COLORREF = std::uint32_t;

// Handles are pointers to types that only a backend defines.
struct HWND__;
struct HICON__;
struct HMENU__;
struct HDC__;
struct HGDIOBJ__;
struct HACCEL__;
using HWND = HWND__*;
using HICON = HICON__*;
using HCURSOR = HICON__*;
using HMENU = HMENU__*;
using HDC = HDC__*;
using HGDIOBJ = HGDIOBJ__*;
using HACCEL = HACCEL__*;

struct RECT {
    LONG left;
    LONG top;
    LONG right;
    LONG bottom;
};

struct POINT {
    LONG x;
    LONG y;
};

// A message as a dialog's loop takes it from the queue.
struct MSG {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    DWORD time;
    POINT pt;
};

struct BITMAP {
    LONG bmType;
    LONG bmWidth;
    LONG bmHeight;
    LONG bmWidthBytes;
    WORD bmPlanes;
    WORD bmBitsPixel;
    void* bmBits;
};

struct INITCOMMONCONTROLSEX {
    DWORD dwSize;
    DWORD dwICC;
};
#endif

#ifndef TRUE
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif

// Window messages.
#ifndef WM_PAINT
#define WM_PAINT 0x000F
#define WM_CLOSE 0x0010
#define WM_ICONERASEBKGND 0x0027
#define WM_SETFONT 0x0030
#define WM_QUERYDRAGICON 0x0037
#define WM_SETICON 0x0080
#define WM_KEYDOWN 0x0100
#define WM_CHAR 0x0102
#define WM_INITDIALOG 0x0110
#define WM_COMMAND 0x0111
#define WM_SYSCOMMAND 0x0112
#define EM_LIMITTEXT 0x00C5
#define BM_GETCHECK 0x00F0
#define BM_SETCHECK 0x00F1
#define BM_CLICK 0x00F5
#endif

// Notification codes carried in the high word of WM_COMMAND's wParam.
#ifndef BN_CLICKED
#define BN_CLICKED 0
#endif
#ifndef EN_CHANGE
#define EN_SETFOCUS 0x0100 // the edit has taken the keyboard focus
#define EN_CHANGE 0x0300
#endif

#ifndef BST_CHECKED
#define BST_UNCHECKED 0x0000
#define BST_CHECKED 0x0001
#endif
#ifndef ICON_BIG
#define ICON_SMALL 0
#define ICON_BIG 1
#endif

// Window styles.
#ifndef WS_POPUP
#define WS_POPUP 0x80000000L
#define WS_CHILD 0x40000000L
#define WS_MINIMIZE 0x20000000L
#define WS_VISIBLE 0x10000000L
#define WS_DISABLED 0x08000000L
#define WS_CAPTION 0x00C00000L
#define WS_BORDER 0x00800000L
#define WS_VSCROLL 0x00200000L
#define WS_HSCROLL 0x00100000L
#define WS_SYSMENU 0x00080000L
#define WS_GROUP 0x00020000L
#define WS_TABSTOP 0x00010000L
#define WS_MINIMIZEBOX 0x00020000L
#endif
#ifndef WS_EX_DLGMODALFRAME
#define WS_EX_DLGMODALFRAME 0x00000001L
#define WS_EX_TRANSPARENT 0x00000020L
#define WS_EX_WINDOWEDGE 0x00000100L
#define WS_EX_CLIENTEDGE 0x00000200L
#define WS_EX_APPWINDOW 0x00040000L
#endif

// Dialog template styles.
#ifndef DS_SETFONT
#define DS_FIXEDSYS 0x0008L
#define DS_SETFONT 0x40L
#define DS_MODALFRAME 0x80L
#endif

// Edit control styles.
#ifndef ES_CENTER
#define ES_LEFT 0x0000L
#define ES_CENTER 0x0001L
#define ES_MULTILINE 0x0004L
#define ES_AUTOVSCROLL 0x0040L
#define ES_AUTOHSCROLL 0x0080L
#define ES_WANTRETURN 0x1000L
#define ES_NUMBER 0x2000L
#endif

// Static control styles.
#ifndef SS_LEFT
#define SS_LEFT 0x00000000L
#define SS_CENTER 0x00000001L
#define SS_WHITERECT 0x00000006L
#define SS_BITMAP 0x0000000EL
#define SS_TYPEMASK 0x0000001FL
#define SS_NOPREFIX 0x00000080L
#endif

// Button styles.
#ifndef BS_PUSHBUTTON
#define BS_PUSHBUTTON 0x00000000L
#define BS_DEFPUSHBUTTON 0x00000001L
#define BS_AUTORADIOBUTTON 0x00000009L
#define BS_TYPEMASK 0x0000000FL
#endif

// Message boxes and dialog results.
#ifndef MB_OK
#define MB_OK 0x00000000L
#endif
#ifndef IDOK
#define IDOK 1
#define IDCANCEL 2
#endif

// Menus.
#ifndef MF_STRING
#define MF_STRING 0x00000000L
#define MF_POPUP 0x00000010L
#define MF_MENUBARBREAK 0x00000020L
#define MF_SEPARATOR 0x00000800L
#define MF_HELP 0x00004000L
#endif
#ifndef MF_CHECKED
#define MF_ENABLED 0x00000000L
#define MF_UNCHECKED 0x00000000L
#define MF_BYCOMMAND 0x00000000L
#define MF_GRAYED 0x00000001L
#define MF_DISABLED 0x00000002L
#define MF_CHECKED 0x00000008L
#define MF_BYPOSITION 0x00000400L
#endif

// Accelerator table entries: the key is a virtual-key code (FVIRTKEY) held with these modifiers.
#ifndef FVIRTKEY
#define FVIRTKEY 0x01
#define FSHIFT 0x04
#define FCONTROL 0x08
#define FALT 0x10
#endif

// Virtual-key codes (the digits and letters are their ASCII capitals).
#ifndef VK_LEFT
#define VK_BACK 0x08
#define VK_TAB 0x09
#define VK_RETURN 0x0D
#define VK_SHIFT 0x10
#define VK_CONTROL 0x11
#define VK_MENU 0x12
#define VK_ESCAPE 0x1B
#define VK_SPACE 0x20
#define VK_PRIOR 0x21
#define VK_NEXT 0x22
#define VK_END 0x23
#define VK_HOME 0x24
#define VK_LEFT 0x25
#define VK_UP 0x26
#define VK_RIGHT 0x27
#define VK_DOWN 0x28
#define VK_INSERT 0x2D
#define VK_DELETE 0x2E
#define VK_F1 0x70 // VK_F1 + n - 1 for Fn, up to F12
#endif
#ifndef VK_NUMPAD0
#define VK_NUMPAD0 0x60
#endif

// System commands.
#ifndef SC_CLOSE
#define SC_SIZE 0xF000
#define SC_MOVE 0xF010
#define SC_MINIMIZE 0xF020
#define SC_CLOSE 0xF060
#define SC_RESTORE 0xF120
#endif

// System metrics.
#ifndef SM_CXICON
#define SM_CXICON 11
#define SM_CYICON 12
#endif

// Drawing and fonts.
#ifndef SRCCOPY
#define SRCCOPY 0x00CC0020
#endif
#ifndef FW_NORMAL
#define FW_NORMAL 400
#endif
#ifndef DEFAULT_CHARSET
#define DEFAULT_CHARSET 1
#endif
#ifndef OUT_DEFAULT_PRECIS
#define OUT_DEFAULT_PRECIS 0
#endif
#ifndef CLIP_DEFAULT_PRECIS
#define CLIP_DEFAULT_PRECIS 0
#endif
#ifndef CLEARTYPE_QUALITY
#define CLEARTYPE_QUALITY 5
#endif
#ifndef FF_SWISS
#define DEFAULT_PITCH 0
#define FF_SWISS (2 << 4)
#endif

// File dialog flags.
#ifndef OFN_HIDEREADONLY
#define OFN_OVERWRITEPROMPT 0x00000002
#define OFN_HIDEREADONLY 0x00000004
#endif

// Common controls and shell.
#ifndef ICC_WIN95_CLASSES
#define ICC_WIN95_CLASSES 0x000000FF
#endif
#ifndef SW_SHOW
#define SW_SHOW 5
#endif

namespace afx {

constexpr WORD LoWord(WPARAM value) { return static_cast<WORD>(value & 0xFFFF); }
constexpr WORD HiWord(WPARAM value) { return static_cast<WORD>((value >> 16) & 0xFFFF); }
constexpr WPARAM MakeWParam(UINT low, UINT high) {
    return static_cast<WPARAM>((low & 0xFFFF) | ((high & 0xFFFF) << 16));
}

} // namespace afx
