// main() of the GUI test programs on Win32: the system's controls, an application object for the
// dialogs, then GoogleTest.
#include "Win32Backend.h"
#include "platform/testing/UiDriver.h"

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_WIN95_CLASSES};
    InitCommonControlsEx(&controls);
    static CWinApp testApp(L"karvelo");
    ::testing::InitGoogleTest(&argc, argv);
    karvelo::testing::ProgramArguments().assign(argv + 1, argv + argc);
    return RUN_ALL_TESTS();
}
