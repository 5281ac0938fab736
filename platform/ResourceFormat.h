// The program's resources as plain data: dialog templates, menus, the string table and the list
// of pictures. The data itself lives in res/; every backend turns it into real windows.
//
// Positions and sizes of dialogs and controls are in dialog units. Styles are Win32 style bits
// (WinTypes.h). Controls stand in template order, which is also the tab order. Window classes are
// the predefined Win32 class atoms, so a backend on the Windows SDK can put the data into an
// in-memory DLGTEMPLATEEX unchanged.
#pragma once

#include "platform/WinTypes.h"

#include <cstdint>
#include <span>

namespace res {

// Predefined window classes, by their Win32 atoms.
enum class ControlClass : std::uint16_t {
    Button = 0x0080,
    Edit = 0x0081,
    Static = 0x0082,
};

// The identifier of a static control that has none of its own.
inline constexpr int kNoId = -1;

struct FontSpec {
    const wchar_t* face;
    int pointSize;
    int weight; // 0: the platform's default
    bool italic;
    int charset;
};

struct ControlTemplate {
    int id; // kNoId for a static without an identifier
    ControlClass kind;
    const wchar_t* text; // nullptr: no text
    int x, y, cx, cy;
    DWORD style; // WS_CHILD | WS_VISIBLE and the further styles
    DWORD exStyle;
    int imageId; // SS_BITMAP statics: the bitmap resource shown; 0 otherwise
};

struct DialogTemplate {
    int id;
    int x, y, cx, cy; // cx, cy: the client area
    DWORD style;
    DWORD exStyle;
    int menuId; // 0: none
    const wchar_t* caption;
    FontSpec font;
    std::span<const ControlTemplate> controls;
};

struct MenuItem {
    UINT flags; // MF_POPUP, MF_MENUBARBREAK, MF_HELP, MF_SEPARATOR ...
    UINT id;    // command; 0 for a pop-up
    const wchar_t* text;
    std::span<const MenuItem> popup; // the items of a pop-up
};

struct MenuTemplate {
    int id;
    std::span<const MenuItem> items; // the bar, left to right
};

// One key of an accelerator table: FVIRTKEY with FCONTROL, FSHIFT, FALT as the modifiers held,
// the virtual-key code, and the command sent as WM_COMMAND (notification code 1).
struct AcceleratorEntry {
    BYTE flags;
    WORD key;
    WORD command;
};

struct AcceleratorTemplate {
    int id;
    std::span<const AcceleratorEntry> entries; // searched in order: the first match wins
};

struct StringEntry {
    UINT id;
    const wchar_t* text;
};

enum class ImageKind { Bitmap, Icon };

// A picture: its resource number and the file under res/pictures that holds it.
struct ImageEntry {
    int id;
    ImageKind kind;
    const char* file;
    int width, height, bitsPerPixel;
};

// Language of every resource: Chinese (PRC).
inline constexpr WORD kLanguage = 2052;

// Look-ups; nullptr when the program has no such resource.
const DialogTemplate* FindDialog(int id);
const MenuTemplate* FindMenu(int id);
const wchar_t* FindString(UINT id);
const ImageEntry* FindImage(int id);
const AcceleratorTemplate* FindAccelerators(int id);

// Everything, for backends that build all resources at once.
std::span<const DialogTemplate> AllDialogs();
std::span<const MenuTemplate> AllMenus();
std::span<const StringEntry> AllStrings();
std::span<const ImageEntry> AllImages();

} // namespace res
