// The companion command line's parsing, checking and formatting, kept apart from main() so that
// tests can drive each piece directly.
//
// A puzzle line holds 81 cells: '1'..'9' a given, '0' or '.' an empty cell; white space anywhere
// is ignored. Lines are read as a stream of bytes, so a line of any length or content costs the
// same fixed memory: only the first 81 cells are kept, the rest are only counted.
#pragma once

#include "SudokuBoard.h"
#include "Units.h"

#include <array>
#include <cstdint>
#include <istream>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace karvelo::cli {

using Cells = std::array<int, 81>;

// --- reading puzzle lines ---------------------------------------------------------------------

// Takes one line byte by byte (without its '\n') and says whether it was a puzzle.
class PuzzleLineParser {
public:
    void Feed(char ch);
    // True when the line held exactly 81 cells and nothing else but white space.
    bool Ok() const { return m_badColumn == 0 && m_cellCount == 81; }
    // Why the line is not a puzzle; empty when Ok().
    std::string Error() const;
    const Cells& GetCells() const { return m_cells; }

private:
    Cells m_cells{};
    std::uint64_t m_cellCount = 0;
    std::uint64_t m_column = 0;    // bytes seen so far
    std::uint64_t m_badColumn = 0; // 1-based column of the first byte that is no cell, 0 if none
    unsigned char m_badByte = 0;
};

// Parses a whole line at once; on failure `error` says why.
bool ParsePuzzleLine(std::string_view line, Cells& cells, std::string& error);

// Calls onLine(lineNumber, parser) for every line of `in`, numbered from 1. A last line without
// '\n' counts; an empty input has no lines.
template <typename OnLine> void ForEachPuzzleLine(std::istream& in, OnLine onLine);

// --- checking and solving ---------------------------------------------------------------------

// The first digit that repeats in a unit, in the order the board's Load examines them (rows,
// then columns, then boxes); values outside 1..9 are passed over.
std::optional<UnitFault> FindConflict(const Cells& cells);

// A repeated digit as the user reads it, units numbered from 1: "digit 5 repeated in row 3",
// "... in box 9 (rows 7-9, columns 7-9)".
std::string Describe(const UnitFault& repeat);

// Loads `cells` into the board; on refusal `error` says why.
bool LoadPuzzle(CSudokuBoard& board, const Cells& cells, std::string& error);

struct Answer {
    int count = 0;       // solutions found, at most the limit
    bool capped = false; // the search stopped at the limit
    Cells solution{};    // the first solution found, all 0 when there is none
    double ms = 0.0;     // time of the search, copy and table building included
};

// The show-answer search on the board's current puzzle (SolvePuzzle), stopping at `limit` (at
// least 1), timed.
Answer ShowAnswer(CSudokuBoard& board, int limit);

// --- formatting -------------------------------------------------------------------------------

std::string FormatGrid(const int grid[9][9]);
std::string FormatCells(const Cells& cells);
std::string FormatEntropy(double entropy);     // "%lf": fixed, six decimals
std::string FormatCount(const Answer& answer); // "1", ">1000"

// --- the command line -------------------------------------------------------------------------

enum class Command { None, Generate, Solve, Check, Rate, Explain };

struct Options {
    Command command = Command::None;
    bool help = false;
    bool version = false;
    bool json = false;
    int level = 1;
    int count = 1;
    std::optional<unsigned> seed; // none: the current time
    int limit = kAnswerLimit;
    // generate --rating MIN[-MAX], in tenths of the scale; none: any rating.
    std::optional<std::pair<int, int>> rating;
    long long tries = 100000;             // generate --tries: puzzles made per one in range
    int threads = 0; // --threads (rate, explain, generate --rating): the chain searches'; 0 one per core
    std::vector<std::string> files; // none: standard input; "-" also names it
};

// Reads the arguments after the program name. On failure `error` says what is wrong.
bool ParseArguments(const std::vector<std::string>& args, Options& options, std::string& error);

extern const char* const kHelpText;

// rate and explain (CliRate.cpp): answers one puzzle line; false when it was bad.
bool RateLine(const Options& options, CSudokuBoard& board, const std::string& source,
              std::uint64_t lineNumber, const PuzzleLineParser& parser, std::ostream& out,
              std::ostream& err);
// generate --rating (CliRate.cpp): generates until each puzzle's rating is in range.
int RunGenerateRated(const Options& options, std::ostream& out, std::ostream& err);
// "4.2" for 42.
std::string FormatRating(int tenths);
// Reads "MIN[-MAX]" (decimals with at most one place, 1.0 to 20.0) into tenths.
bool ParseRatingRange(const std::string& text, std::pair<int, int>& range);

// Runs the whole program: the exit status is 0 when all went well, 1 when some input line or file
// was bad, 2 when the arguments were.
int Run(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
        std::ostream& err);

// --- template definitions ---------------------------------------------------------------------

template <typename OnLine> void ForEachPuzzleLine(std::istream& in, OnLine onLine) {
    char buffer[4096];
    std::uint64_t lineNumber = 1;
    PuzzleLineParser parser;
    bool pending = false; // the current line has at least one byte
    while (in) {
        in.read(buffer, sizeof buffer);
        std::streamsize got = in.gcount();
        for (std::streamsize i = 0; i < got; ++i) {
            if (buffer[i] == '\n') {
                onLine(lineNumber++, parser);
                parser = PuzzleLineParser();
                pending = false;
            } else {
                parser.Feed(buffer[i]);
                pending = true;
            }
        }
    }
    if (pending)
        onLine(lineNumber, parser);
}

} // namespace karvelo::cli
