// Internals of the Qt backend of the window layer: what a window handle stands for, and the few
// hooks through which the test driver answers modal windows. Nothing outside platform/qt/
// includes this header.
#pragma once

#include "platform/Afx.h"
#include "platform/ResourceFormat.h"

#include <QFont>
#include <QIcon>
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

struct HMENU__ {
    QPointer<QMenu> menu;
    HWND owner = nullptr;
    CMenu wrapper;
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

// The property of a menu action that holds its command identifier: the WM_COMMAND identifier of a
// menu-bar item, the WM_SYSCOMMAND one of a system-menu item.
inline constexpr char kCommandProperty[] = "karveloCommand";

QString ToQt(const wchar_t* text);
QString ToQt(const std::wstring& text);
std::wstring FromQt(const QString& text);

// Set-up shared by the program's and the tests' main(), once the application object exists:
// numbers in the C locale's form, the style, font substitutes.
void Initialize();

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

// The window of an open dialog of the program, one of its controls, its system menu.
QDialog* DialogWidget(const CDialog& dialog);
QWidget* ControlWidget(const CDialog& dialog, int id);
QMenu* SystemMenu(const CDialog& dialog);

// Hooks for tests. Each runs inside the modal loop of the window it is given, once that window
// shows; with no hook set, the window waits for the user. (The dialog hook is the shared one of
// platform/common/Backend.h.)
void SetMessageBoxHook(std::function<void(QMessageBox&)> hook);
void SetFileDialogHook(std::function<void(QFileDialog&)> hook);

// Runs the file dialog's modal loop, with the file-dialog hook armed.
int RunFileDialog(QFileDialog& dialog);

} // namespace qtbackend
