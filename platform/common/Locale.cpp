// Which language a locale name, the environment, the system or the command line asks for. No
// window and no backend: the start-up code of each backend calls these with what it reads.
#include "platform/Language.h"
#include "platform/String.h"

#include <algorithm>
#include <cctype>

namespace afx {
namespace {

// The normalised parts of a locale name. Split fixes the case here, so MatchLocale can compare the
// parts with plain string equality. An empty script or territory means the name gave none.
struct LocaleParts {
    std::string language;  // lower case: "zh"
    std::string script;    // title case: "Hant"
    std::string territory; // upper case: "TW", or digits: "419"
};

// The cast to unsigned char is required: std::tolower is undefined for a negative char, which a
// byte above 0x7F may be.
char Lower(char c) {
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}
char Upper(char c) {
    return static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
}

// True for an empty string as well, so callers test the size too. IsDigits behaves the same.
bool IsAlpha(std::string_view s) {
    return std::all_of(s.begin(), s.end(),
                       [](char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; });
}
bool IsDigits(std::string_view s) {
    return std::all_of(s.begin(), s.end(),
                       [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; });
}

// The locale without its code set (".UTF-8") and modifier ("@euro").
std::string_view WithoutCodeSet(std::string_view locale) {
    // find returns npos, the largest value, for a missing mark, so the minimum is the earlier mark
    // or the whole string. "de_DE.UTF-8@euro" is cut at 5, leaving "de_DE".
    return locale.substr(0, std::min(locale.find('.'), locale.find('@')));
}

// "zh_Hant_TW", "zh-TW", "EN_us" and the like, split into their parts; the language stays empty
// for a name that is not of that shape.
LocaleParts Split(std::string_view locale) {
    // Takes one piece per turn, up to the next '_' or '-'. "zh-hant-tw" gives language "zh", then
    // script "Hant", then territory "TW".
    LocaleParts parts;
    std::string_view rest = WithoutCodeSet(locale);
    bool first = true;
    for (;;) {
        const std::size_t cut = rest.find_first_of("_-");
        const std::string_view piece = rest.substr(0, cut);
        rest = cut == std::string_view::npos ? std::string_view{} : rest.substr(cut + 1);
        if (first) {
            // The first piece must be a language of two or three letters. This also turns away an
            // empty name and "C", and the empty result tells MatchLocale to give up.
            if (piece.size() < 2 || piece.size() > 3 || !IsAlpha(piece)) {
                return {};
            }
            for (char c : piece) {
                parts.language += Lower(c);
            }
            // A script counts only before the territory and only once; a later piece of four
            // letters is passed over.
            first = false;
        } else if (piece.size() == 4 && IsAlpha(piece) && parts.script.empty() &&
                   parts.territory.empty()) {
            parts.script = {Upper(piece[0]), Lower(piece[1]), Lower(piece[2]), Lower(piece[3])};
        } else if (((piece.size() == 2 && IsAlpha(piece)) || (piece.size() == 3 && IsDigits(piece))) &&
                   parts.territory.empty()) {
            for (char c : piece) {
                parts.territory += Upper(c);
            }
        }
        // Anything else (a variant, a second territory) does not change the language.
        if (cut == std::string_view::npos) {
            break;
        }
    }
    return parts;
}

// An exact, case-sensitive comparison, so `code` must already be spelled as the list spells it.
bool Has(const std::vector<std::string>& available, const std::string& code) {
    return std::find(available.begin(), available.end(), code) != available.end();
}

// Used when a locale is set but matches nothing: the fallback language if the program has its
// catalog, otherwise the source language, which needs none.
std::string Fallback(const std::vector<std::string>& available) {
    return Has(available, kFallbackLanguage) ? kFallbackLanguage : kSourceLanguage;
}

// A code among `available` that `value` names, the case and '-' or '_' aside; "" for none.
std::string AvailableCode(std::string_view value, const std::vector<std::string>& available) {
    for (const std::string& code : available) {
        // Equal sizes make value[i] valid in the loop below. The result is the list's own
        // spelling, so "ZH-tw" comes back as "zh_TW".
        if (code.size() != value.size()) {
            continue;
        }
        bool same = true;
        for (std::size_t i = 0; i < code.size() && same; ++i) {
            const char c = value[i] == '-' ? '_' : value[i];
            same = Lower(c) == Lower(code[i]);
        }
        if (same) {
            return code;
        }
    }
    return {};
}

// Copies char by char without decoding, so it is right only for ASCII, such as language codes.
std::wstring Widen(std::string_view ascii) {
    return std::wstring(ascii.begin(), ascii.end());
}

std::wstring CodeList(const std::vector<std::string>& available) {
    std::wstring list;
    for (const std::string& code : available) {
        list += (list.empty() ? L"" : L", ") + Widen(code);
    }
    return list;
}

} // namespace

// The code set is removed first, so "C.UTF-8" counts as no locale just as "C" does.
bool IsNoLocale(std::string_view locale) {
    const std::string_view name = WithoutCodeSet(locale);
    return name.empty() || name == "C" || name == "POSIX";
}

// Tries the most specific code first: language with territory, then the Chinese variants, then the
// language alone. With only "de" available, "de_AT" gives "de". An empty result means no match,
// and the caller picks what comes next.
std::string MatchLocale(std::string_view locale, const std::vector<std::string>& available) {
    if (IsNoLocale(locale)) {
        return {};
    }
    const LocaleParts parts = Split(locale);
    if (parts.language.empty()) {
        return {};
    }
    if (!parts.territory.empty()) {
        if (const std::string exact = parts.language + '_' + parts.territory; Has(available, exact)) {
            return exact;
        }
    }
    // Chinese is chosen by script, and by territory only when no script is given. With "zh_TW" and
    // "zh_CN" available, "zh_HK" and "zh_Hant" lead to "zh_TW", while "zh_SG" and plain "zh" lead
    // to "zh_CN".
    if (parts.language == "zh") {
        const bool traditional =
            parts.script == "Hant" ||
            (parts.script.empty() &&
             (parts.territory == "TW" || parts.territory == "HK" || parts.territory == "MO"));
        const std::string code = traditional ? "zh_TW" : "zh_CN";
        if (Has(available, code)) {
            return code;
        }
    }
    if (Has(available, parts.language)) {
        return parts.language;
    }
    return {};
}

// The first of the three variables with a non-empty value decides the locale, even if a later one
// would match better. `locale` is a view of the string that getenv returned, so that string must
// stay valid while LANGUAGE is read.
std::string LanguageFromEnvironment(const std::function<const char*(const char*)>& getenv,
                                    const std::vector<std::string>& available) {
    std::string_view locale;
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = getenv(name);
        if (value != nullptr && *value != '\0') {
            locale = value;
            break;
        }
    }
    // As gettext does: with no language set, LANGUAGE is not looked at either.
    if (IsNoLocale(locale)) {
        return kSourceLanguage;
    }
    // LANGUAGE is a list separated by colons, in order of preference, and goes before the locale
    // itself. With LANG=de_DE and LANGUAGE=fr:de, "fr" is taken if available, otherwise "de".
    // Empty or unmatched entries are skipped.
    if (const char* list = getenv("LANGUAGE")) {
        std::string_view rest = list;
        while (!rest.empty()) {
            const std::size_t colon = rest.find(':');
            const std::string match = MatchLocale(rest.substr(0, colon), available);
            if (!match.empty()) {
                return match;
            }
            rest = colon == std::string_view::npos ? std::string_view{} : rest.substr(colon + 1);
        }
    }
    const std::string match = MatchLocale(locale, available);
    return match.empty() ? Fallback(available) : match;
}

