#include "Traditional.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace karvelo::logic {

namespace {

// The characters of the library's Chinese texts that Traditional Chinese writes otherwise.
constexpr std::pair<std::string_view, std::string_view> kConverted[] = {
    {"个", "個"}, {"为", "為"}, {"内", "內"}, {"剑", "劍"}, {"动", "動"},
    {"区", "區"}, {"单", "單"}, {"双", "雙"}, {"块", "塊"}, {"坟", "墳"},
    {"宫", "宮"}, {"对", "對"}, {"强", "強"}, {"态", "態"}, {"据", "據"},
    {"数", "數"}, {"显", "顯"}, {"枢", "樞"}, {"环", "環"}, {"纽", "紐"},
    {"组", "組"}, {"观", "觀"}, {"链", "鏈"}, {"隐", "隱"}, {"鱼", "魚"},
};

// Taiwan's words for a row and a column.
constexpr std::string_view kRowWord = "列", kColumnWord = "行";

// The characters of those texts that both scripts write alike.
constexpr std::u32string_view kAlike =
    U"、。一三不中以值元全列制剩只唯四在域填墓套字嵌巧形必性所技排是有未根格母水的直知矩空"
    U"第能行都除（），：；";

// The code point at `at` of valid UTF-8 and its length in bytes; the texts are the library's own.
char32_t DecodeAt(std::string_view text, std::size_t at, std::size_t& length) {
    const auto b = static_cast<unsigned char>(text[at]);
    length = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
    char32_t c = length == 1 ? b : b & (0x7F >> length);
    for (std::size_t j = 1; j < length && at + j < text.size(); ++j) {
        c = (c << 6) | (static_cast<unsigned char>(text[at + j]) & 0x3F);
    }
    return c;
}

// The first code point of a UTF-8 literal.
char32_t First(std::string_view text) {
    std::size_t length = 0;
    return DecodeAt(text, 0, length);
}

} // namespace

std::string ToTraditional(std::string_view simplified, bool swapLines) {
    // The characters change but keep their UTF-8 length (all three bytes), so the text is
    // rewritten piece by piece: each character's bytes, or its replacement's.
    std::string out;
    out.reserve(simplified.size());
    for (std::size_t i = 0, length = 0; i < simplified.size(); i += length) {
        const char32_t c = DecodeAt(simplified, i, length);
        std::string_view piece = simplified.substr(i, length);
        // A row's or a column's number stands right before its word: "第4行", "第2、7列".
        const bool numbered = i > 0 && simplified[i - 1] >= '0' && simplified[i - 1] <= '9';
        if (swapLines && numbered && (c == U'行' || c == U'列')) {
            piece = c == U'行' ? kRowWord : kColumnWord; // the mainland's row is Taiwan's 列
        } else {
            for (const auto& [from, to] : kConverted) {
                if (piece == from) {
                    piece = to;
                    break;
                }
            }
        }
        out += piece;
    }
    return out;
}

bool IsKnownChineseCharacter(char32_t c) {
    return kAlike.find(c) != std::u32string_view::npos ||
           std::any_of(std::begin(kConverted), std::end(kConverted),
                       [c](const auto& pair) { return First(pair.first) == c || First(pair.second) == c; });
}

} // namespace karvelo::logic
