/*
 * Turns a command line and streams of puzzle text into generated puzzles, solutions, checks or
 * ratings, and an exit status. Run parses the arguments into Options, then hands generate to a
 * generating loop and the other commands to RunLines, which walks the input files and passes each
 * parsed line to AnswerLine. For solve and check, a line goes through PuzzleLineParser, then
 * LoadPuzzle, and for solve also ShowAnswer. One CSudokuBoard is reused for a whole run, so a
 * puzzle must be loaded before it is solved and the results copied out before the next load.
 * Answers go to the output stream and messages to the error stream, and a bad line or file lowers
 * the exit status without stopping the run.
 */
#include "CliCore.h"

#include "Random.h"
#include "Solver.h"
#include "SudokuBoard.h"

#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>

namespace karvelo::cli {

namespace {

// Leaves out the line feed, so one that reached Feed would be reported as a bad byte. Accepting
// '\r' lets lines with CRLF endings parse like any others. Unlike std::isspace, it depends on no
// locale and takes a negative char.
bool IsSpace(char ch) {
    return ch == ' ' || ch == '\t' || ch == '\r' || ch == '\v' || ch == '\f';
}

// Keeps messages readable for bytes that would not show: 'x' comes out quoted, while a space, a
// quote mark, a control byte or anything above 0x7E comes out in hex, as in "byte 0xC3". The
// parameter is unsigned so that a high byte does not turn negative and print as a long hex number.
std::string ShowByte(unsigned char byte) {
    char text[16];
    if (byte >= 0x21 && byte <= 0x7E && byte != '\'')
        std::snprintf(text, sizeof text, "'%c'", static_cast<char>(byte));
    else
        std::snprintf(text, sizeof text, "byte 0x%02X", static_cast<unsigned>(byte));
    return text;
}

// Uses the steady clock, so a change of the system time during a solve cannot distort the figure.
// The double-based duration keeps fractions of a millisecond.
double MillisecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

// Three decimals give microsecond steps: 12.3456 becomes 12.346.
std::string FormatMs(double ms) {
    char text[64];
    std::snprintf(text, sizeof text, "%.3f", ms);
    return text;
}

} // namespace

// --- reading puzzle lines ---------------------------------------------------------------------

void PuzzleLineParser::Feed(char ch) {
    // Counted before anything is skipped, so columns start at 1 and include blanks. That leaves 0
    // free in m_badColumn to mean that no bad byte was seen. Columns are bytes, so a character of
    // several UTF-8 bytes takes several.
    ++m_column;
    if (IsSpace(ch))
        return;
    // -1 marks a byte that is no cell, since 0 is already the value of an empty one.
    int value = -1;
    if (ch == '.')
        value = 0;
    else if (ch >= '0' && ch <= '9')
        value = ch - '0';
    if (value < 0) {
        // Only the first bad byte is kept; later ones still advance the column but do not replace
        // it.
        if (m_badColumn == 0) {
            m_badColumn = m_column;
            m_badByte = static_cast<unsigned char>(ch);
        }
        return;
    }
    // Cells past the 81st are counted but not stored, which keeps the write inside the array and
    // still lets Error give the real total, such as "83 cells, expected 81".
    if (m_cellCount < 81)
        m_cells[m_cellCount] = value;
    ++m_cellCount;
}

// The order decides which fault is named. A bad byte comes before the count, because it also makes
// the count short: 80 digits and an 'x' are reported as the 'x', not as 80 cells. An empty string
// means no fault.
std::string PuzzleLineParser::Error() const {
    if (m_badColumn != 0)
        return "unexpected " + ShowByte(m_badByte) + " at column " + std::to_string(m_badColumn) +
               " (cells are 1-9, 0 or .)";
    if (m_cellCount == 0)
        return "no cells, expected 81";
    if (m_cellCount != 81)
        return std::to_string(m_cellCount) + " cells, expected 81";
    return {};
}

// Writes cells only on success, so the caller's old values survive a bad line. The error string is
// replaced either way and ends up empty for a good line.
bool ParsePuzzleLine(std::string_view line, Cells& cells, std::string& error) {
    PuzzleLineParser parser;
    for (char ch : line)
        parser.Feed(ch);
    error = parser.Error();
    if (parser.Ok())
        cells = parser.GetCells();
    return parser.Ok();
}

// --- checking and solving ---------------------------------------------------------------------

std::optional<UnitFault> FindConflict(const Cells& cells) {
    // Blanks are skipped because many empty cells share the value 0 in one unit and would
    // otherwise count as repeats.
    return ScanUnits(cells.data(), Blanks::Skip);
}

// Units and cells are numbered from 0 in the code and from 1 in the message. A box is also given
// by its rows and columns, since its number alone is hard to place on a grid.
std::string Describe(const UnitFault& repeat) {
    const std::string number = std::to_string(repeat.unit + 1);
    std::string text = "digit " + std::to_string(repeat.digit) + " repeated in ";
    switch (repeat.kind) {
    case UnitKind::Row:
        return text + "row " + number;
    case UnitKind::Column:
        return text + "column " + number;
    case UnitKind::Box:
        break;
    }
    // The ranges are built from the box's first cell, which has to be its top left one: a corner
    // in row index 3 and column index 6 gives "rows 4-6, columns 7-9".
    const int corner = UnitCell(UnitKind::Box, repeat.unit, 0);
    const int top = UnitOf(UnitKind::Row, corner) + 1, left = UnitOf(UnitKind::Column, corner) + 1;
    return text + "box " + number + " (rows " + std::to_string(top) + "-" +
           std::to_string(top + 2) + ", columns " + std::to_string(left) + "-" +
           std::to_string(left + 2) + ")";
}

// Load's result 1 means the board took the puzzle. On a refusal the cells are scanned again only
// to find the words for the message; if no digit repeats, the cause left to report is a value
// outside 0-9. The error string is untouched on success.
bool LoadPuzzle(CSudokuBoard& board, const Cells& cells, std::string& error) {
    if (board.Load(cells.data()) == 1)
        return true;
    const std::optional<UnitFault> repeat = FindConflict(cells);
    error = repeat ? Describe(*repeat) : "refused: a value outside 0-9";
    return false;
}

// Expects a board that LoadPuzzle has just accepted. The time covers the solve alone, not the
// copying or formatting of the result.
Answer ShowAnswer(CSudokuBoard& board, int limit) {
    auto start = std::chrono::steady_clock::now();
    SolvePuzzle(board, limit);

    Answer answer;
    answer.ms = MillisecondsSince(start);
    answer.count = board.m_solutionCount;
    // Reaching the limit counts as capped even if no further solution exists: with a limit of 2, a
    // puzzle with exactly two solutions is shown as ">2".
    answer.capped = board.m_solutionCount >= limit;
    // Copies the 9 by 9 grid as one block, row by row, so cell k of the answer is row k / 9,
    // column k % 9. Both sides must keep the same element type and size.
    std::memcpy(answer.solution.data(), board.m_solution, sizeof board.m_solution);
    return answer;
}

// --- formatting -------------------------------------------------------------------------------

std::string FormatGrid(const int grid[9][9]) {
    // Every value must be 0 to 9, as each becomes one character. Cell 40, for example, is read
    // from row 4, column 4.
    std::string text(81, '0');
    for (int k = 0; k < 81; ++k)
        text[k] = static_cast<char>('0' + grid[k / 9][k % 9]);
    return text;
}

// The flat counterpart of FormatGrid, giving the same row by row text.
std::string FormatCells(const Cells& cells) {
    std::string text(81, '0');
    for (int k = 0; k < 81; ++k)
        text[k] = static_cast<char>('0' + cells[k]);
    return text;
}

// %lf prints six decimals, so 1.5 becomes 1.500000.
std::string FormatEntropy(double entropy) {
    char text[64];
    std::snprintf(text, sizeof text, "%lf", entropy);
    return text;
}

// The '>' says that the search stopped at the limit, so the count is a lower bound: ">1000"
// against a plain "12".
std::string FormatCount(const Answer& answer) {
    std::string text = answer.capped ? ">" : "";
    text += std::to_string(answer.count);
    return text;
}

// --- the command line -------------------------------------------------------------------------

const char* const kHelpText =
    R"(Usage: karvelo-cli COMMAND [OPTIONS] [FILE...]
       karvelo-cli --help | --version

Generates Sudoku puzzles, solves and checks them with the same engine as the Karvelo window.

Commands:
  generate [--level 1|2|3] [--count N] [--seed S] [--json]
      Seeds the random generator once with S (default: the current time), then makes N puzzles
      (default 1) of the level (1 easy, 2 medium, 3 hard; default 1), each with exactly one
      solution. One line a puzzle: its 81 cells row by row, 0 for an empty cell, a space, and
      its 81-digit solution. The same seed and options always give the same puzzles,
      on Linux and on Windows alike.
      --json  one JSON object a line instead, with the fields puzzle, solution, level, givens,
              entropy (six decimals, as the window shows it), ms (time taken) and seed.

