// rate, explain and generate --rating: the human-style solver behind the command line.
#include "CliCore.h"

#include "Explain.h"
#include "Random.h"
#include "Solver.h"
#include "SudokuBoard.h"

#include <chrono>
#include <cstdio>
#include <iostream>

#ifdef _WIN32
#include <io.h>
// The terminal check goes through one pair of names, because the Windows runtime spells these
// calls with a leading underscore.
#define KARVELO_ISATTY _isatty
#define KARVELO_FILENO _fileno
#else
#include <unistd.h>
#define KARVELO_ISATTY isatty
#define KARVELO_FILENO fileno
#endif

namespace karvelo::cli {

namespace {

using logic::Language;

// Uses the steady clock, so a change of the system time during a measurement can't distort it. The
// result keeps fractions of a millisecond.
double MsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

// Returns the text with its surrounding quotes, so callers must not add their own. A quote or
// backslash inside gets a backslash in front, so it can't end the string early.
std::string JsonString(const std::string& text) {
    std::string out = "\"";
    for (const char ch : text) {
        if (ch == '"' || ch == '\\')
            out += '\\';
        out += ch;
    }
    return out + '"';
}

// The order of the tests matters: an unsolved puzzle is "Stuck" even if no step was made, so
// "None" is left for a grid that was solved without a step. Only past both tests is the hardest
// technique looked up.
std::string HardestName(const logic::Rating& r) {
    if (!r.solved)
        return "Stuck";
    if (r.steps == 0)
        return "None";
    return logic::TechniqueName(r.hardest, Language::English);
}

// Takes a half-open range, so an empty one gives "[]". Cells count from 0 row by row, while the
// output counts from 1: cell 40 becomes row 5, column 5.
std::string CandidateList(const logic::Candidate* begin, const logic::Candidate* end) {
    std::string out = "[";
    for (const logic::Candidate* c = begin; c != end; ++c) {
        if (c != begin)
            out += ',';
        out += "{\"row\":" + std::to_string(c->cell / 9 + 1) +
               ",\"col\":" + std::to_string(c->cell % 9 + 1) +
               ",\"digit\":" + std::to_string(c->digit) + "}";
    }
    return out + "]";
}

// Cells still empty come out as '0', so a stuck grid still gives 81 characters in the puzzle-line
// format.
std::string GridText(const logic::Grid& grid) {
    std::string text(81, '0');
    for (int k = 0; k < 81; ++k)
        text[k] = static_cast<char>('0' + grid.value[k]);
    return text;
}

// The number of solutions, up to two; false with `error` set when the line is not a puzzle with
// exactly one.
bool HasOneSolution(CSudokuBoard& board, const Cells& cells, std::string& error) {
    if (!LoadPuzzle(board, cells, error))
        return false;
    // A limit of two is enough to tell none, one and several apart, without counting all solutions
    // of a sparse grid.
    SolvePuzzle(board, 2);
    if (board.m_solutionCount == 0)
        error = "has no solution";
    else if (board.m_solutionCount > 1)
        error = "has more than one solution";
    return board.m_solutionCount == 1;
}

// Prints one line per step and then a closing line with the grid reached. With JSON each line is
// an object of its own, so the output can be read line by line.
void Explain(const Options& options, const Cells& cells, std::ostream& out) {
    logic::Grid grid = logic::MakeGrid(cells.data());
    logic::Step step;
    while (!logic::IsSolved(grid) && logic::FindNextStep(grid, step)) {
        const std::string text = logic::ExplainStep(step, Language::English);
        if (options.json)
            out << "{\"technique\":" << JsonString(logic::TechniqueName(step.technique, Language::English))
                << ",\"rating\":" << FormatRating(step.rating) << ",\"text\":" << JsonString(text)
                << ",\"placements\":" << CandidateList(step.placements.begin(), step.placements.end())
                << ",\"eliminations\":"
                << CandidateList(step.eliminations.begin(), step.eliminations.end()) << "}\n";
        else
            out << FormatRating(step.rating) << ' ' << text << '\n';
        // Without this the next search would see the same grid and the loop would not advance.
        logic::ApplyStep(grid, step);
    }
    // The loop ends either on a solved grid or when no step is found, so the outcome has to be
    // asked for again.
    const bool solved = logic::IsSolved(grid);
    if (options.json)
        out << "{\"solution\":\"" << GridText(grid) << "\",\"solved\":" << (solved ? "true" : "false")
            << "}\n";
    else {
        // The 20.0 shown here is the top of the range that ParseRatingRange accepts.
        if (!solved)
            out << "20.0 Stuck: no technique makes progress\n";
        out << "Solution: " << GridText(grid) << '\n';
    }
}

} // namespace

// Integer tenths keep the text exact: 42 gives "4.2" and 200 gives "20.0".
std::string FormatRating(int tenths) {
    return std::to_string(tenths / 10) + '.' + std::to_string(tenths % 10);
}

bool ParseRatingRange(const std::string& text, std::pair<int, int>& range) {
    auto parse = [](const std::string& s, int& tenths) {
        // digits, optionally '.' and one digit
        std::size_t i = 0;
        int whole = 0;
        // At most five characters, so the number built below stays under 100000 and ten times it
        // still fits an int.
        if (s.empty() || s.size() > 5)
            return false;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9')
            whole = whole * 10 + (s[i++] - '0');
        if (i == 0)
            return false;
        int tenth = 0;
        if (i < s.size()) {
            // After the point exactly one digit must end the text: "4.2" passes, "4." and "4.25"
            // do not.
            if (s[i] != '.' || i + 2 != s.size() || s[i + 1] < '0' || s[i + 1] > '9')
                return false;
            tenth = s[i + 1] - '0';
        }
        tenths = whole * 10 + tenth;
        return tenths >= 10 && tenths <= 200;
    };
    // With no dash, the position is npos and the substring below is the whole text, so "4.2" gives
    // 42 to 200. "4.2-5" gives 42 to 50, and "5-" fails on its empty second half.
    const std::size_t dash = text.find('-');
    int lo = 0, hi = 200;
    if (!parse(text.substr(0, dash), lo))
        return false;
    if (dash != std::string::npos && !parse(text.substr(dash + 1), hi))
        return false;
    if (lo > hi)
        return false;
    // Written only once everything has passed, so a refused text leaves the caller's range as it
    // was.
    range = {lo, hi};
    return true;
}

// A bad line falls through both branches to the shared error report at the end, and a good one
// returns true from inside.
bool RateLine(const Options& options, CSudokuBoard& board, const std::string& source,
              std::uint64_t lineNumber, const PuzzleLineParser& parser, std::ostream& out,
              std::ostream& err) {
    std::string error;
    if (!parser.Ok())
        error = parser.Error();
    else if (HasOneSolution(board, parser.GetCells(), error)) {
        const Cells& cells = parser.GetCells();
        if (options.command == Command::Explain) {
            Explain(options, cells, out);
            return true;
        }
        // The clock starts after the uniqueness check, so the reported time covers the rating
        // alone.
        const auto start = std::chrono::steady_clock::now();
        const logic::Rating r = logic::RatePuzzle(cells.data());
        const double ms = MsSince(start);
        if (options.json) {
            char msText[32];
            std::snprintf(msText, sizeof msText, "%.3f", ms);
            out << "{\"line\":" << lineNumber << ",\"puzzle\":\"" << FormatCells(cells)
                << "\",\"rating\":" << FormatRating(r.rating) << ",\"pearl\":" << FormatRating(r.pearl)
                << ",\"diamond\":" << FormatRating(r.diamond) << ",\"hardest\":"
                << JsonString(HardestName(r)) << ",\"steps\":" << r.steps << ",\"ms\":" << msText
                << "}\n";
        } else
            out << FormatRating(r.rating) << ' ' << FormatRating(r.pearl) << ' '
                << FormatRating(r.diamond) << ' ' << HardestName(r) << '\n';
        return true;
    }
    // Pushes out earlier results first, so they come before the message when both streams go to
    // one terminal.
    out.flush();
    err << source << ':' << lineNumber << ": " << error << '\n';
    return false;
}

// The caller must have set options.rating, which is read without a check.
int RunGenerateRated(const Options& options, std::ostream& out, std::ostream& err) {
    const unsigned seed =
        options.seed ? *options.seed : static_cast<unsigned>(std::time(nullptr));
    // Seeded once for the whole run, so each puzzle continues the same random sequence, and the
    // seed in every JSON line is that of the run.
    karvelo::Srand(seed);
    const auto [lo, hi] = *options.rating;
    // Progress appears only when err is the real std::cerr and it leads to a terminal; a string
    // stream or a redirected file gets none.
    const bool showProgress = &err == &std::cerr && KARVELO_ISATTY(KARVELO_FILENO(stderr));
    const auto start = std::chrono::steady_clock::now();
    auto lastShown = start;
    bool shown = false;
    CSudokuBoard board;
    for (int i = 0; i < options.count; ++i) {
        // The limit applies to each puzzle separately, so the count starts again here.
        long long tries = 0;
        for (;;) {
            // Tested before generating, so exactly options.tries puzzles are made before giving
            // up. Puzzles already found stay in the output.
            if (tries == options.tries) {
                if (shown)
                    err << '\n';
                out.flush();
                err << "karvelo-cli: no puzzle of level " << options.level << " rated "
                    << FormatRating(lo) << '-' << FormatRating(hi) << " within " << options.tries
                    << " tries\n";
                return 1;
            }
            ++tries;
            const auto made = std::chrono::steady_clock::now();
            board.Generate(options.level);
            const double ms = MsSince(made);
            int cells[81];
            // Flattens the board row by row into the 81 values the rater takes: k = 40 reads row
            // 4, column 4, counted from 0.
            for (int k = 0; k < 81; ++k)
                cells[k] = board.m_puzzle[k / 9][k % 9];
            const logic::Rating r = logic::RatePuzzle(cells);
            if (showProgress && std::chrono::steady_clock::now() - lastShown > std::chrono::seconds(1)) {
                lastShown = std::chrono::steady_clock::now();
                // The carriage return makes each update overwrite the last, which is why a newline
                // is written before any later message and at the end.
                err << "\rpuzzle " << i + 1 << " of " << options.count << ": " << tries
                    << " tried" << std::flush;
                shown = true;
            }
            // Both ends of the range count as inside. A miss only starts another try for the same
            // puzzle.
            if (r.rating < lo || r.rating > hi)
                continue;
            const std::string puzzle = FormatGrid(board.m_puzzle);
            const std::string solution = FormatGrid(board.m_solution);
            if (options.json)
                out << "{\"puzzle\":\"" << puzzle << "\",\"solution\":\"" << solution
                    << "\",\"level\":" << options.level << ",\"givens\":" << 81 - board.m_blankCount
                    << ",\"entropy\":" << FormatEntropy(board.m_entropy) << ",\"rating\":"
                    << FormatRating(r.rating) << ",\"pearl\":" << FormatRating(r.pearl)
                    << ",\"diamond\":" << FormatRating(r.diamond) << ",\"hardest\":"
                    << JsonString(HardestName(r)) << ",\"tries\":" << tries << ",\"seed\":" << seed
                    << "}\n";
            else
                out << puzzle << ' ' << solution << '\n';
            (void)ms;
            break;
        }
    }
    if (shown)
        err << '\n';
    out.flush();
    return 0;
}

} // namespace karvelo::cli
