// The window layer's shared part without a window: UTF-8 decoding, reading a number the way the
// Windows runtime does, the clock behind the read-outs, and which paths a file may be read from.
#include "platform/Clock.h"
#include "platform/FileDialog.h"
#include "platform/String.h"

#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <cstdint>
#include <cwchar>
#include <filesystem>
#include <fstream>
#include <string>
#include <type_traits>

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace {

// Code points as the platform's wide text holds them (UTF-16 pairs where wchar_t is 16 bits).
std::wstring Wide(std::u32string_view codePoints) {
    std::wstring out;
    for (char32_t c : codePoints) {
        if (sizeof(wchar_t) == 2 && c >= 0x10000) {
            out += static_cast<wchar_t>(0xD800 + ((c - 0x10000) >> 10));
            out += static_cast<wchar_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
        } else {
            out += static_cast<wchar_t>(c);
        }
    }
    return out;
}

TEST(Utf8, DecodesStrictlyEachBadSequenceToOneReplacement) {
    struct Case {
        const char* bytes;
        std::u32string expected;
    };
    const Case cases[] = {
        {"A\xC2\x80\xDF\xBF", U"A\u0080\u07FF"},
        {"\xE0\xA0\x80\xE4\xB8\xAD\xEF\xBF\xBF", U"\u0800\u4E2D\uFFFF"},
        {"\xF0\x90\x80\x80\xF4\x8F\xBF\xBF", U"\U00010000\U0010FFFF"},
        // Overlong forms: U+0000 in two bytes, the digit 1 in three, U+FFFF in four.
        {"\xC0\x80", U"\uFFFD\uFFFD"},
        {"\xC1\xBF", U"\uFFFD\uFFFD"},
        {"\xE0\x80\xB1", U"\uFFFD\uFFFD\uFFFD"},
        {"\xF0\x8F\xBF\xBF", U"\uFFFD\uFFFD\uFFFD\uFFFD"},
        // Encoded surrogates: never a lone surrogate in the wide text.
        {"\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},
        {"\xED\xBF\xBF", U"\uFFFD\uFFFD\uFFFD"},
        // Beyond U+10FFFF, and lead bytes UTF-8 never uses.
        {"\xF4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"\xF5\x80\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"\xFF\xFE", U"\uFFFD\uFFFD"},
        // A start cut short counts once, and the byte that cut it is read afresh.
        {"\xE4\xB8", U"\uFFFD"},
        {"\xE4\xB8"
         "A",
         U"\uFFFDA"},
        {"\xF0\x9F\x98"
         "\xE4\xB8\xAD",
         U"\uFFFD\u4E2D"},
        {"\x80"
         "1",
         U"\uFFFD"
         "1"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FromUtf8(c.bytes), Wide(c.expected))
            << "bytes: " << ::testing::PrintToString(std::string(c.bytes));
    }
}

TEST(Utf8, EveryCodePointMakesTheRoundTrip) {
    for (char32_t c = 1; c <= 0x10FFFF; ++c) {
        if (c >= 0xD800 && c <= 0xDFFF) {
            continue;
        }
        const std::wstring wide = Wide(std::u32string(1, c));
        ASSERT_EQ(FromUtf8(ToUtf8(wide)), wide) << "U+" << std::hex << static_cast<unsigned>(c);
    }
}

TEST(WideToInt, ReadsDigitsOfEveryScriptTheWindowsRuntimeReads) {
    struct Case {
        const wchar_t* text;
        int expected;
    };
    const Case cases[] = {
        {L"3", 3},
        {L"\uFF13", 3}, // fullwidth
        {L"\u0663", 3}, // Arabic-Indic
        {L"\u06F3", 3}, // extended Arabic-Indic
        {L"\u0969", 3}, // Devanagari
        {L"\u09E9", 3}, // Bengali
        {L"\u0E53", 3}, // Thai
        {L"\u1819", 9}, // Mongolian
        {L"\uFF11\uFF12", 12},
        {L"\u0BE9", 0}, // Tamil: the runtime does not read it
        {L"\u2463", 0}, // circled 4: not a decimal digit
        {L"\uFF10", 0},
        {L"0", 0},
        {L"", 0},
        {L"x", 0},
        {L"-", 0},
        {L" \t-12x", -12},
        {L"\u3000+7", 7}, // ideographic space
        {L"99999999999", INT_MAX},
        {L"-2147483648", INT_MIN},
        {L"-99999999999", INT_MIN},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WideToInt(c.text), c.expected) << ::testing::PrintToString(std::wstring(c.text));
    }
}

#ifdef _WIN32
// What the table above stands for: the runtime itself, over every character of the basic plane,
// alone and before a digit (as white space, a sign or a digit of its own).
TEST(WideToInt, AgreesWithTheRuntimeOnEveryCharacter) {
    for (unsigned c = 1; c <= 0xFFFF; ++c) {
        for (const wchar_t* after : {L"", L"3"}) {
            const std::wstring text = std::wstring(1, static_cast<wchar_t>(c)) + after;
            ASSERT_EQ(WideToInt(text.c_str()),
                      static_cast<int>(std::wcstol(text.c_str(), nullptr, 10)))
                << "U+" << std::hex << c << " then \"" << ToUtf8(after) << '"';
        }
    }
}
#endif

// A count of milliseconds since start-up passes 2^31 after 24.9 days: 32 bits would wrap, and the
// read-outs' differences with it.
static_assert(std::is_same_v<decltype(MilliClock()), std::int64_t>);

TEST(Clock, ReadsTheSteadyClockWhole) {
    using namespace std::chrono;
    const auto now = [] {
        return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
    };
    const auto before = now();
    const std::int64_t reading = MilliClock();
    const auto after = now();
    EXPECT_GE(reading, before);
    EXPECT_LE(reading, after);
}

class FileOpen : public ::testing::Test {
protected:
    void SetUp() override {
        m_folder = std::filesystem::temp_directory_path() /
                   ("karvelo-platform-" +
                    std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
        std::filesystem::create_directories(m_folder);
    }
    void TearDown() override { std::filesystem::remove_all(m_folder); }

    static bool Opens(const std::filesystem::path& path) {
        CFile file;
        return file.Open(path.wstring().c_str()) != FALSE;
    }

    std::filesystem::path m_folder;
};

TEST_F(FileOpen, ReadsARegularFileToItsEnd) {
    std::ofstream(m_folder / "p.txt", std::ios::binary) << "7 \xFF";
    CFile file;
    ASSERT_TRUE(file.Open((m_folder / "p.txt").wstring().c_str()));
    EXPECT_EQ(file.GetByte(), '7');
    EXPECT_EQ(file.GetByte(), ' ');
    EXPECT_EQ(file.GetByte(), 0xFF);
    EXPECT_EQ(file.GetByte(), -1);
}

// Opening a named pipe would wait for a writer, and a device may never end: refused, at once.
TEST_F(FileOpen, RefusesAnythingButARegularFile) {
    EXPECT_FALSE(Opens(m_folder / "missing.txt"));
    EXPECT_FALSE(Opens(m_folder));
#ifdef _WIN32
    for (const wchar_t* device : {L"NUL", L"CON", L"\\\\.\\NUL", L"COM1"}) {
        CFile file;
        EXPECT_FALSE(file.Open(device)) << ToUtf8(device);
    }
#else
    ASSERT_EQ(mkfifo((m_folder / "pipe.txt").c_str(), 0600), 0);
    EXPECT_FALSE(Opens(m_folder / "pipe.txt"));
    EXPECT_FALSE(Opens("/dev/null"));
    EXPECT_FALSE(Opens("/dev/zero"));
#endif
}

} // namespace
