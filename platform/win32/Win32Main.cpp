// The program's entry point on Win32.
#include "Win32Backend.h"
#include "platform/common/Backend.h"

#include <shellapi.h>

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    std::vector<std::wstring> arguments;
    int count = 0;
    if (LPWSTR* argv = CommandLineToArgvW(GetCommandLineW(), &count)) {
        arguments.assign(argv + (count > 0 ? 1 : 0), argv + count);
        LocalFree(argv);
    }
    const afx::StartChoice choice = afx::backend::StartLanguage(arguments);
    if (!choice.run) {
        // No console to write to: the usage or the fault in a box.
        MessageBoxW(nullptr, choice.message.c_str(), L"karvelo",
                    MB_OK | (choice.exitCode == 0 ? MB_ICONINFORMATION : MB_ICONERROR));
        return choice.exitCode;
    }
    win32backend::UseLanguageForSystemTexts(afx::CurrentLanguage());
    return AfxWinMain();
}
