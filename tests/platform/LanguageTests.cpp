// The window's language without a window: which language a locale name, the environment, the
// system's preferences and the command line ask for, and reading a compiled catalog.
#include "platform/Language.h"
#include "platform/String.h"
#include "platform/common/Catalog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

// The order shows: the message for an unknown language is expected to list the codes in just this
// sequence.
const std::vector<std::string> kShipped = {"zh_CN", "zh_TW", "en"};

TEST(Language, LocaleNamesMatchTheLanguagesThereAre) {
    struct Case {
        const char* locale;
        const char* expected;
    };
    // Encoding, letter case and the choice of hyphen or underscore make no difference. For Chinese
    // the territory decides between the two scripts, with Hong Kong and Macau going to zh_TW, but
    // a script named outright wins over it: zh-Hans-HK is zh_CN.
    const Case cases[] = {
        {"zh_CN.UTF-8", "zh_CN"}, {"zh_SG", "zh_CN"},       {"zh", "zh_CN"},
        {"zh-Hans-HK", "zh_CN"},  {"zh_TW.UTF-8", "zh_TW"}, {"zh_HK.Big5-HKSCS", "zh_TW"},
        {"zh_MO", "zh_TW"},       {"zh-Hant", "zh_TW"},     {"ZH-tw", "zh_TW"},
        {"en_US.UTF-8", "en"},    {"en", "en"},             {"en-GB", "en"},
        // No language of ours, and no language at all: the caller decides.
        {"de_DE@euro", ""},       {"ja_JP.eucJP", ""},      {"C", ""},
        {"POSIX", ""},            {"C.UTF-8", ""},          {"", ""},
        {"e", ""},                {"_TW", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(afx::MatchLocale(c.locale, kShipped), c.expected) << c.locale;
    }
    // A fourth language: its own territory first, else the language alone.
    const std::vector<std::string> more = {"zh_CN", "zh_TW", "en", "de", "pt_BR"};
    EXPECT_EQ(afx::MatchLocale("de_AT.UTF-8", more), "de");
    EXPECT_EQ(afx::MatchLocale("pt_BR", more), "pt_BR");
    // The language alone matches only an entry without a territory: de_AT finds de, but pt_PT must
    // not be given the Brazilian texts.
    EXPECT_EQ(afx::MatchLocale("pt_PT", more), "");
}

TEST(Language, TheEnvironmentAsksAsGettextReadsIt) {
    using Environment = std::map<std::string, std::string>;
    struct Case {
        const char* name;
        Environment environment;
        const char* expected;
    };
    // Two defaults are kept apart here. With no language asked for (nothing set, or the C locale)
    // the result is zh_CN, while a language that is asked for but not shipped gives en. LANGUAGE
    // is a list tried from left to right, and it counts only if the locale itself is not C.
    const Case cases[] = {
        {"nothing set: the program's own texts", {}, "zh_CN"},
        {"C locale", {{"LANG", "C.UTF-8"}}, "zh_CN"},
        {"LANGUAGE alone counts for nothing", {{"LANGUAGE", "zh_TW"}, {"LANG", "C"}}, "zh_CN"},
        {"Simplified Chinese", {{"LANG", "zh_CN.UTF-8"}}, "zh_CN"},
        {"Taiwan", {{"LANG", "zh_TW.UTF-8"}}, "zh_TW"},
        {"Hong Kong", {{"LANG", "zh_HK.UTF-8"}}, "zh_TW"},
        {"German gets English", {{"LANG", "de_DE.UTF-8"}}, "en"},
        {"LC_ALL before LANG", {{"LC_ALL", "zh_TW.UTF-8"}, {"LANG", "en_US.UTF-8"}}, "zh_TW"},
        {"LC_MESSAGES before LANG", {{"LC_MESSAGES", "en_GB"}, {"LANG", "zh_CN.UTF-8"}}, "en"},
        {"an empty LC_ALL is unset", {{"LC_ALL", ""}, {"LANG", "zh_TW.UTF-8"}}, "zh_TW"},
        {"LANGUAGE before the locale",
         {{"LANGUAGE", "zh_TW:en"}, {"LANG", "en_US.UTF-8"}},
         "zh_TW"},
        {"LANGUAGE skips what there is not",
         {{"LANGUAGE", "de:fr:zh_HK"}, {"LANG", "de_DE.UTF-8"}},
         "zh_TW"},
        {"nothing in LANGUAGE: the locale", {{"LANGUAGE", "fr"}, {"LANG", "zh_CN.GB18030"}}, "zh_CN"},
    };
    for (const Case& c : cases) {
        // Stands in for the real getenv, so the machine's own settings have no effect. A missing
        // name gives nullptr and a variable set to nothing gives an empty string, which the empty
        // LC_ALL case needs to tell apart.
        const auto getenv = [&c](const char* name) -> const char* {
            const auto found = c.environment.find(name);
            return found == c.environment.end() ? nullptr : found->second.c_str();
        };
        EXPECT_EQ(afx::LanguageFromEnvironment(getenv, kShipped), c.expected) << c.name;
    }
    // Windows: the user's interface languages, most preferred first.
    EXPECT_EQ(afx::LanguageFromPreferences({"de-DE", "zh-TW", "en-US"}, kShipped), "zh_TW");
    // Preferences that name only languages not shipped end at English, as the German locale does
    // above.
    EXPECT_EQ(afx::LanguageFromPreferences({"fr-FR"}, kShipped), "en");
    EXPECT_EQ(afx::LanguageFromPreferences({"zh-CN"}, kShipped), "zh_CN");
}

TEST(Language, TheCommandLineAndKarveloLangOverrideTheSystem) {
    struct Case {
        const char* name;
        std::vector<std::wstring> arguments;
        const char* karveloLang; // nullptr: unset
        bool run;
        int exitCode;
        const char* language;      // when running
        const wchar_t* saying;     // part of the message or the warning
    };
    // A wrong argument stops the start with exit code 2, while a wrong KARVELO_LANG only warns and
    // leaves the system's choice. The codes are matched more strictly than locale names: ZH-cn
    // passes as zh_CN, but zh_HK is refused although a locale of that name finds zh_TW.
    const Case cases[] = {
        {"the system's", {}, nullptr, true, 0, "zh_TW", L""},
        {"--lang", {L"--lang", L"en"}, nullptr, true, 0, "en", L""},
        {"--lang=, any case, a hyphen", {L"--lang=ZH-cn"}, nullptr, true, 0, "zh_CN", L""},
        {"KARVELO_LANG", {}, "en", true, 0, "en", L""},
        {"--lang before KARVELO_LANG", {L"--lang", L"zh_CN"}, "en", true, 0, "zh_CN", L""},
        {"a bad KARVELO_LANG warns", {}, "klingon", true, 0, "zh_TW", L"KARVELO_LANG='klingon'"},
        {"an empty KARVELO_LANG is unset", {}, "", true, 0, "zh_TW", L""},
        {"a language there is not", {L"--lang", L"fr"}, nullptr, false, 2, "",
         L"unknown language 'fr': use one of zh_CN, zh_TW, en"},
        {"a locale name is no code", {L"--lang=zh_HK"}, nullptr, false, 2, "", L"'zh_HK'"},
        {"--lang with nothing", {L"--lang"}, nullptr, false, 2, "", L"--lang needs a language"},
        {"another argument", {L"--lang", L"en", L"puzzle.txt"}, nullptr, false, 2, "",
         L"unknown argument 'puzzle.txt'"},
        {"--help", {L"--help"}, "en", false, 0, "", L"Usage: karvelo [--lang LANGUAGE]"},
    };
    for (const Case& c : cases) {
        const auto getenv = [&c](const char* name) -> const char* {
            return std::string(name) == "KARVELO_LANG" ? c.karveloLang : nullptr;
        };
        // The system's answer is zh_TW, which no case asks for by argument or variable, so a
        // result of zh_TW shows that the choice fell through to the system.
        const afx::StartChoice choice = afx::ChooseStartLanguage(
            c.arguments, getenv, [] { return std::string("zh_TW"); }, kShipped);
        EXPECT_EQ(choice.run, c.run) << c.name;
        EXPECT_EQ(choice.exitCode, c.exitCode) << c.name;
        if (c.run) {
            EXPECT_EQ(choice.language, c.language) << c.name;
        }
        // A start that goes ahead can only warn; one that does not explains itself in the message.
        const std::wstring said = c.run ? choice.warning : choice.message;
        EXPECT_NE(said.find(c.saying), std::wstring::npos) << c.name << ": " << ToUtf8(said);
        // The search above finds an empty text in any string, so silence needs a check of its own.
        if (c.run && *c.saying == L'\0') {
            EXPECT_EQ(said, L"") << c.name;
        }
    }
}

// A compiled catalog, as msgfmt lays one out, of the given messages ("" for the header).
std::string Compiled(std::vector<std::pair<std::string, std::string>> messages,
                     bool bigEndian = false) {
    // The format wants the originals in ascending order, since readers may look them up by binary
    // search.
    std::sort(messages.begin(), messages.end());
    const auto n = static_cast<std::uint32_t>(messages.size());
    std::string tables;
    std::string strings;
    // The header is 7 words, 28 bytes, and each message has 8 bytes in each of the two tables.
    // With 5 messages the translations' table starts at 68 and the strings at 108.
    const std::uint32_t stringsStart = 28 + 16 * n;
    // Writes 32 bits in the chosen byte order: the magic number comes out as de 12 04 95, or as 95
    // 04 12 de if bigEndian is set, which is how a reader recognises the order.
    auto word = [bigEndian](std::string& out, std::uint32_t v) {
        for (int i = 0; i < 4; ++i) {
            const int shift = bigEndian ? 24 - 8 * i : 8 * i;
            out += static_cast<char>((v >> shift) & 0xFF);
        }
    };
    std::string originals;
    std::string translations;
    // All originals go first, then all translations, into one shared block of strings. The offset
    // has to be taken before the string is appended, and the length leaves out the closing zero
    // byte.
    for (int column = 0; column < 2; ++column) {
        for (const auto& [original, translation] : messages) {
            const std::string& s = column == 0 ? original : translation;
            std::string& table = column == 0 ? originals : translations;
            word(table, static_cast<std::uint32_t>(s.size()));
            word(table, stringsStart + static_cast<std::uint32_t>(strings.size()));
            strings += s;
            strings += '\0';
        }
    }
    std::string mo;
    // Magic number, revision, message count, the offsets of both tables, then size and offset of a
    // hash table, which is left out.
    word(mo, 0x950412de);
    word(mo, 0);
    word(mo, n);
    word(mo, 28);
    word(mo, 28 + 8 * n);
    word(mo, 0);
    word(mo, 0);
    return mo + originals + translations + strings;
}

TEST(Catalog, FindsTranslationsByContextAndTextAndNothingElse) {
    // The byte 4 separates the context from the text, as gettext joins them in the key.
    const std::vector<std::pair<std::string, std::string>> messages = {
        {"", "Content-Type: text/plain; charset=UTF-8\n"},
        {"IDD_IMPORT\x04确定", "OK"},
        {"空格", "empty"},
        {"第%d行第%d列", "Row %d, column %d"},
        {"未译", ""},
    };
    for (const bool bigEndian : {false, true}) {
        const std::string bytes = Compiled(messages, bigEndian);
        const afx::Catalog catalog(bytes);
        // Three of the five: the header and the message with an empty translation are not counted.
        EXPECT_EQ(catalog.Size(), 3u);
        EXPECT_EQ(catalog.Find("IDD_IMPORT", "确定"), "OK");
        EXPECT_EQ(catalog.Find("", "空格"), "empty");
        EXPECT_EQ(catalog.Find("", "第%d行第%d列"), "Row %d, column %d");
        EXPECT_EQ(catalog.Find("", "确定"), std::nullopt) << "the context is part of the key";
        EXPECT_EQ(catalog.Find("IDD_ABOUTBOX", "确定"), std::nullopt);
        EXPECT_EQ(catalog.Find("", "未译"), std::nullopt) << "an empty translation is none";
        EXPECT_EQ(catalog.Find("", ""), std::nullopt) << "the header is no message";
    }
}

TEST(Catalog, ABrokenCatalogHoldsNothing) {
    const std::string good = Compiled({{"空格", "empty"}, {"已知数", "given"}});
    // Shows that the undamaged bytes load, so each failure below comes from its one change.
    ASSERT_EQ(afx::Catalog(good).Size(), 2u);
    struct Case {
        const char* name;
        std::string bytes;
    };
    std::string badMagic = good;
    badMagic[0] = 'x';
    std::string badRevision = good;
    // The revision is the little-endian word at bytes 4 to 7, with the major number in its upper
    // half, so byte 6 is that half's low byte.
    badRevision[6] = 2; // major revision 2
    std::string stringOutside = good;
    // The first table entry has its length at 28 and its offset at 32. The offset goes from 60 to
    // 240, beyond the 89 bytes there are.
    stringOutside[28 + 4] = static_cast<char>(0xF0); // an original's offset past the end
    std::string tableOutside = good;
    tableOutside[12] = static_cast<char>(0xF0); // the originals' table past the end
    std::string hugeCount = good;
    // The count becomes 0x7F000002. At 8 bytes an entry the size of a table no longer fits in 32
    // bits, so a bounds check done in 32 bits could wrap round.
    hugeCount[11] = 0x7F;
    // The cuts fall inside the count at byte 10, inside the originals' table at byte 40, and
    // inside the translations for the last one, where the originals are still whole.
    const Case cases[] = {
        {"empty", ""},
        {"cut in the header", good.substr(0, 10)},
        {"cut in the tables", good.substr(0, 40)},
        {"cut in the strings", good.substr(0, good.size() - 8)},
        {"bad magic number", badMagic},
        {"unknown revision", badRevision},
        {"a string outside", stringOutside},
        {"a table outside", tableOutside},
        {"a count beyond the bytes", hugeCount},
    };
    for (const Case& c : cases) {
        const afx::Catalog catalog(c.bytes);
        // One bad entry empties the whole catalog, even where the other message could still be
        // read.
        EXPECT_EQ(catalog.Size(), 0u) << c.name;
        EXPECT_EQ(catalog.Find("", "空格"), std::nullopt) << c.name;
    }
}

} // namespace
