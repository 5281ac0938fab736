// Every text the main dialog gives screen readers beside what it shows: the names and
// descriptions of the cells and read-outs, and what the reading keys and the grid's keys announce.
// Each is whole, with printf-style places for what is filled in.
#pragma once

namespace karvelo::spoken {

// A cell's name: its row and column, from 1.
inline constexpr wchar_t kCellName[] = L"第%d行第%d列";
// A cell's description: what it holds. The player's entry has a word before it: Orca leaves out a
// description that the name contains, as a lone digit often is ("5" in "第1行第5列").
inline constexpr wchar_t kGivenCell[] = L"已知数 %ls";
inline constexpr wchar_t kEnteredCell[] = L"已填 %ls";
inline constexpr wchar_t kEmptyCell[] = L"空格";
// A cell reached by an arrow key: its description and the givens passed on the way, in order.
inline constexpr wchar_t kPassedGivens[] = L"%ls，经过 %ls";
// An arrow key at the last cell to fill in of its row or column, with givens beyond it.
inline constexpr wchar_t kOnlyGivensAhead[] = L"后面没有空格，已知数 %ls";

// The read-outs' names.
inline constexpr wchar_t kGenerateMsName[] = L"出题 ms";
inline constexpr wchar_t kSolveMsName[] = L"解题 ms";
inline constexpr wchar_t kKnownName[] = L"已知";
inline constexpr wchar_t kEntropyName[] = L"信息熵";

// The reading keys: a row, column or box (numbered from 1, boxes row by row), its nine cells in
// order and the number of empty ones; the read-outs.
inline constexpr wchar_t kRowReading[] = L"第%d行：%ls；还有%d个空格";
inline constexpr wchar_t kColumnReading[] = L"第%d列：%ls；还有%d个空格";
inline constexpr wchar_t kBoxReading[] = L"第%d宫：%ls；还有%d个空格";
inline constexpr wchar_t kEmptyInList[] = L"空";
inline constexpr wchar_t kListSeparator[] = L"，";
inline constexpr wchar_t kReadOuts[] = L"出题 %ls，解题 %ls，已知 %ls，信息熵 %ls";
inline constexpr wchar_t kMilliseconds[] = L"%ls ms";
inline constexpr wchar_t kNoValue[] = L"无";

// F6 and the reading keys when there is nothing for them; the first is also the message of show
// answer and submit.
inline constexpr wchar_t kNoPuzzle[] = L"当前没有题目";
inline constexpr wchar_t kNoCellToFill[] = L"没有可填的格子";
inline constexpr wchar_t kEnterGridFirst[] = L"请先按 F6 进入格子";

} // namespace karvelo::spoken