  solve [--limit N] [--json] [FILE...]
      Solves each puzzle line, counting solutions up to N (default 1000). One line a puzzle:
      the count, with a leading '>' when the search stopped at the limit, a space, and the
      first solution found (81 zeros when there is none). The time grows with N: on a puzzle
      with many solutions (few givens) every one up to N is counted, so where the default
      takes milliseconds, an N in the billions can take minutes.
      --json  one JSON object a line instead, with the fields line, puzzle, count, capped
              (true when the limit was reached), solution and ms (time taken).

  generate --rating MIN[-MAX] [--tries N] [--level L] [--count N] [--seed S] [--json]
           [--threads N]
      The same generator with its random sequence unchanged, run until each puzzle's rating
      (see rate) lies between MIN and MAX (default MAX: 20.0), as 4.2-6.5. A puzzle not found
      within N puzzles made (default 100000) ends the run with a message and status 1. --json
      adds rating, pearl, diamond and hardest.

  rate [--json] [--threads N] [FILE...]
      Rates each puzzle line as a person solves it, one technique at a time, easiest first, on
      the community's scale (1.0 to 20.0): 'ER EP ED technique', one decimal each. ER is the
      hardest step, EP the hardest step up to the first filled cell, ED the first step; the
      technique is the hardest step's. 20.0: the techniques got stuck.
      --json  one JSON object a line: line, puzzle, rating, pearl, diamond, hardest, steps, ms.

