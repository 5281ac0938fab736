#include "Traditional.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

namespace karvelo::logic {

namespace {

// The characters of the library's Chinese texts that Traditional Chinese writes otherwise.
constexpr std::pair<char32_t, char32_t> kConverted[] = {
    {U'个', U'個'}, {U'为', U'為'}, {U'内', U'內'}, {U'剑', U'劍'}, {U'动', U'動'},
    {U'区', U'區'}, {U'单', U'單'}, {U'双', U'雙'}, {U'块', U'塊'}, {U'坟', U'墳'},
    {U'宫', U'宮'}, {U'对', U'對'}, {U'强', U'強'}, {U'态', U'態'}, {U'据', U'據'},
    {U'数', U'數'}, {U'显', U'顯'}, {U'枢', U'樞'}, {U'环', U'環'}, {U'纽', U'紐'},
    {U'组', U'組'}, {U'观', U'觀'}, {U'链', U'鏈'}, {U'隐', U'隱'}, {U'鱼', U'魚'},
};

// The characters of those texts that both scripts write alike.
constexpr std::u32string_view kAlike =
    U"、。一三不中以值元全列制剩只唯四在域填墓套字嵌巧形必性所技排是有未根格母水的直知矩空"
    U"第能行都除（），：；";

char32_t Converted(char32_t c) {
    for (const auto& [simplified, traditional] : kConverted) {
        if (c == simplified) {
            return traditional;
        }
    }
    return c;
}

// UTF-8 to code points and back; the texts are the library's own, so valid UTF-8.
std::u32string Decode(std::string_view text) {
    std::u32string out;
    for (std::size_t i = 0; i < text.size();) {
        const auto b = static_cast<unsigned char>(text[i]);
        const int length = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
        char32_t c = length == 1 ? b : b & (0x7F >> length);
        for (int j = 1; j < length && i + j < text.size(); ++j) {
            c = (c << 6) | (static_cast<unsigned char>(text[i + j]) & 0x3F);
        }
        out += c;
        i += static_cast<std::size_t>(length);
    }
    return out;
}

std::string Encode(std::u32string_view text) {
    std::string out;
    for (char32_t c : text) {
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

} // namespace

std::string ToTraditional(std::string_view simplified, bool swapLines) {
    std::u32string text = Decode(simplified);
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A row's or a column's number stands right before its word: "第4行", "第2、7列".
        const bool numbered = i > 0 && text[i - 1] >= U'0' && text[i - 1] <= U'9';
        if (swapLines && numbered && (text[i] == U'行' || text[i] == U'列')) {
            text[i] = text[i] == U'行' ? U'列' : U'行';
        } else {
            text[i] = Converted(text[i]);
        }
    }
    return Encode(text);
}

bool IsKnownChineseCharacter(char32_t c) {
    return kAlike.find(c) != std::u32string_view::npos ||
           std::any_of(std::begin(kConverted), std::end(kConverted),
                       [c](const auto& pair) { return pair.first == c || pair.second == c; });
}

} // namespace karvelo::logic
