// The pieces of the command line: reading a puzzle line, explaining a refusal, the show-answer
// search and the arguments.
#include "CliCore.h"
#include "PuzzleSets.h"
#include "SudokuBoard.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

using karvelo::cli::Answer;
using karvelo::cli::Cells;
using karvelo::cli::Command;
using karvelo::cli::Options;

// One solution; the sample of the data folder.
const std::string kUnique =
    "367295148592418673814763925639157482285934716741682359158376294473529861926841537";

// Uses EXPECT rather than ASSERT because a fatal assertion can't return from a function with a
// result. After a failed parse the test goes on with whatever the cells then hold.
Cells CellsOf(const std::string& text) {
    Cells cells{};
    std::string error;
    EXPECT_TRUE(karvelo::cli::ParsePuzzleLine(text, cells, error)) << error;
    return cells;
}

// A 17-clue puzzle and its single solution.
const std::string kSparse =
    ".................1.....2.3......3.2...1.4......5....6..3......4.7..8...962...7...";
const std::string kSparseSolution =
    "953168742862734951417952836746893125281645397395271468138529674574386219629417583";

// A puzzle with the solution `kUnique` minus its first `holes` cells.
std::string WithHoles(int holes) {
    // `holes` has to stay within 0 to 81, since fill_n doesn't check the end of the string.
    // WithHoles(10) blanks row 1 and the first cell of row 2.
    std::string text = kUnique;
    std::fill_n(text.begin(), holes, '0');
    return text;
}

// --- puzzle lines -----------------------------------------------------------------------------

TEST(PuzzleLine, AcceptsDigitsDotsAndWhiteSpace) {
    // The same puzzle as WithHoles(10), with its ten empty cells written as dots instead of zeros.
    std::string dotted = WithHoles(10);
    std::replace(dotted.begin(), dotted.begin() + 10, '0', '.');
    std::string spaced;
    // Puts a blank before each digit and a tab as well at the start of each row, so no two cells
    // are adjacent. The " \r" added below stands for the end of a line with a CRLF break.
    for (std::size_t i = 0; i < kUnique.size(); ++i)
        spaced += (i % 9 == 0 ? "\t " : " ") + kUnique.substr(i, 1);
    spaced += " \r";

    for (const std::string& text : {WithHoles(10), dotted, spaced}) {
        Cells cells{};
        std::string error;
        ASSERT_TRUE(karvelo::cli::ParsePuzzleLine(text, cells, error)) << text << ": " << error;
        EXPECT_TRUE(error.empty());
        // FormatCells writes an empty cell as 0 whichever way it was read, so the dotted text
        // comes back with zeros. The spaced text was built from the full grid and has to come back
        // as kUnique.
        EXPECT_EQ(karvelo::cli::FormatCells(cells), text == spaced ? kUnique : WithHoles(10));
    }
}

TEST(PuzzleLine, RefusesWithTheReason) {
    struct Case {
        std::string text;
        std::string error;
    };
    // Columns are 1-based: 40 good characters and then x give column 41. A bad character takes
    // precedence over a wrong cell count, as the ':' after 81 good cells and the '+' after 80
    // show. The apostrophe, which the messages use as their quote mark, is reported in hex like
    // the unprintable bytes. The NUL case passes its length 3, because a plain literal would end
    // before the NUL.
    const Case cases[] = {
        {"", "no cells, expected 81"},
        {"   \r", "no cells, expected 81"},
        {kUnique.substr(1), "80 cells, expected 81"},
        {kUnique + "1", "82 cells, expected 81"},
        {std::string(1000000, '.'), "1000000 cells, expected 81"},
        {kUnique.substr(0, 40) + "x" + kUnique.substr(40), "unexpected 'x' at column 41"},
        {kUnique + ":1", "unexpected ':' at column 82"},
        {std::string("12\0", 3) + kUnique, "unexpected byte 0x00 at column 3"},
        {"\xE4\xB8\x80" + kUnique, "unexpected byte 0xE4 at column 1"},
        {"'" + kUnique, "unexpected byte 0x27 at column 1"},
        {kUnique.substr(0, 80) + "+", "unexpected '+' at column 81"},
    };
    for (const Case& c : cases) {
        Cells cells{};
        std::string error;
        EXPECT_FALSE(karvelo::cli::ParsePuzzleLine(c.text, cells, error)) << c.error;
        // Compares just the beginning, because a message may go on after the part given here, for
        // instance with the list of accepted characters.
        EXPECT_EQ(error.substr(0, c.error.size()), c.error);
    }
}

