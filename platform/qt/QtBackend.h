// Internals of the Qt backend of the window layer. Nothing outside platform/qt/ includes this
// header. Its sections follow the backend's files, each of which uses only those of the sections
// before its own (and the public classes of platform/, through which a dialog's window drives the
// program's objects):
//
//   Handles            this header: what HWND, HMENU, HICON, HGDIOBJ and HDC stand for
//   Text               QtText.cpp: wide strings to Qt's and back
//   Resources          QtResources.cpp: the dialogs' fonts and base units, the pictures, the
//                      message catalogs
//   Dialog window      QtDialog.h, QtDialog.cpp: a dialog's window, built from its template
//   Windows and menus  QtWnd.cpp, QtGdi.cpp, QtAccessibility.cpp: CWnd, CMenu, CDialog but its
//                      modal loop; CDC, CBitmap, CFont; what screen readers read and hear
//   Keyboard           QtKeyboard.cpp: key presses offered to the program's PreTranslateMessage;
//                      the accelerator tables
//   Modal windows      QtModal.cpp, QtFileDialog.cpp: the modal loops, the tests' hooks into them
//   Start-up           QtApp.cpp: the application object, AfxWinMain
//
// What both backends keep alike (the open dialogs, the owner of a modal window, the tests' dialog
// and browser hooks) is in platform/common/ (Backend.h).
#pragma once

#include "platform/Afx.h"
#include "platform/ResourceFormat.h"

#include <QFont>
#include <QIcon>
#include <QMenuBar>
#include <QPixmap>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <variant>
#include <vector>

class QDialog;
class QFileDialog;
class QMenu;
class QMessageBox;
class QPainter;

namespace qtbackend {
class DialogWindow;
}

// --- Handles -------------------------------------------------------------------------------------

// One window: a dialog or one of its controls.
struct HWND__ {
    QPointer<QWidget> widget; // the control, or the dialog's client area
    CWnd* wnd = nullptr;      // the program's object, or `wrapper` for a control
    std::unique_ptr<CWnd> wrapper;
    int id = res::kNoId;
    res::ControlClass kind = res::ControlClass::Static;
    DWORD style = 0;
    int group = 0;                             // radio-button group (WS_GROUP, cyclic)
    qtbackend::DialogWindow* dialog = nullptr; // the dialog this window is or belongs to
    bool isDialog = false;
};

// A pop-up menu (`menu`), or a dialog's menu bar: the bars its items stand in (`bars`).
struct HMENU__ {
    QPointer<QMenu> menu;
    std::vector<QPointer<QMenuBar>> bars;
    HWND owner = nullptr;
    CMenu wrapper;
};

struct HACCEL__ {
    const res::AcceleratorTemplate* table = nullptr;
};

struct HICON__ {
    QIcon icon;
    QPixmap pixmap;
};

struct HGDIOBJ__ {
    std::variant<QFont, QPixmap> object;
};

struct HDC__ {
    QPainter* painter = nullptr; // a window's painter, or none for a memory DC
    CBitmap* selected = nullptr; // memory DC: the bitmap selected into it
};

namespace qtbackend {

// --- Text (QtText.cpp) ---------------------------------------------------------------------------

QString ToQt(const wchar_t* text);
QString ToQt(const std::wstring& text);
std::wstring FromQt(const QString& text);

// --- Resources (QtResources.cpp) -----------------------------------------------------------------

// Free faces in place of the templates' and the cells' fonts where these are missing.
void SubstituteMissingFaces();

// Dialog-unit base units fixed per template font (x: average character width, y: height).
struct BaseUnits {
    int x;
    int y;
};
BaseUnits BaseUnitsFor(const res::FontSpec& font);
QFont DialogFont(const res::FontSpec& font);

// Loads a picture of res/pictures by its resource number.
QPixmap LoadPicture(int id);

// --- Dialog window (QtDialog.h, QtDialog.cpp) ----------------------------------------------------

// The property of a menu action that holds its command identifier: the WM_COMMAND identifier of a
// menu-bar item, the WM_SYSCOMMAND one of a system-menu item.
inline constexpr char kCommandProperty[] = "karveloCommand";

// The action of command `id` in the menu: its pop-up or its bars and their pop-ups; nullptr for
// none.
QAction* FindMenuAction(HMENU menu, UINT id);

// --- Windows and menus (QtWnd.cpp, QtGdi.cpp, QtAccessibility.cpp) -------------------------------

// The public classes only: the files of later sections use them as the program does, and:

// Has screen readers read the program's radio buttons as radio buttons and its dialogs'
// announcements as notifications. Once, at start-up.
void InstallAccessibility();

// --- Keyboard (QtKeyboard.cpp) -------------------------------------------------------------------

// Offers the key presses of the dialog's controls to the program's PreTranslateMessage before the
// controls take them.
void OfferKeysToProgram(DialogWindow& dialog);

// --- Modal windows (QtModal.cpp, QtFileDialog.cpp) -----------------------------------------------

// The window of an open dialog of the program, one of its controls, its system menu.
QDialog* DialogWidget(const CDialog& dialog);
QWidget* ControlWidget(const CDialog& dialog, int id);
QMenu* SystemMenu(const CDialog& dialog);
// Every control of an open dialog, in template order; empty for a dialog that is not open.
std::vector<HWND> Controls(const CDialog& dialog);

// Hooks for tests. Each runs inside the modal loop of the window it is given, once that window
// shows; with no hook set, the window waits for the user. (The dialog hook is the shared one of
// platform/common/Backend.h.)
void SetMessageBoxHook(std::function<void(QMessageBox&)> hook);
void SetFileDialogHook(std::function<void(QFileDialog&)> hook);

// Runs the file dialog's modal loop, with the file-dialog hook armed.
int RunFileDialog(QFileDialog& dialog);

// --- Start-up (QtApp.cpp) ------------------------------------------------------------------------

// Set-up shared by the program's and the tests' main(), once the application object exists:
// numbers in the C locale's form, the style, font substitutes, what screen readers are told.
void Initialize();
// Shows Qt's own texts (the file dialog's) in the language of the window's catalog `code`, where
// the system has Qt's translations for it (Debian's qt6-translations-l10n); else they stay
// Qt's English.
void UseLanguageForToolkitTexts(const std::string& code);

} // namespace qtbackend
