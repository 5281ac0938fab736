// Tests of the Qt backend itself, beyond what the behaviour tests see through the driver.
#include "platform/qt/QtBackend.h"
#include "platform/testing/UiDriver.h"
#include "res/resource.h"

#include <QCursor>
#include <QGuiApplication>
#include <QPlainTextEdit>

#include <gtest/gtest.h>

namespace {

// The import template on a plain dialog that counts the change notifications reaching it once it
// is being closed.
class CountingDialog : public CDialog {
public:
    CountingDialog() : CDialog(IDD_IMPORT) {}
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (closing && message == WM_COMMAND && (wParam >> 16) == EN_CHANGE) {
            ++lateNotifications;
        }
        return CDialog::WindowProc(message, wParam, lParam);
    }
    bool closing = false;
    int lateNotifications = 0;
};

// A widget of the client area that goes first when the dialog's widgets are torn down, and
// makes the edit beside it report a change as it goes.
class ChangeAsItGoes : public QWidget {
public:
    explicit ChangeAsItGoes(QPlainTextEdit* edit) : QWidget(edit->parentWidget()), m_edit(edit) {
        lower(); // first among its siblings, so deleted before the edit
    }
    ~ChangeAsItGoes() override { emit m_edit->textChanged(); }

private:
    QPlainTextEdit* m_edit;
};

TEST(QtDialogTeardown, NothingReachesTheProgramWhileTheWidgetsGo) {
    CountingDialog dialog;
    karvelo::testing::UiDriver::Get().RunModal(dialog, [&] {
        auto* edit =
            qobject_cast<QPlainTextEdit*>(qtbackend::ControlWidget(dialog, IDC_EDIT_IMPORT_TEXT));
        ASSERT_NE(edit, nullptr);
        new ChangeAsItGoes(edit);
        dialog.closing = true;
    });
    EXPECT_EQ(dialog.lateNotifications, 0);
}

} // namespace

TEST(QtWaitCursor, ShowsTheBusyCursorWhileItLivesAndNests) {
    ASSERT_EQ(QGuiApplication::overrideCursor(), nullptr);
    {
        const CWaitCursor outer;
        ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
        {
            const CWaitCursor inner;
            EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
        }
        EXPECT_NE(QGuiApplication::overrideCursor(), nullptr);
    }
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}
