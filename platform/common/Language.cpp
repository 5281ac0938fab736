// The window's language: which one is current, its catalog, and the translation of messages.
// The program's own texts (kSourceLanguage) need no catalog; every other language reads its own
// from the program's resources the first time it is chosen.
#include "platform/Language.h"
#include "platform/String.h"
#include "platform/common/Backend.h"
#include "platform/common/Catalog.h"

#include <cstdlib>
#include <map>
#include <unordered_map>

namespace afx {
namespace {

// One language as the program has used it: its catalog, and every message looked up so far in
// wide text. Kept for the program's life, so that the texts handed out stay valid however often
// the language changes.
struct LanguageState {
    Catalog catalog;
    std::unordered_map<std::wstring, std::wstring> texts;
};

std::string& CurrentCode() {
    static std::string code = kSourceLanguage;
    return code;
}

LanguageState& StateOf(const std::string& code) {
    static std::map<std::string, LanguageState> states;
    auto found = states.find(code);
    if (found == states.end()) {
        found = states.emplace(code, LanguageState{}).first;
        found->second.catalog = Catalog(backend::CatalogBytes(code));
    }
    return found->second;
}

} // namespace

const std::string& CurrentLanguage() {
    return CurrentCode();
}

std::vector<std::string> AvailableLanguages() {
    std::vector<std::string> codes{kSourceLanguage};
    for (std::string& code : backend::CatalogCodes()) {
        if (code != kSourceLanguage) {
            codes.push_back(std::move(code));
        }
    }
    return codes;
}

bool SetLanguage(std::string_view code) {
    for (const std::string& available : AvailableLanguages()) {
        if (available == code) {
            CurrentCode() = available;
            return true;
        }
    }
    return false;
}

namespace backend {

StartChoice StartLanguage(const std::vector<std::wstring>& arguments) {
    const std::vector<std::string> available = AvailableLanguages();
    StartChoice choice = ChooseStartLanguage(
        arguments, [](const char* name) { return std::getenv(name); },
        [&available] { return SystemLanguage(available); }, available);
    if (choice.run) {
        SetLanguage(choice.language);
    }
    return choice;
}

} // namespace backend
} // namespace afx

const wchar_t* TrCtx(const wchar_t* context, const wchar_t* text) {
    const std::string& code = afx::CurrentLanguage();
    if (text == nullptr || code == afx::kSourceLanguage) {
        return text;
    }
    afx::LanguageState& state = afx::StateOf(code);
    std::wstring key = context != nullptr && *context != L'\0'
                           ? std::wstring(context) + L'\x04' + text
                           : std::wstring(text);
    auto found = state.texts.find(key);
    if (found == state.texts.end()) {
        const auto translation =
            state.catalog.Find(context != nullptr ? ToUtf8(context) : std::string{}, ToUtf8(text));
        found = state.texts.emplace(std::move(key), translation ? FromUtf8(*translation) : text)
                    .first;
    }
    return found->second.c_str();
}

const wchar_t* Tr(const wchar_t* text) {
    return TrCtx(nullptr, text);
}