// The order of `preferred` wins over the order of `available`: the first preference with a match
// ends the search.
std::string LanguageFromPreferences(const std::vector<std::string>& preferred,
                                    const std::vector<std::string>& available) {
    for (const std::string& name : preferred) {
        const std::string match = MatchLocale(name, available);
        if (!match.empty()) {
            return match;
        }
    }
    return Fallback(available);
}

// The command line goes before KARVELO_LANG, and that before the system's language. A returned
// choice with run set to false carries a message and an exit code instead of a language, so the
// caller must test run first.
StartChoice ChooseStartLanguage(const std::vector<std::wstring>& arguments,
                                const std::function<const char*(const char*)>& getenv,
                                const std::function<std::string()>& systemLanguage,
                                const std::vector<std::string>& available) {
    StartChoice choice;
    const std::wstring usage = L"Usage: karvelo [--lang LANGUAGE]\n"
                               L"  --lang LANGUAGE  the window's language, one of " +
                               CodeList(available) +
                               L"\n                   (default: KARVELO_LANG, else the system's)\n";
    std::wstring requested;
    // Kept apart from `requested` because "--lang=" is a request with an empty value; it must end
    // as an unknown language, not fall through to the environment.
    bool haveRequest = false;
    // Arguments are read to the end before the language is checked, so a later --help still wins
    // over a wrong code, and of several --lang options the last one counts.
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::wstring& argument = arguments[i];
        if (argument == L"--help" || argument == L"-h") {
            choice.run = false;
            choice.exitCode = 0;
            choice.message = usage;
            return choice;
        }
        // Takes the next argument whatever it looks like, so "--lang --help" asks for a language
        // named "--help". A final "--lang" with nothing after it falls to the error branch.
        if (argument == L"--lang" && i + 1 < arguments.size()) {
            requested = arguments[++i];
        } else if (argument.rfind(L"--lang=", 0) == 0) {
            requested = argument.substr(7);
        } else {
            choice.run = false;
            choice.exitCode = 2;
            choice.message = argument == L"--lang"
                                  ? L"karvelo: --lang needs a language: " + CodeList(available)
                                  : L"karvelo: unknown argument '" + argument + L"'";
            choice.message += L"\n" + usage;
            return choice;
        }
        haveRequest = true;
    }

    if (haveRequest) {
        // Only ASCII may be narrowed to char one for one; a wider character could be cut down to a
        // letter and match a code by accident.
        const bool ascii = std::all_of(requested.begin(), requested.end(),
                                       [](wchar_t c) { return c > 0 && c < 0x80; });
        const std::string code =
            ascii ? AvailableCode(std::string(requested.begin(), requested.end()), available)
                  : std::string{};
        if (code.empty()) {
            choice.run = false;
            choice.exitCode = 2;
            choice.message = L"karvelo: unknown language '" + requested + L"': use one of " +
                             CodeList(available) + L"\n";
            return choice;
        }
        choice.language = code;
        return choice;
    }

    // Unlike a wrong --lang, a wrong value here does not stop the program: it leaves a warning,
    // and the system's language is used.
    if (const char* variable = getenv("KARVELO_LANG"); variable != nullptr && *variable != '\0') {
        const std::string code = AvailableCode(variable, available);
        if (!code.empty()) {
            choice.language = code;
            return choice;
        }
        choice.warning = L"karvelo: KARVELO_LANG='" + FromUtf8(variable) +
                         L"' is not a language of the program (" + CodeList(available) +
                         L"); ignored\n";
    }
    // Called only when nothing earlier decided, so the system is not asked needlessly.
    choice.language = systemLanguage();
    return choice;
}

} // namespace afx
