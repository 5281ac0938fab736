// The Chinese step texts in Traditional characters as Taiwan writes them: the library's own
// vocabulary, character by character, and rows and columns by Taiwan's words for them.
#pragma once

#include <string>
#include <string_view>

namespace karvelo::logic {

// `simplified`, a text of this library in Simplified Chinese (UTF-8), in Traditional characters.
// Where `swapLines` is set, the words for a numbered row and column trade places, as Taiwan calls
// a row 列 and a column 行: "第4行第6列" (row 4, column 6) becomes "第4列第6行".
std::string ToTraditional(std::string_view simplified, bool swapLines);

// Whether ToTraditional knows the character: one it converts, or one written alike in both
// scripts. The library's Chinese texts use no other (its tests check that).
bool IsKnownChineseCharacter(char32_t c);

} // namespace karvelo::logic
