/*
 * Puts what the grid and the read-outs show into sentences, by filling formats of the string table
 * with texts the caller has already read from the controls. A list is first joined into one string
 * and then goes into its format as a single argument. CellContent describes one cell and
 * WithPassedGivens adds to such a description, while UnitReading and ReadOutsReading put several
 * values into one sentence. Nothing is kept between calls.
 */
#include "GridSpeech.h"

#include "Texts.h"
#include "res/resource.h"

namespace karvelo::speech {
namespace {

// The items joined by `separator`.
std::wstring Joined(const std::vector<std::wstring>& items, const std::wstring& separator) {
    std::wstring out;
    for (const std::wstring& item : items) {
        // No separator stands before the first text, so {8, 7, 6} becomes "8 7 6" and an empty
        // list an empty string.
        if (!out.empty()) {
            out += separator;
        }
        out += item;
    }
    return out;
}

// String `id`, a format with one %ls, filled in with `value`.
std::wstring Formatted(UINT id, const std::wstring& value) {
    CString text;
    text.Format(ResourceText(id), value.c_str());
    return text.Str();
}

} // namespace

std::wstring CellContent(bool given, const std::wstring& text, const std::vector<int>& notes) {
    // Shown text wins over notes: the notes of a filled cell are not mentioned.
    if (!text.empty()) {
        return Formatted(given ? IDS_CELL_GIVEN : IDS_CELL_ENTERED, text);
    }
    if (notes.empty()) {
        return ResourceText(IDS_CELL_EMPTY).Str();
    }
    std::vector<std::wstring> digits;
    for (int digit : notes) {
        digits.push_back(std::to_wstring(digit));
    }
    return Formatted(IDS_CELL_NOTES, Joined(digits, L" "));
}

std::wstring WithPassedGivens(const std::wstring& content, const std::vector<std::wstring>& passed) {
    if (passed.empty()) {
        return content;
    }
    CString text;
    text.Format(ResourceText(IDS_CELL_PASSED_GIVENS), content.c_str(),
                Joined(passed, L" ").c_str());
    return text.Str();
}

std::wstring OnlyGivensAhead(const std::vector<std::wstring>& givens) {
    return Formatted(IDS_ONLY_GIVENS_AHEAD, Joined(givens, L" "));
}

std::wstring UnitReading(UnitKind kind, int unit, const std::array<std::wstring, 9>& cells) {
    std::vector<std::wstring> items;
    int empty = 0;
    for (const std::wstring& cell : cells) {
        // Blanks are counted and also replaced by a word, so that a listener can tell the position
        // of each digit.
        empty += cell.empty() ? 1 : 0;
        items.push_back(cell.empty() ? ResourceText(IDS_READ_EMPTY_CELL).Str() : cell);
    }
    const UINT format = kind == UnitKind::Row      ? IDS_READ_ROW
                        : kind == UnitKind::Column ? IDS_READ_COLUMN
                                                   : IDS_READ_BOX;
    CString text;
    // The three formats share this argument order: number from 1, list, count of blanks.
    text.Format(ResourceText(format), unit + 1,
                Joined(items, ResourceText(IDS_LIST_SEPARATOR).Str()).c_str(), empty);
    return text.Str();
}

std::wstring ReadOutsReading(const std::wstring& generateMs, const std::wstring& solveMs,
                             const std::wstring& known, const std::wstring& entropy) {
    auto value = [](const std::wstring& shown) {
        return shown.empty() ? ResourceText(IDS_NO_VALUE).Str() : shown;
    };
    auto milliseconds = [&](const std::wstring& shown) {
        // An empty time gets the "no value" text without a unit after it.
        return shown.empty() ? value(shown) : Formatted(IDS_MILLISECONDS, shown);
    };
    CString text;
    text.Format(ResourceText(IDS_READ_READOUTS), milliseconds(generateMs).c_str(),
                milliseconds(solveMs).c_str(), value(known).c_str(), value(entropy).c_str());
    return text.Str();
}

} // namespace karvelo::speech
