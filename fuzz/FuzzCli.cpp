// Fuzz target for the command line: its arguments, and puzzle lines through the whole program.
// The first byte picks what the rest is:
//   0  arguments, separated by NUL bytes: parsed, parsed again from what they meant, and run
//      when that reads no file and makes no puzzle;
//   1  the standard input of `check`;
//   2  the standard input of `solve --limit N`, N from the second byte (1 to 8).
// Every line the program answers must be answered as the line parser and the conflict check
// see that line on its own: a line the parser accepts is never called bad by check, a bad one is
// never called ok, and every count and solution of solve holds together.
#include "CliCore.h"
#include "PuzzleSets.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace karvelo::cli;

void Require(bool condition) {
    if (!condition)
        std::abort();
}

std::vector<std::string> SplitLines(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        lines.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

// The arguments that say what `options` says, in one fixed form.
std::vector<std::string> Canonical(const Options& options) {
    std::vector<std::string> args;
    switch (options.command) {
    case Command::Generate:
        args = {"generate", "--level=" + std::to_string(options.level),
                "--count=" + std::to_string(options.count)};
        if (options.seed)
            args.push_back("--seed=" + std::to_string(*options.seed));
        if (options.rating)
            args.push_back("--rating=" + FormatRating(options.rating->first) + "-" +
                           FormatRating(options.rating->second));
        args.push_back("--tries=" + std::to_string(options.tries));
        break;
    case Command::Rate:
        args = {"rate"};
        break;
    case Command::Explain:
        args = {"explain"};
        break;
    case Command::Solve:
        args = {"solve", "--limit=" + std::to_string(options.limit)};
        break;
    case Command::Check:
    case Command::None:
        args = {"check"};
        break;
    }
    if (options.json)
        args.push_back("--json");
    args.push_back("--");
    args.insert(args.end(), options.files.begin(), options.files.end());
    return args;
}

bool SameOptions(const Options& a, const Options& b) {
    return a.command == b.command && a.help == b.help && a.version == b.version &&
           a.json == b.json && a.level == b.level && a.count == b.count && a.seed == b.seed &&
           a.limit == b.limit && a.files == b.files && a.rating == b.rating &&
           a.tries == b.tries;
}

void FuzzArguments(std::string_view bytes) {
    std::vector<std::string> args;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= bytes.size(); ++i)
        if (i == bytes.size() || bytes[i] == '\0') {
            args.emplace_back(bytes.substr(start, i - start));
            start = i + 1;
        }
    Options options;
    std::string error;
    const bool ok = ParseArguments(args, options, error);
    Require(ok ? error.empty() : !error.empty());
    if (!ok || options.help || options.version)
        return;
    Require(options.command != Command::None);
    Require(options.level >= 1 && options.level <= 3 && options.count >= 1 && options.limit >= 1);
    Require(options.command != Command::Generate || options.files.empty());

    Options again;
    Require(ParseArguments(Canonical(options), again, error) && SameOptions(options, again));

    // Running reads no file (a name could be a device or a pipe) and generates nothing (that is
    // the engine's target); with an empty standard input the answer is known.
    if (options.command == Command::Generate || !options.files.empty())
        return;
    std::istringstream in;
    std::ostringstream out, err;
    Require(Run(args, in, out, err) == 0 && out.str().empty() && err.str().empty());
}

// Runs `check` or `solve` over `input` and holds every answer to what the line alone says.
void FuzzLines(std::string_view input, bool solve, int limit) {
    std::vector<std::string> args = {solve ? "solve" : "check"};
    if (solve)
        args.insert(args.end(), {"--limit", std::to_string(limit)});
    std::istringstream in{std::string(input)};
    std::ostringstream out, err;
    const int status = Run(args, in, out, err);

    const std::vector<std::string> lines = SplitLines(input);
    std::istringstream answers(out.str()), complaints(err.str());
    bool allGood = true;
    for (std::size_t n = 0; n < lines.size(); ++n) {
        const std::string where = "<stdin>:" + std::to_string(n + 1) + ": ";
        Cells cells;
        std::string error;
        const bool good = ParsePuzzleLine(lines[n], cells, error) && !FindConflict(cells);
        std::string said;
        if (!good) {
            allGood = false;
            Require(std::getline(complaints, said) && said.rfind(where, 0) == 0 &&
                    said.size() > where.size());
            continue;
        }
        Require(static_cast<bool>(std::getline(answers, said)));
        if (!solve) {
            Require(said == where + "ok");
            continue;
        }
        // "<count> <solution>", the count with '>' when the search stopped at the limit.
        const std::size_t space = said.find(' ');
        Require(space != std::string::npos && said.size() == space + 1 + 81);
        const bool capped = said[0] == '>';
        const int count = std::atoi(said.c_str() + (capped ? 1 : 0));
        Require(count >= 0 && count <= limit && capped == (count == limit));
        int solution[9][9];
        for (int k = 0; k < 81; ++k) {
            const char c = said[space + 1 + k];
            Require(c >= '0' && c <= '9');
            solution[k / 9][k % 9] = c - '0';
            Require(count == 0 ? c == '0' : cells[k] == 0 || cells[k] == c - '0');
        }
        Require(count == 0 || karvelo::testing::IsValidSolution(solution));
    }
    std::string rest;
    Require(!std::getline(answers, rest) && !std::getline(complaints, rest));
    Require(status == (allGood ? 0 : 1));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1)
        return 0;
    const std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
    switch (data[0] % 3) {
    case 0:
        FuzzArguments(rest);
        break;
    case 1:
        FuzzLines(rest, false, 0);
        break;
    default:
        if (!rest.empty())
            FuzzLines(rest.substr(1), true, 1 + static_cast<unsigned char>(rest[0]) % 8);
        break;
    }
    return 0;
}
