#include "GridSpeech.h"

#include "SpokenTexts.h"
#include "platform/String.h"

namespace karvelo::speech {
namespace {

// The items joined by `separator`.
std::wstring Joined(const std::vector<std::wstring>& items, const wchar_t* separator) {
    std::wstring out;
    for (const std::wstring& item : items) {
        if (!out.empty()) {
            out += separator;
        }
        out += item;
    }
    return out;
}

std::wstring Formatted(const wchar_t* format, const std::wstring& value) {
    CString text;
    text.Format(format, value.c_str());
    return text.Str();
}

} // namespace

std::wstring CellContent(bool given, const std::wstring& text) {
    if (text.empty()) {
        return spoken::kEmptyCell;
    }
    return Formatted(given ? spoken::kGivenCell : spoken::kEnteredCell, text);
}

std::wstring WithPassedGivens(const std::wstring& content, const std::vector<std::wstring>& passed) {
    if (passed.empty()) {
        return content;
    }
    CString text;
    text.Format(spoken::kPassedGivens, content.c_str(), Joined(passed, L" ").c_str());
    return text.Str();
}

std::wstring OnlyGivensAhead(const std::vector<std::wstring>& givens) {
    return Formatted(spoken::kOnlyGivensAhead, Joined(givens, L" "));
}

std::wstring UnitReading(UnitKind kind, int unit, const std::array<std::wstring, 9>& cells) {
    std::vector<std::wstring> items;
    int empty = 0;
    for (const std::wstring& cell : cells) {
        empty += cell.empty() ? 1 : 0;
        items.push_back(cell.empty() ? spoken::kEmptyInList : cell);
    }
    const wchar_t* format = kind == UnitKind::Row      ? spoken::kRowReading
                            : kind == UnitKind::Column ? spoken::kColumnReading
                                                       : spoken::kBoxReading;
    CString text;
    text.Format(format, unit + 1, Joined(items, spoken::kListSeparator).c_str(), empty);
    return text.Str();
}

std::wstring ReadOutsReading(const std::wstring& generateMs, const std::wstring& solveMs,
                             const std::wstring& known, const std::wstring& entropy) {
    auto value = [](const std::wstring& shown) {
        return shown.empty() ? std::wstring(spoken::kNoValue) : shown;
    };
    auto milliseconds = [&](const std::wstring& shown) {
        return shown.empty() ? value(shown) : Formatted(spoken::kMilliseconds, shown);
    };
    CString text;
    text.Format(spoken::kReadOuts, milliseconds(generateMs).c_str(),
                milliseconds(solveMs).c_str(), value(known).c_str(), value(entropy).c_str());
    return text.Str();
}

} // namespace karvelo::speech