  explain [--json] [--threads N] [FILE...]
      Every step of that solution, one a line: '2.3 Naked single: r4c6 = 7', rows and columns
      numbered from 1; then 'Solution: ' and the grid reached.
      --json  one object a step (technique, rating, text, placements, eliminations: lists of
              {"row","col","digit"}), then {"solution": ...}.

  --threads N (rate, explain, generate --rating)
      The threads the hardest chain searches share their work among (default 0: one per
      core, at most 8). The steps and ratings are the same on any number.

  A line of rate or explain without exactly one solution gets '<file>:<line>: has no solution'
  or '... has more than one solution' on standard error.

  check [FILE...]
      Checks each puzzle line as the import does: '<file>:<line>: ok' on standard output when
      no digit repeats in a row, column or box; otherwise the row, column or box (numbered
      from 1) and the digit on standard error. A valid puzzle may still have no solution or
      several; use solve to count them.

Puzzle lines (solve, check, rate, explain): 81 cells, '1'-'9' a given, '0' or '.' an empty
cell; spaces and tabs are ignored, so an empty line is a bad line. A line of generate carries
the solution as well: pass only its first field to the other commands. Puzzles are read from each FILE in turn, or
from standard input ('<stdin>' in messages) when there is no FILE or FILE is '-'.

Errors: every bad line (wrong characters, a count other than 81 cells, a repeated digit) gets
one message on standard error, '<file>:<line>: why', and the other lines are still answered.
A file that cannot be read is reported the same way and the next one is read.

Exit status: 0 when every line was answered, 1 when some line or file was bad, 2 when the
command line itself was wrong.

Examples:
  karvelo-cli generate --level 2 --seed 7
  karvelo-cli generate --count 10 --json > puzzles.jsonl
  karvelo-cli generate --level 3 | cut -d' ' -f1 | karvelo-cli solve
  karvelo-cli solve --limit 2 puzzles.txt
  karvelo-cli check puzzles.txt
)";