// --- refusals -----------------------------------------------------------------------------------

TEST(LoadPuzzle, NamesTheUnitAndDigitOfTheFirstRepeat) {
    struct Case {
        int firstCell, secondCell; // two cells that get the same digit in an empty grid
        std::string error;
    };
    // Each pair shares exactly one unit, so just one message is possible. Cells 30 and 50, for
    // example, are row 4, column 4 and row 6, column 6: different rows and columns, the same box
    // 5. Cells are 0-based here, while the messages count from 1.
    const Case cases[] = {
        {2 * 9 + 0, 2 * 9 + 8, "digit 5 repeated in row 3"},
        {0 * 9 + 6, 8 * 9 + 6, "digit 5 repeated in column 7"},
        {3 * 9 + 3, 5 * 9 + 5, "digit 5 repeated in box 5 (rows 4-6, columns 4-6)"},
        {6 * 9 + 7, 8 * 9 + 6, "digit 5 repeated in box 9 (rows 7-9, columns 7-9)"},
        {0 * 9 + 0, 1 * 9 + 1, "digit 5 repeated in box 1 (rows 1-3, columns 1-3)"},
    };
    for (const Case& c : cases) {
        Cells cells{};
        cells[c.firstCell] = cells[c.secondCell] = 5;
        CSudokuBoard board;
        std::string error;
        EXPECT_FALSE(karvelo::cli::LoadPuzzle(board, cells, error));
        EXPECT_EQ(error, c.error);
    }
}

TEST(LoadPuzzle, ReportsRowsBeforeColumnsAndBoxes) {
    // 7 twice in column 1 and in box 1, and 3 twice in row 9: the row is what Load meets first.
    Cells cells{};
    // These are cells 0 and 9, while the 3s are at 76 and 80. A check that went cell by cell would
    // name the 7 first, so the expected message holds only if the rows are finished before columns
    // and boxes.
    cells[0] = cells[9] = 7;
    cells[8 * 9 + 4] = cells[8 * 9 + 8] = 3;
    CSudokuBoard board;
    std::string error;
    EXPECT_FALSE(karvelo::cli::LoadPuzzle(board, cells, error));
    EXPECT_EQ(error, "digit 3 repeated in row 9");
}

TEST(LoadPuzzle, AcceptsConflictFreePuzzles) {
    // The two extremes, an empty and a full grid, and one in between. The texts use 0 and not dots
    // for empty cells, since the comparison below is with FormatGrid's output.
    for (const std::string& text : {std::string(81, '0'), kUnique, WithHoles(50)}) {
        CSudokuBoard board;
        std::string error;
        EXPECT_TRUE(karvelo::cli::LoadPuzzle(board, CellsOf(text), error)) << error;
        EXPECT_EQ(karvelo::cli::FormatGrid(board.m_puzzle), text);
    }
}

// --- the show-answer search -----------------------------------------------------------------

Answer Solve(const std::string& puzzle, int limit) {
    // Loads into a new board on each call, so no case can depend on the search before it. The
    // limit goes to ShowAnswer unchanged.
    CSudokuBoard board;
    std::string error;
    EXPECT_TRUE(karvelo::cli::LoadPuzzle(board, CellsOf(puzzle), error)) << error;
    return karvelo::cli::ShowAnswer(board, limit);
}

