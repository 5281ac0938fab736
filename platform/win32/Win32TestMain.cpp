// main() of the GUI test programs on Win32: the system's controls, a state folder of their own, an
// application object for the dialogs, then GoogleTest.
#include "Win32Backend.h"
#include "platform/testing/UiDriver.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The program saves its game in %LOCALAPPDATA%\Karvelo: the tests' saves go to a folder of their
// own, emptied and removed when they end. Under Wine that is in the host's memory (/dev/shm),
// where thousands of saves flushed to the disk do not slow the long runs; else in the temporary
// folder.
class StateFolder {
public:
    StateFolder() {
        std::wstring base = L"Z:\\dev\\shm\\";
        const DWORD attributes = GetFileAttributesW(base.c_str());
        if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
            wchar_t temp[MAX_PATH + 1]{};
            GetTempPathW(MAX_PATH, temp);
            base = temp;
        }
        m_path = base + L"karvelo-state-" + std::to_wstring(GetCurrentProcessId());
        CreateDirectoryW(m_path.c_str(), nullptr);
        SetEnvironmentVariableW(L"LOCALAPPDATA", m_path.c_str());
    }
    ~StateFolder() { Remove(m_path); }

private:
    static void Remove(const std::wstring& folder) {
        WIN32_FIND_DATAW found{};
        HANDLE search = FindFirstFileW((folder + L"\\*").c_str(), &found);
        if (search != INVALID_HANDLE_VALUE) {
            do {
                const std::wstring name = found.cFileName;
                if (name == L"." || name == L"..") {
                    continue;
                }
                const std::wstring path = folder + L"\\" + name;
                if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
                    Remove(path);
                } else {
                    DeleteFileW(path.c_str());
                }
            } while (FindNextFileW(search, &found));
            FindClose(search);
        }
        RemoveDirectoryW(folder.c_str());
    }

    std::wstring m_path;
};

} // namespace

int main(int argc, char** argv) {
    const StateFolder state;
    INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_WIN95_CLASSES};
    InitCommonControlsEx(&controls);
    static CWinApp testApp(L"karvelo");
    ::testing::InitGoogleTest(&argc, argv);
    karvelo::testing::ProgramArguments().assign(argv + 1, argv + argc);
    return RUN_ALL_TESTS();
}