namespace {

// Gives the word the user typed, for the message about an option that does not fit. ParseArguments
// sets the command before it calls this, so the empty string for None does not reach that message.
const char* CommandName(Command command) {
    switch (command) {
    case Command::Generate:
        return "generate";
    case Command::Solve:
        return "solve";
    case Command::Check:
        return "check";
    case Command::Rate:
        return "rate";
    case Command::Explain:
        return "explain";
    case Command::None:
        break;
    }
    return "";
}

// A whole argument as a decimal number between min and max.
template <typename T> bool ParseNumber(const std::string& text, T min, T max, T& value) {
    // from_chars skips no leading blanks, accepts no plus sign and ignores the locale. A minus
    // sign is taken only for signed types, so "-1" fails as a seed.
    T parsed{};
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, parsed);
    // Three kinds of bad input end here: no number or one too large for T (ec), trailing
    // characters such as the 'x' of "10x" (ptr stops short of end), and a value outside the
    // bounds. The caller's value then stays as it was.
    if (ec != std::errc() || ptr != end || parsed < min || parsed > max)
        return false;
    value = parsed;
    return true;
}

// One row of the table that decides which options a command accepts and whether a value follows. A
// row fits through its command or, if rating is set, through any of the three rating commands.
struct OptionRule {
    const char* name;
    Command command; // the command it belongs to; None: generate and solve
    bool takesValue;
    bool rating = false; // also every command that rates: rate, explain, generate
};

// A new option that takes a value also needs a branch in the chain of ParseNumber calls, or each
// value given for it is refused. An option without a value currently means --json, so a second one
// would need its own branch there.
constexpr OptionRule kOptionRules[] = {
    {"--level", Command::Generate, true}, {"--count", Command::Generate, true},
    {"--seed", Command::Generate, true},  {"--limit", Command::Solve, true},
    {"--rating", Command::Generate, true}, {"--tries", Command::Generate, true},
    {"--json", Command::None, false},     {"--threads", Command::Rate, true, true},
};

} // namespace

// Makes two passes: the first looks only for help and version, the second reads the command and
// its options. On failure error holds the message, and options may be partly filled and should not
// be used.
bool ParseArguments(const std::vector<std::string>& args, Options& options, std::string& error) {
    options = Options();
    // Runs before any checking so that help is given even on a faulty line: "solve --bogus --help"
    // shows the help instead of an error. Whichever of the two options comes first wins, and after
    // "--" neither is looked for. The command is still unset when this pass returns.
    for (const std::string& arg : args) {
        if (arg == "--")
            break;
        if (arg == "--help" || arg == "-h") {
            options.help = true;
            return true;
        }
        if (arg == "--version") {
            options.version = true;
            return true;
        }
    }
    if (args.empty()) {
        error = "no command given";
        return false;
    }
    // The command has to come first. "--json solve" fails with "unknown command '--json'".
    const std::string& name = args[0];
    if (name == "generate")
        options.command = Command::Generate;
    else if (name == "solve")
        options.command = Command::Solve;
    else if (name == "check")
        options.command = Command::Check;
    else if (name == "rate")
        options.command = Command::Rate;
    else if (name == "explain")
        options.command = Command::Explain;
    else {
        error = "unknown command '" + name + "'";
        return false;
    }

    bool optionsEnded = false;
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // A lone "-" is a file operand, standing for standard input, and an empty argument also
        // counts as a file name. Once "--" has been seen, names starting with a dash are files
        // too.
        if (optionsEnded || arg == "-" || arg.empty() || arg[0] != '-') {
            if (options.command == Command::Generate) {
                error = "generate takes no file: '" + arg + "'";
                return false;
            }
            options.files.push_back(arg);
            continue;
        }
        if (arg == "--") {
            optionsEnded = true;
            continue;
        }
        std::string key = arg, value;
        bool hasInlineValue = false;
        // Splits at the first '=', so "--limit=5" gives the key "--limit" and the value "5". The
        // flag is needed beside the value because "--limit=" has an empty value that must be
        // refused, not filled from the next argument.
        if (auto eq = arg.find('='); eq != std::string::npos) {
            key = arg.substr(0, eq);
            value = arg.substr(eq + 1);
            hasInlineValue = true;
        }
        const OptionRule* rule = nullptr;
        for (const OptionRule& r : kOptionRules)
            if (key == r.name)
                rule = &r;
        const bool rates = options.command == Command::Rate || options.command == Command::Explain ||
                           options.command == Command::Generate;
        // Three ways to fit: the row names this very command, the row is for rating and this
        // command rates, or the row names None, which covers all commands but check. So --threads
        // fits rate, explain and generate but not solve, and --json is refused for check.
        bool fits = rule != nullptr &&
                    (rule->command == options.command || (rule->rating && rates) ||
                     (rule->command == Command::None && options.command != Command::Check));
        if (!fits) {
            error = "unknown option '" + key + "' for " + CommandName(options.command);
            return false;
        }
        if (!rule->takesValue) {
            if (hasInlineValue) {
                error = key + " takes no value";
                return false;
            }
            options.json = true;
            continue;
        }
        if (!hasInlineValue) {
            if (i + 1 >= args.size()) {
                error = key + " needs a value";
                return false;
            }
            // Takes the next argument whatever it looks like and steps over it, so the loop does
            // not read it again as an option or a file. "--limit --json" therefore fails with a
            // bad value "--json".
            value = args[++i];
        }
        bool ok = false;
        if (key == "--level")
            ok = ParseNumber(value, 1, 3, options.level);
        else if (key == "--count")
            ok = ParseNumber(value, 1, 2147483647, options.count);
        else if (key == "--limit")
            ok = ParseNumber(value, 1, 2147483647, options.limit);
        else if (key == "--tries")
            ok = ParseNumber(value, 1LL, 1000000000000LL, options.tries);
        else if (key == "--threads")
            ok = ParseNumber(value, 0, 8, options.threads);
        else if (key == "--rating") {
            // Stored only when it parses, because the mere presence of options.rating makes Run
            // choose the rated generator.
            std::pair<int, int> range;
            ok = ParseRatingRange(value, range);
            if (ok)
                options.rating = range;
        }
        else if (key == "--seed") {
            // Kept as an optional so that an explicit "--seed 0" differs from no seed at all,
            // which means the current time.
            unsigned seed = 0;
            ok = ParseNumber(value, 0u, 4294967295u, seed);
            options.seed = seed;
        }
        if (!ok) {
            // The last text serves both --count and --limit. These words repeat the bounds passed
            // to ParseNumber above, so the two must be changed together.
            const char* range = key == "--level"    ? "1, 2 or 3"
                                : key == "--seed"   ? "a whole number from 0 to 4294967295"
                                : key == "--tries"  ? "a whole number from 1 to 1000000000000"
                                : key == "--threads" ? "a whole number from 0 to 8"
                                : key == "--rating" ? "MIN or MIN-MAX, from 1.0 to 20.0 (as 4.2-6.5)"
                                                    : "a whole number from 1 to 2147483647";
            error = "bad value '" + value + "' for " + key + ": expected " + range;
            return false;
        }
    }
    return true;
}