TEST(ShowAnswer, CountsCapsAndCapturesTheFirstSolution) {
    // Cell (1, 9) sees 1-3 in its row and 4-9 in its column: no candidate, yet no repeat.
    std::string unsolvable = "123" + std::string(78, '0');
    // Rows are 0-based here: r = 1 puts 4 at index 17 and r = 6 puts 9 at index 62, both in the
    // last column. LoadPuzzle accepts the grid because no digit repeats, so it's the search that
    // has to find there is no solution.
    for (int r = 1; r <= 6; ++r)
        unsolvable[r * 9 + 8] = static_cast<char>('0' + r + 3);

    struct Case {
        std::string puzzle;
        int limit;
        std::string count;
    };
    // Reaching the limit already counts as capped: kSparse has one solution, yet with limit 1 its
    // count is ">1", because the search stops there without knowing whether more follow. With
    // limit 1000 the same puzzle gives a plain "1".
    const Case cases[] = {
        {kSparse, 1000, "1"},
        {kSparse, 1, ">1"},
        {std::string(81, '0'), 1000, ">1000"},
        {std::string(81, '0'), 2, ">2"},
        {unsolvable, 1000, "0"},
        {kUnique, 1000, "1"},
    };
    for (const Case& c : cases) {
        Answer answer = Solve(c.puzzle, c.limit);
        EXPECT_EQ(karvelo::cli::FormatCount(answer), c.count) << c.puzzle;
        EXPECT_EQ(answer.capped, c.count[0] == '>');
        // Without a solution the answer's cells stay zero, so the checks of givens and validity
        // below would fail and are skipped.
        if (c.count == "0") {
            EXPECT_EQ(karvelo::cli::FormatCells(answer.solution), std::string(81, '0'));
            continue;
        }
        int grid[9][9];
        for (int k = 0; k < 81; ++k) {
            grid[k / 9][k % 9] = answer.solution[k];
            // Both signs for an empty cell have to be excluded, as kSparse uses dots and the other
            // puzzles zeros. The remaining characters are givens, which the solution must keep.
            if (c.puzzle[k] != '0' && c.puzzle[k] != '.') {
                EXPECT_EQ(answer.solution[k], c.puzzle[k] - '0') << "given " << k << " changed";
            }
        }
        EXPECT_TRUE(karvelo::testing::IsValidSolution(grid)) << c.puzzle;
    }
    // An exact comparison is possible here because kSparse has a single solution. For the empty
    // grid any valid solution will do.
    EXPECT_EQ(karvelo::cli::FormatCells(Solve(kSparse, 1000).solution), kSparseSolution);
}

TEST(ShowAnswer, AgreesWithTheIndependentCountsOfTheMultiSet) {
    const auto set = karvelo::testing::LoadSet("multi-1000.txt");
    CSudokuBoard board;
    // Takes every 25th puzzle, starting with the first, to keep the run short. One board serves
    // them all, so this also fails if LoadPuzzle leaves anything of the previous puzzle that
    // changes the count.
    for (std::size_t i = 0; i < set.size(); i += 25) {
        std::string error;
        ASSERT_TRUE(karvelo::cli::LoadPuzzle(board, set[i].cells, error)) << error;
        Answer answer = karvelo::cli::ShowAnswer(board, 1000);
        // The set's own counts may lie above the limit, so they are cut to it: 1500 would become
        // 1000 and capped, 999 stays 999 and uncapped. Exactly 1000 is capped too, hence the >=
        // below.
        EXPECT_EQ(answer.count, std::min(set[i].solutions, 1000)) << "puzzle " << i + 1;
        EXPECT_EQ(answer.capped, set[i].solutions >= 1000) << "puzzle " << i + 1;
    }
}

// --- arguments --------------------------------------------------------------------------------

