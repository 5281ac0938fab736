// Numbers under a locale that writes decimals with a comma: the toolkit switches the C library
// to the user's locale at start, and the read-outs and the file reading must still work as in the
// C locale. CTest runs these tests under German (de_DE.UTF-8), made with localedef where the
// machine lacks it (with-comma-locale.sh); under any other locale they skip.
#include "GuiFixture.h"

#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <langinfo.h>
#include <locale.h>
#include <optional>
#include <random>

namespace karvelo::testing {
namespace {

// The decimal separator of the locale the environment names, or nothing if it does not exist.
std::string EnvironmentDecimalSeparator() {
    const locale_t user = newlocale(LC_NUMERIC_MASK, "", static_cast<locale_t>(nullptr));
    if (user == static_cast<locale_t>(nullptr)) {
        return {};
    }
    std::string separator = nl_langinfo_l(RADIXCHAR, user);
    freelocale(user);
    return separator;
}

using CommaDecimalLocaleTest = GuiTest;

TEST_F(CommaDecimalLocaleTest, ReadOutsAndFilesKeepTheCLocaleForm) {
    if (EnvironmentDecimalSeparator() != ",") {
        const char* named = std::getenv("LC_ALL");
        GTEST_SKIP() << "the environment names no locale with a decimal comma (LC_ALL="
                     << (named ? named : "") << "); with-comma-locale.sh makes one with localedef";
    }
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() /
        ("karvelo-comma-locale-" + std::to_string(std::random_device{}()) + ".txt");
    std::ofstream(file) << ToUtf8(kSample);

    RunMain([&](CKarveloDlg& dlg) {
        ui.Click(IDC_BTN_CREATE);
        char point[32];
        const auto written = std::to_chars(point, point + sizeof point, dlg.m_board.m_entropy,
                                           std::chars_format::fixed, 6);
        EXPECT_EQ(ui.Text(IDC_EDIT_ENTROPY),
                  FromUtf8(std::string_view(point, static_cast<std::size_t>(written.ptr - point))));

        ImportFromFile(FromUtf8(file.string()));
        EXPECT_EQ(PuzzleOf(dlg.m_board), DigitsOf(kSample));
    });
    EXPECT_TRUE(Boxes().empty());
    std::filesystem::remove(file);
}

} // namespace
} // namespace karvelo::testing
