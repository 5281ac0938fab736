// What screen readers say of the grid and the read-outs, composed from what the cells and the
// read-outs show, in the texts of the string table. No window code: the main dialog reads its
// controls and hands the texts on.
#pragma once

#include "Units.h"

#include <array>
#include <string>
#include <vector>

namespace karvelo::speech {

// A cell as its description says: "已知数 8" for a given, "已填 5" for the player's entry (or the
// shown answer), "笔记 1 3 7" for an empty cell with notes, "空格" for one without. `text` is what
// the cell shows; `notes` the digits noted, ascending.
std::wstring CellContent(bool given, const std::wstring& text, const std::vector<int>& notes);

// The description of a cell reached over givens: "空格，经过 8 7 6" (`passed` in the order passed).
std::wstring WithPassedGivens(const std::wstring& content, const std::vector<std::wstring>& passed);
// An arrow key that found no cell to fill in, only givens, before the edge: "后面没有空格，已知数 4 8".
std::wstring OnlyGivensAhead(const std::vector<std::wstring>& givens);

// Row, column or box `unit` (0 to 8, as engine/Units.h numbers them) as its nine cells show, in
// visiting order: "第3行：空，8，7，6，空，空，空，3，空；还有5个空格".
std::wstring UnitReading(UnitKind kind, int unit, const std::array<std::wstring, 9>& cells);

// The read-outs, each as it shows; an empty one as "无":
// "出题 12 ms，解题 3 ms，已知 33，信息熵 0.197531".
std::wstring ReadOutsReading(const std::wstring& generateMs, const std::wstring& solveMs,
                             const std::wstring& known, const std::wstring& entropy);

} // namespace karvelo::speech