TEST(Arguments, ReadsCommandsOptionsAndFiles) {
    // The same object goes through all the calls of this test, so ParseArguments has to set back
    // what an earlier call left. The json flag set by the second call must be false after the
    // third, and threads must fall from 8 to 0.
    Options o;
    std::string error;
    ASSERT_TRUE(karvelo::cli::ParseArguments({"generate"}, o, error)) << error;
    EXPECT_EQ(o.command, Command::Generate);
    EXPECT_EQ(o.level, 1);
    EXPECT_EQ(o.count, 1);
    EXPECT_FALSE(o.seed.has_value());
    EXPECT_FALSE(o.json);

    // Mixes both ways to give a value, as the next argument and after an equals sign. The seed is
    // the largest 32-bit unsigned number.
    ASSERT_TRUE(karvelo::cli::ParseArguments(
        {"generate", "--level", "3", "--count=5", "--seed", "4294967295", "--json"}, o, error));
    EXPECT_EQ(o.level, 3);
    EXPECT_EQ(o.count, 5);
    EXPECT_EQ(o.seed, 4294967295u);
    EXPECT_TRUE(o.json);

    // A lone "-" counts as a file, and "--" ends the options without being a file itself. The
    // "--json" after it is therefore a file name, and the flag stays off.
    ASSERT_TRUE(karvelo::cli::ParseArguments({"solve", "a.txt", "--limit=2", "-", "--", "--json"},
                                             o, error));
    EXPECT_EQ(o.command, Command::Solve);
    EXPECT_EQ(o.limit, 2);
    EXPECT_FALSE(o.json);
    EXPECT_EQ(o.files, (std::vector<std::string>{"a.txt", "-", "--json"}));

    for (const char* command : {"rate", "explain", "generate"}) {
        ASSERT_TRUE(karvelo::cli::ParseArguments({command, "--threads", "8"}, o, error)) << command;
        EXPECT_EQ(o.threads, 8);
    }
    ASSERT_TRUE(karvelo::cli::ParseArguments({"rate"}, o, error));
    EXPECT_EQ(o.threads, 0);

    ASSERT_TRUE(karvelo::cli::ParseArguments({"check"}, o, error));
    EXPECT_EQ(o.command, Command::Check);
    EXPECT_TRUE(o.files.empty());
    EXPECT_EQ(o.limit, 1000);

    // A request for help wins over other errors: the unknown option before -h doesn't make the
    // call fail.
    for (auto args : {std::vector<std::string>{"--help"}, {"solve", "--nonsense", "-h"}}) {
        ASSERT_TRUE(karvelo::cli::ParseArguments(args, o, error));
        EXPECT_TRUE(o.help);
    }
}

TEST(Arguments, RefusesWhatItCannotUse) {
    // Many rows sit just outside a limit: level 0 and 4 around 1 to 3, count 2147483648 one above
    // the largest 32-bit int, seed 4294967296 one above the largest unsigned one, 9 threads where
    // 8 are accepted. Others give an option to a command that doesn't take it, a value to a flag,
    // or a file to generate.
    const std::vector<std::vector<std::string>> bad = {
        {},
        {"solv"},
        {"generate", "--level"},
        {"generate", "--level", "0"},
        {"generate", "--level", "4"},
        {"generate", "--level", "2x"},
        {"generate", "--count", "0"},
        {"generate", "--count", "2147483648"},
        {"generate", "--seed", "-1"},
        {"generate", "--seed", "4294967296"},
        {"generate", "--seed="},
        {"generate", "--limit", "5"},
        {"generate", "file.txt"},
        {"generate", "--json=yes"},
        {"solve", "--limit", "0"},
        {"solve", "--level", "1"},
        {"solve", "-x"},
        {"check", "--json"},
        {"check", "--limit", "5"},
        {"rate", "--threads", "9"},
        {"explain", "--threads=-1"},
        {"solve", "--threads", "2"},
        {"check", "--threads", "2"},
    };
    for (const auto& args : bad) {
        Options o;
        std::string error;
        std::string joined;
        for (const auto& a : args)
            joined += a + " ";
        EXPECT_FALSE(karvelo::cli::ParseArguments(args, o, error)) << joined;
        EXPECT_FALSE(error.empty()) << joined;
    }
}

} // namespace
