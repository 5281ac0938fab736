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
#include <string_view>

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
    const wchar_t* name; // the resource's symbol ("IDD_MAIN_DIALOG"): its texts' catalog context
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
    const wchar_t* name; // the resource's symbol: its texts' catalog context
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

// Language of every resource: Chinese (PRC). The texts of other languages come from the message
// catalogs (platform/Language.h), their geometry from the layouts below.
inline constexpr WORD kLanguage = 2052;

// The catalog context of the string table's texts.
inline constexpr const wchar_t* kStringTableName = L"STRINGTABLE";

// Whether a text of the resources is one to translate: a text in ASCII alone (a number, "ms",
// an address, the product's name) reads the same in every language and stays out of the
// catalogs.
constexpr bool IsTranslatable(std::wstring_view text) {
    for (wchar_t c : text) {
        if (static_cast<std::uint32_t>(c) > 0x7F) {
            return true;
        }
    }
    return false;
}

// Where a control stands in one language when its text needs other room than the template's.
// The control is named by its place in the template's order (from 0), and its identifier and
// its own text must match the template's there: res/ checks that as it compiles, so a template
// that changes cannot leave a layout pointing at another control.
struct ControlPlacement {
    int index;
    int id;
    const wchar_t* text; // the template's text of the control, or nullptr for none
    int x, y, cx, cy;
};

// The geometry of one dialog in one language: its size and the controls that move. Controls not
// listed keep the template's place and size.
struct DialogLayout {
    const char* language; // the catalog's code: "en", "zh_TW" ...
    int dialogId;
    int cx, cy;
    std::span<const ControlPlacement> controls;
};

// Look-ups; nullptr when the program has no such resource.
const DialogTemplate* FindDialog(int id);
const MenuTemplate* FindMenu(int id);
const wchar_t* FindString(UINT id);
const ImageEntry* FindImage(int id);
const AcceleratorTemplate* FindAccelerators(int id);
// The layout of dialog `dialogId` in `language`; nullptr where the template's geometry serves.
const DialogLayout* FindLayout(std::string_view language, int dialogId);

// Everything, for backends that build all resources at once.
std::span<const DialogTemplate> AllDialogs();
std::span<const MenuTemplate> AllMenus();
std::span<const StringEntry> AllStrings();
std::span<const ImageEntry> AllImages();
std::span<const DialogLayout> AllLayouts();

} // namespace res
