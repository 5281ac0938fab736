// The real program on a virtual X display, in each of its languages: its window is the
// template's size and not blank.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

namespace {

std::string Output(const std::string& command) {
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[256];
        while (fgets(buffer, sizeof buffer, pipe)) {
            out += buffer;
        }
        pclose(pipe);
    }
    return out;
}

// In each language: the window keeps its size, whatever its texts. The pictures stay in the
// build folder (screenshots/karvelo-<language>.png) to be looked at.
TEST(Screenshot, ProgramWindowUnderXvfbInEachLanguage) {
    if (std::system("command -v xvfb-run >/dev/null 2>&1 && command -v import >/dev/null 2>&1") !=
        0) {
        GTEST_SKIP() << "xvfb-run or ImageMagick is not installed";
    }
    const std::filesystem::path folder = std::filesystem::path(KARVELO_SCREENSHOT_DIR) / "screenshots";
    std::filesystem::create_directories(folder);
    for (const char* language : {"zh_CN", "zh_TW", "en"}) {
        const std::filesystem::path shot = folder / ("karvelo-" + std::string(language) + ".png");
        std::filesystem::remove(shot);
        // No window manager: the window is the client area plus the menu strip, without a frame.
        const std::string command = "xvfb-run -a -s '-screen 0 1280x900x24' sh -c '"
                                    "QT_QPA_PLATFORM=xcb \"" KARVELO_PROGRAM "\" --lang " +
                                    std::string(language) +
                                    " & pid=$!; sleep 3; "
                                    "import -window root \"" +
                                    shot.string() + "\"; kill $pid; wait $pid' >/dev/null 2>&1";
        std::system(command.c_str());
        ASSERT_TRUE(std::filesystem::exists(shot)) << language;

        // Cut away the empty screen around the window and measure it.
        const std::string size =
            Output("convert '" + shot.string() + "' -trim -format '%w %h %k' info:");
        int width = 0, height = 0, colours = 0;
        ASSERT_EQ(std::sscanf(size.c_str(), "%d %d %d", &width, &height, &colours), 3) << size;
        EXPECT_EQ(width, 826) << language; // 413 dialog units at 8 px per 4 units
        EXPECT_GE(height, 469 + 15) << language; // 250 dialog units at 15 px per 8, plus the menu
        EXPECT_LE(height, 469 + 30) << language;
        EXPECT_GT(colours, 200) << language << ": the window looks blank";
        std::cout << "[          ] " << shot.string() << "\n";
    }
}

} // namespace
