// Create, show the answer, clear, import: over and over on the real window. Once warmed up,
// nothing the program holds may grow: its memory stays within 1 MB, and on Windows the process's
// GDI and USER objects (the fonts, bitmaps and device contexts of the window layer, its windows
// and menus) stay exactly as many.
//
//   karvelo_long_gui_tests --gtest_filter=ResourceCycles.* [--cycles=N]     (default 5000)
#include "GuiFixture.h"

#include <algorithm>
#include <cstdio>
#include <string>

#ifdef _WIN32
#include <psapi.h>
#else
#include <fstream>
#include <unistd.h>
#endif

namespace karvelo::testing {
namespace {

struct Resources {
    long long memoryKb = 0; // resident (Linux) or committed private (Windows) memory
    long gdiObjects = 0;    // Windows only: the toolkit's objects elsewhere have no such count
    long userObjects = 0;
};

#ifdef _WIN32
// Wine answers GetGuiResources with nothing (ERROR_CALL_NOT_IMPLEMENTED). Its handle tables also
// take a handle's bare index, so there the objects are counted one by one: every GDI object, and
// this process's windows and menus.
long GdiObjectsByIndex() {
    long count = 0;
    for (UINT_PTR index = 1; index <= 0xFFFF; ++index) {
        count += GetObjectType(reinterpret_cast<HGDIOBJ>(index)) != 0;
    }
    return count;
}

long UserObjectsByIndex() {
    long count = 0;
    for (UINT_PTR index = 1; index <= 0xFFFF; ++index) {
        DWORD process = 0;
        const auto window = reinterpret_cast<HWND>(index);
        count += IsWindow(window) && GetWindowThreadProcessId(window, &process) &&
                 process == GetCurrentProcessId();
        count += IsMenu(reinterpret_cast<HMENU>(index)) != FALSE;
    }
    return count;
}
#endif

Resources Measure() {
    Resources now;
#ifdef _WIN32
    SetLastError(ERROR_SUCCESS);
    now.gdiObjects = static_cast<long>(GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS));
    now.userObjects = static_cast<long>(GetGuiResources(GetCurrentProcess(), GR_USEROBJECTS));
    if (now.gdiObjects == 0 && GetLastError() == ERROR_CALL_NOT_IMPLEMENTED) {
        now.gdiObjects = GdiObjectsByIndex();
        now.userObjects = UserObjectsByIndex();
    }
    // Memory last: counting takes some the first time.
    PROCESS_MEMORY_COUNTERS_EX memory{};
    memory.cb = sizeof memory;
    if (GetProcessMemoryInfo(GetCurrentProcess(),
                             reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&memory), sizeof memory)) {
        // Wine fills in the page-file share of the committed memory only.
        now.memoryKb = static_cast<long long>(
            (memory.PrivateUsage != 0 ? memory.PrivateUsage : memory.PagefileUsage) / 1024);
    }
#else
    long long pages = 0, resident = 0;
    std::ifstream("/proc/self/statm") >> pages >> resident;
    now.memoryKb = resident * sysconf(_SC_PAGESIZE) / 1024;
#endif
    return now;
}

long CyclesWanted() {
    for (const std::string& argument : ProgramArguments()) {
        if (argument.rfind("--cycles=", 0) == 0) {
            return std::stol(argument.substr(9));
        }
    }
    return 5000;
}

class ResourceCycles : public GuiTest {
protected:
    // One cycle: a new puzzle, its answer, the entries cleared, the sample imported.
    void Cycle() {
        ui.Click(IDC_BTN_CREATE);
        ui.Click(IDC_BTN_ANSWER);
        ui.Click(IDC_BTN_CLEAR);
        ui.OnNextDialog([&] {
            ui.Paste(IDC_EDIT_IMPORT_TEXT, kSample);
            ui.Click(IDOK);
        });
        ui.Click(IDC_BTN_IMPORT);
        ui.TakeMessageBoxes();
    }
};

TEST_F(ResourceCycles, NothingGrowsOnceWarmedUp) {
    const long cycles = CyclesWanted();
    Resources warm, end;
    RunMain([&](CKarveloDlg& dlg) {
        for (long i = 0; i < std::max(20L, cycles / 25); ++i) {
            Cycle();
        }
        warm = Measure();
        for (long i = 0; i < cycles; ++i) {
            Cycle();
        }
        end = Measure();
        EXPECT_EQ(dlg.m_board.m_state, 1); // the last cycle's import went through
    });
    EXPECT_LE(end.memoryKb - warm.memoryKb, 1024);
#ifdef _WIN32
    std::printf("after warm-up: %lld kB, %ld GDI and %ld USER objects; after %ld cycles more: "
                "%lld kB, %ld GDI and %ld USER objects\n",
                warm.memoryKb, warm.gdiObjects, warm.userObjects, cycles, end.memoryKb,
                end.gdiObjects, end.userObjects);
    // The window and its fonts were alive at both counts: none seen means nothing was counted.
    EXPECT_GT(warm.gdiObjects, 0);
    EXPECT_GT(warm.userObjects, 0);
    EXPECT_EQ(end.gdiObjects, warm.gdiObjects);
    EXPECT_EQ(end.userObjects, warm.userObjects);
#else
    // The toolkit's objects have no system-wide count here: the memory says it all.
    std::printf("after warm-up: %lld kB; after %ld cycles more: %lld kB\n", warm.memoryKb, cycles,
                end.memoryKb);
#endif
}

} // namespace
} // namespace karvelo::testing
