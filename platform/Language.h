// The language of the window, and the translation of the program's own messages.
//
// The program is written in Simplified Chinese: its dialog templates, menu and string table (res/)
// and the messages in its sources are the texts of that language, exactly as they show. Every
// other language is a message catalog, po/<code>.po, compiled at build time into the program's
// resources, that maps each of those texts to its translation. A text that a catalog lacks shows
// as written.
//
// Templates, the menu and the string table are translated where the window layer loads them, and
// laid out with the geometry res/ keeps for the language (wider controls where the texts need
// them). A message the program makes goes through Tr at its call site, as one whole text: a
// number inside it is a printf placeholder of the message ("%d"), never a piece glued on.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace afx {

// Languages are named by their catalog's code: "zh_CN" (the program's own texts, no catalog),
// "zh_TW", "en", and whatever else po/LINGUAS lists.
inline constexpr const char* kSourceLanguage = "zh_CN";
inline constexpr const char* kFallbackLanguage = "en"; // for a language that has no catalog

// The language the window's texts are in; kSourceLanguage until SetLanguage.
const std::string& CurrentLanguage();
// Switches to `code`, one of AvailableLanguages(); false (and nothing changes) for any other.
// Takes effect for every dialog, menu and message made afterwards.
bool SetLanguage(std::string_view code);
// kSourceLanguage and the code of every catalog in the program, in that order.
std::vector<std::string> AvailableLanguages();

// The available language that a locale name asks for ("zh_TW.UTF-8", "zh-Hant-HK", "en_GB",
// "de_DE@euro", as the environment or the system writes it), or "" when it names none of them:
// the catalog of the same language and territory, else of the same language; for Chinese the
// script or territory decides (Traditional for zh_TW, zh_HK, zh_MO and zh_Hant, Simplified for
// the rest). "" also for an empty name, "C" and "POSIX".
std::string MatchLocale(std::string_view locale, const std::vector<std::string>& available);

// True for a name that sets no language: empty, "C" or "POSIX", with or without a code set.
bool IsNoLocale(std::string_view locale);

// The language a POSIX environment asks for, as gettext reads it: the locale is the first set of
// LC_ALL, LC_MESSAGES and LANG; with none, or "C" or "POSIX", the program's own texts. Otherwise
// the first entry of the list in LANGUAGE (colon-separated) that is available, else the locale's
// language if available, else kFallbackLanguage. `getenv` returns nullptr for an unset variable.
std::string LanguageFromEnvironment(const std::function<const char*(const char*)>& getenv,
                                    const std::vector<std::string>& available);

// The language of a list of the user's preferred UI languages (Windows): the first available,
// else kFallbackLanguage.
std::string LanguageFromPreferences(const std::vector<std::string>& preferred,
                                    const std::vector<std::string>& available);

// What the program does at start-up about its language and its arguments.
struct StartChoice {
    bool run = true;       // false: show `message` and end with `exitCode`
    int exitCode = 0;      // 0 after the usage, 2 after a bad argument
    std::string language;  // when running: the language to set
    std::wstring message;  // when not running: the usage, or what was wrong
    std::wstring warning;  // when running: for standard error (a bad KARVELO_LANG)
};

// Chooses the language at start-up: "--lang CODE" or "--lang=CODE" among the program's arguments
// (the program's name excluded), else the environment variable KARVELO_LANG, else
// `systemLanguage()`. CODE is one of `available`, the case and '-' for '_' aside; any other value,
// or any other argument, ends the program with a message (the command line is English). "--help"
// and "-h" show the usage. A bad KARVELO_LANG is a warning, and the system's language is taken.
StartChoice ChooseStartLanguage(const std::vector<std::wstring>& arguments,
                                const std::function<const char*(const char*)>& getenv,
                                const std::function<std::string()>& systemLanguage,
                                const std::vector<std::string>& available);

} // namespace afx

// The message `text`, written as the program's own text, in the window's language: its
// translation, or `text` itself when the language has none. The result lives as long as the
// program. A text that appears with two meanings takes a context (TrCtx), which the catalog
// keeps apart.
const wchar_t* Tr(const wchar_t* text);
const wchar_t* TrCtx(const wchar_t* context, const wchar_t* text);

// Marks a text for the catalogs where it is written (in a table, a constant) and returns it as it
// is; Tr translates it where it is shown.
constexpr const wchar_t* TrNoop(const wchar_t* text) {
    return text;
}
