// What screen readers read on Qt, through the toolkit's accessibility bridge (AT-SPI on Linux):
// the widgets' own accessible names and descriptions, the radio buttons as radio buttons, the
// announcements of a dialog, and the beep.
#include "QtDialog.h"
#include "platform/common/Backend.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QRadioButton>

namespace qtbackend {
namespace {

// Sets one accessible text of the window's widget: the dialog itself or the control.
BOOL SetAccessibleText(const CWnd& wnd, void (QWidget::*set)(const QString&), const wchar_t* text) {
    if (wnd.m_hWnd == nullptr) {
        return FALSE;
    }
    QWidget* widget = wnd.m_hWnd->isDialog ? static_cast<QWidget*>(wnd.m_hWnd->dialog)
                                           : wnd.m_hWnd->widget.data();
    if (widget == nullptr) {
        return FALSE;
    }
    (widget->*set)(ToQt(text));
    return TRUE;
}

// An auto radio button clears the others of its group itself (DialogWindow::ClickRadio), so its
// widget is not auto-exclusive, and the toolkit would report it as a check box. Reported here as
// what it is: a radio button, checked or not, which the toggle action clicks.
class RadioButtonAccessible final : public QAccessibleWidget {
public:
    explicit RadioButtonAccessible(QRadioButton* button)
        : QAccessibleWidget(button, QAccessible::RadioButton) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty()) {
            return static_cast<QRadioButton*>(widget())->text();
        }
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.checkable = true;
        s.checked = static_cast<QRadioButton*>(widget())->isChecked();
        return s;
    }

    QStringList actionNames() const override {
        QStringList names;
        if (widget()->isEnabled()) {
            names << toggleAction();
        }
        return names << QAccessibleWidget::actionNames();
    }

    void doAction(const QString& action) override {
        if (action == toggleAction() || action == pressAction()) {
            if (widget()->isEnabled()) {
                static_cast<QRadioButton*>(widget())->click();
            }
            return;
        }
        QAccessibleWidget::doAction(action);
    }
};

// The object name of a dialog's announcer: a child widget without size that screen readers know
// as a notification. Shown for a moment, it has them speak its name.
constexpr char kAnnouncerName[] = "karvelo_announcer";

class AnnouncerAccessible final : public QAccessibleWidget {
public:
    explicit AnnouncerAccessible(QWidget* announcer)
        : QAccessibleWidget(announcer, QAccessible::Notification) {}

    // Orca names every ancestor of a notification before it ("Sudoku dialog"): reported as the
    // application's own, it is spoken alone.
    QAccessibleInterface* parent() const override {
        return QAccessible::queryAccessibleInterface(qApp);
    }
};

QAccessibleInterface* AccessibleFor(const QString& className, QObject* object) {
    if (className == QLatin1String("QRadioButton")) {
        return new RadioButtonAccessible(static_cast<QRadioButton*>(object));
    }
    if (className == QLatin1String("QWidget") && object->objectName() == kAnnouncerName) {
        return new AnnouncerAccessible(static_cast<QWidget*>(object));
    }
    return nullptr;
}

// Hands each accessibility event on to the bridge, but those of an edit's selection and caret
// while the edit is losing the focus: it drops its selection then, and Orca would say "Text
// unselected" of the cell being left before it names the next.
void PassOn(QAccessibleEvent* event) {
    const QAccessible::Event type = event->type();
    if (event->object() != nullptr && event->object() == LineEdit::Leaving() &&
        (type == QAccessible::TextSelectionChanged || type == QAccessible::TextCaretMoved)) {
        return;
    }
    // The bridge takes the event when no handler is installed.
    QAccessible::installUpdateHandler(nullptr);
    QAccessible::updateAccessibility(event);
    QAccessible::installUpdateHandler(&PassOn);
}

} // namespace

void InstallAccessibility() {
    QAccessible::installFactory(&AccessibleFor);
    QAccessible::installUpdateHandler(&PassOn);
}

} // namespace qtbackend

BOOL CWnd::SetAccessibleName(const wchar_t* name) {
    return qtbackend::SetAccessibleText(*this, &QWidget::setAccessibleName, name);
}

BOOL CWnd::SetAccessibleDescription(const wchar_t* description) {
    return qtbackend::SetAccessibleText(*this, &QWidget::setAccessibleDescription, description);
}

namespace afx::backend {

// Orca speaks a notification when it appears, with the name it has then; a change of a focused
// widget's name or description it does not speak (the bridge sends the change without the text).
bool Announce(CWnd& window, const std::wstring& text) {
    QWidget* dialog = window.m_hWnd != nullptr ? window.m_hWnd->dialog : nullptr;
    if (dialog == nullptr) {
        return false;
    }
    auto* announcer = dialog->findChild<QWidget*>(QLatin1String(qtbackend::kAnnouncerName),
                                                  Qt::FindDirectChildrenOnly);
    if (announcer == nullptr) {
        announcer = new QWidget(dialog);
        announcer->setObjectName(QLatin1String(qtbackend::kAnnouncerName));
        announcer->setAttribute(Qt::WA_TransparentForMouseEvents);
        announcer->setFocusPolicy(Qt::NoFocus);
        announcer->setGeometry(0, 0, 0, 0);
        announcer->hide();
    }
    announcer->setAccessibleName(qtbackend::ToQt(text));
    announcer->show();
    announcer->hide();
    return true;
}

void Beep() {
    QApplication::beep();
}

void BeginWaitCursor() {
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

void EndWaitCursor() {
    QGuiApplication::restoreOverrideCursor();
}

} // namespace afx::backend
