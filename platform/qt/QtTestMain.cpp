// main() of the GUI test programs on Qt: real widgets on the offscreen platform unless a display
// platform is chosen, a state folder of their own, an application object for the dialogs, then
// GoogleTest.
#include "QtBackend.h"
#include "platform/testing/UiDriver.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        const QString runtime = QDir::tempPath() + QStringLiteral("/karvelo-runtime");
        QDir().mkpath(runtime);
        QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                           QFileDevice::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", runtime.toLocal8Bit());
    }
    // The program saves its game in the user's state folder: the tests' saves go to a folder of
    // their own, gone when they end; in memory where the system offers it, so that thousands of
    // saves flushed to the disk do not slow the long runs.
    const QString base = QFileInfo(QStringLiteral("/dev/shm")).isWritable()
                             ? QStringLiteral("/dev/shm")
                             : QDir::tempPath();
    const QTemporaryDir state(base + QStringLiteral("/karvelo-state-XXXXXX"));
    qputenv("XDG_STATE_HOME", state.path().toLocal8Bit());
    QApplication application(argc, argv);
    qtbackend::Initialize();
    static CWinApp testApp(L"karvelo");
    ::testing::InitGoogleTest(&argc, argv);
    karvelo::testing::ProgramArguments().assign(argv + 1, argv + argc);
    return RUN_ALL_TESTS();
}
