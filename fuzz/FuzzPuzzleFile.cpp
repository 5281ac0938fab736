// Fuzz target for puzzle files: the bytes of a file through the import's own reader, then, as the
// import does with 81 values, through loading. The reader must never ask for a byte after the
// end, never deliver more than 81 values, and deliver exactly the numbers a plain reading of the
// text finds; loading must accept exactly the puzzles whose values are 0 to 9 with no digit
// repeated in a row, column or box, and leave the board untouched otherwise.
#include "PuzzleFile.h"
#include "SudokuBoard.h"

#include <charconv>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace {

void Require(bool condition) {
    if (!condition)
        std::abort();
}

// The numbers of `text` as the file form defines them, found another way: white space, then a
// sign and a run of digits taken whole, its value clamped to the range of int.
int PlainReading(std::string_view text, int values[81]) {
    const auto isSpace = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    std::size_t at = 0;
    int count = 0;
    while (count < 81) {
        while (at < text.size() && isSpace(text[at]))
            ++at;
        const bool negative = at < text.size() && text[at] == '-';
        if (at < text.size() && (text[at] == '-' || text[at] == '+'))
            ++at;
        const std::size_t digits = at;
        while (at < text.size() && isDigit(text[at]))
            ++at;
        if (at == digits)
            break;
        unsigned long long magnitude = 0;
        const auto [end, error] =
            std::from_chars(text.data() + digits, text.data() + at, magnitude);
        Require(end == text.data() + at);
        const long long beyond = static_cast<long long>(INT_MAX) + 1;
        long long value =
            error == std::errc() && magnitude <= static_cast<unsigned long long>(beyond)
                ? static_cast<long long>(magnitude)
                : beyond;
        value = negative ? -value : value;
        values[count++] = static_cast<int>(value > INT_MAX ? INT_MAX : value);
    }
    return count;
}

bool IsValidPuzzle(const int values[81]) {
    for (int k = 0; k < 81; ++k)
        if (values[k] < 0 || values[k] > 9)
            return false;
    for (int unit = 0; unit < 27; ++unit) {
        bool seen[10] = {};
        for (int i = 0; i < 9; ++i) {
            const int k = unit < 9 ? unit * 9 + i
                          : unit < 18
                              ? i * 9 + (unit - 9)
                              : ((unit - 18) / 3 * 3 + i / 3) * 9 + (unit - 18) % 3 * 3 + i % 3;
            const int v = values[k];
            if (v != 0 && seen[v])
                return false;
            seen[v] = true;
        }
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    int values[81];
    std::size_t at = 0;
    bool ended = false;
    const int n = ReadPuzzleValues(
        [&]() {
            Require(!ended); // asked again after the end
            if (at == size) {
                ended = true;
                return -1;
            }
            return static_cast<int>(data[at++]);
        },
        values);
    Require(n >= 0 && n <= 81);

    int expected[81];
    Require(PlainReading(text, expected) == n &&
            std::memcmp(values, expected, n * sizeof(int)) == 0);
    if (n < 81)
        return 0;

    static const CSudokuBoard before = [] {
        CSudokuBoard board;
        for (int k = 0; k < 81; ++k)
            board.m_puzzle[k / 9][k % 9] = k % 9 == k / 9 ? k % 9 + 1 : 0;
        board.m_state = 2;
        board.m_solutionCount = 7;
        board.m_blankCount = 72;
        return board;
    }();
    CSudokuBoard board = before;
    const bool valid = IsValidPuzzle(values);
    Require(board.Load(values) == (valid ? 1 : 0));
    if (!valid) {
        Require(std::memcmp(board.m_puzzle, before.m_puzzle, sizeof board.m_puzzle) == 0 &&
                std::memcmp(board.m_solution, before.m_solution, sizeof board.m_solution) == 0 &&
                board.m_state == before.m_state &&
                board.m_solutionCount == before.m_solutionCount &&
                board.m_blankCount == before.m_blankCount);
        return 0;
    }
    int blanks = 0;
    for (int k = 0; k < 81; ++k) {
        Require(board.m_puzzle[k / 9][k % 9] == values[k] && board.m_solution[k / 9][k % 9] == 0);
        blanks += values[k] == 0;
    }
    Require(board.m_state == 1 && board.m_solutionCount == 0 && board.m_blankCount == blanks);
    return 0;
}