namespace {

int RunGenerate(const Options& options, std::ostream& out) {
    unsigned seed = options.seed ? *options.seed : static_cast<unsigned>(std::time(nullptr));
    // Seeded once, before the loop, so the puzzles follow one another along a single random
    // sequence. Seeding inside the loop would restart that sequence for every puzzle. The JSON
    // output repeats the seed, so a run seeded from the clock can be made again.
    karvelo::Srand(seed);
    CSudokuBoard board;
    for (int i = 0; i < options.count; ++i) {
        auto start = std::chrono::steady_clock::now();
        board.Generate(options.level);
        // Read before the grids are formatted, so the reported time is that of Generate alone.
        double ms = MillisecondsSince(start);
        std::string puzzle = FormatGrid(board.m_puzzle), solution = FormatGrid(board.m_solution);
        if (options.json)
            out << "{\"puzzle\":\"" << puzzle << "\",\"solution\":\"" << solution
                << "\",\"level\":" << options.level << ",\"givens\":" << 81 - board.m_blankCount
                << ",\"entropy\":" << FormatEntropy(board.m_entropy) << ",\"ms\":" << FormatMs(ms)
                << ",\"seed\":" << seed << "}\n";
        else
            out << puzzle << ' ' << solution << '\n';
    }
    out.flush();
    return 0;
}

// Answers one line of solve or check; returns false when the line was bad.
bool AnswerLine(const Options& options, CSudokuBoard& board, const std::string& source,
                std::uint64_t lineNumber, const PuzzleLineParser& parser, std::ostream& out,
                std::ostream& err) {
    std::string error;
    // Rating commands leave here with the parser still unchecked, so RateLine has to deal with bad
    // lines itself.
    if (options.command == Command::Rate || options.command == Command::Explain)
        return RateLine(options, board, source, lineNumber, parser, out, err);
    // A line that does not parse and a puzzle that does not load both leave their reason in error
    // and fall through to the one message at the end. The branch for a loaded puzzle returns
    // before that.
    if (!parser.Ok()) {
        error = parser.Error();
    } else if (LoadPuzzle(board, parser.GetCells(), error)) {
        // For check, a successful load is the whole test: no search is run, so "ok" says nothing
        // about the number of solutions.
        if (options.command == Command::Check) {
            out << source << ':' << lineNumber << ": ok\n";
            return true;
        }
        Answer answer = ShowAnswer(board, options.limit);
        std::string solution = FormatCells(answer.solution);
        if (options.json)
            out << "{\"line\":" << lineNumber << ",\"puzzle\":\"" << FormatCells(parser.GetCells())
                << "\",\"count\":" << answer.count
                << ",\"capped\":" << (answer.capped ? "true" : "false") << ",\"solution\":\""
                << solution << "\",\"ms\":" << FormatMs(answer.ms) << "}\n";
        else
            out << FormatCount(answer) << ' ' << solution << '\n';
        return true;
    }
    out.flush(); // keep the answers before the message when both go to one terminal
    err << source << ':' << lineNumber << ": " << error << '\n';
    return false;
}

// Returns 0 only if every file opened and was read and every line was answered. allGood is only
// ever lowered, so a later good line cannot hide an earlier failure.
int RunLines(const Options& options, std::istream& in, std::ostream& out, std::ostream& err) {
    CSudokuBoard board;
    bool allGood = true;
    std::vector<std::string> files = options.files;
    // No file given is treated as "-", so the loop below has a single path for standard input.
    if (files.empty())
        files.push_back("-");
    for (const std::string& file : files) {
        // Declared inside the loop so that each file is closed before the next one is opened.
        std::ifstream opened;
        std::istream* source = &in;
        std::string name = "<stdin>";
        if (file != "-") {
            name = file;
            // Library calls that succeed do not reset errno, so without this an old code could be
            // reported as the reason. It is copied right after the failure, before writing the
            // message can change it.
            errno = 0;
            // Binary mode keeps Windows from translating line ends or stopping at a Ctrl-Z byte,
            // so the parser gets the same bytes on each platform. The '\r' this leaves in is
            // skipped as a blank.
            opened.open(file, std::ios::binary);
            if (!opened) {
                int code = errno;
                err << "karvelo-cli: cannot open '" << file
                    << "': " << (code != 0 ? std::strerror(code) : "unknown error") << '\n';
                allGood = false;
                continue;
            }
            source = &opened;
        }
        errno = 0;
        ForEachPuzzleLine(*source, [&](std::uint64_t lineNumber, const PuzzleLineParser& parser) {
            if (!AnswerLine(options, board, name, lineNumber, parser, out, err))
                allGood = false;
        });
        // Tests bad(), not fail(), because running into the end of the input is the normal way to
        // finish. Lines answered before a read error stay answered; only the exit status changes.
        if (source->bad()) {
            int code = errno;
            err << "karvelo-cli: cannot read '" << name
                << "': " << (code != 0 ? std::strerror(code) : "read error") << '\n';
            allGood = false;
        }
        // Matters for standard input, which outlives this pass: its end-of-file state would
        // otherwise make a second "-" in the list fail at once.
        source->clear();
    }
    out.flush();
    return allGood ? 0 : 1;
}

} // namespace

// Returns the exit status: 2 for a command line that does not parse, 0 for help and version,
// otherwise what the chosen command returns.
int Run(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
        std::ostream& err) {
    Options options;
    std::string error;
    if (!ParseArguments(args, options, error)) {
        err << "karvelo-cli: " << error << "\nTry 'karvelo-cli --help'.\n";
        return 2;
    }
    // Help and version must be handled before the command is looked at, since ParseArguments
    // returns early for them and leaves the command unset.
    if (options.help) {
        out << kHelpText;
        out.flush();
        return 0;
    }
    if (options.version) {
        // KARVELO_VERSION must be a string literal, as it is joined to its neighbours at compile
        // time.
        out << "karvelo-cli " KARVELO_VERSION "\n";
        out.flush();
        return 0;
    }
    // Set before any command starts, so the thread count is in place when the first puzzle is
    // rated.
    logic::SetSearchThreads(options.threads);
    if (options.command == Command::Generate)
        return options.rating ? RunGenerateRated(options, out, err) : RunGenerate(options, out);
    return RunLines(options, in, out, err);
}

} // namespace karvelo::cli
