// Whole commands through Run, with the standard streams replaced by strings.
#include "CliCore.h"
#include "CliTesting.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

using karvelo::testing::Lines;

const std::string kUnique =
    "367295148592418673814763925639157482285934716741682359158376294473529861926841537";
// A 17-clue puzzle and its single solution.
const std::string kPuzzle =
    ".................1.....2.3......3.2...1.4......5....6..3......4.7..8...962...7...";
const std::string kSolution =
    "953168742862734951417952836746893125281645397395271468138529674574386219629417583";

struct Result {
    int status;
    std::string out, err;
};

// Run gets the arguments without a program name and touches just the streams passed in, so a test
// sees both outputs separately and needs no process.
Result RunCli(const std::vector<std::string>& args, const std::string& input = "") {
    std::istringstream in(input);
    std::ostringstream out, err;
    int status = karvelo::cli::Run(args, in, out, err);
    return {status, out.str(), err.str()};
}

// A file in the test's working folder, removed again at the end of the test.
class TempFile {
public:
    // The unnamed stream is closed at the end of its statement, so the content is on disk before
    // the constructor returns.
    TempFile(const std::string& name, const std::string& content) : m_name(name) {
        std::ofstream(name, std::ios::binary) << content;
    }
    // Runs as well when a failed ASSERT leaves the test early, so no file stays behind for the
    // next run.
    ~TempFile() { std::remove(m_name.c_str()); }
    const std::string& Name() const { return m_name; }

private:
    std::string m_name;
};

TEST(RunSolve, AnswersGoodLinesAndReportsEachBadOneByNumber) {
    // The two 5s share row 1 and box 1; the message names the row, which is checked first.
    std::string conflict = "55" + std::string(79, '0');
    std::string input = kPuzzle + "\n" +              // 1: one solution
                        "hello\n" +                   // 2: not a puzzle
                        std::string(81, '0') + "\n" + // 3: capped
                        "\n" +                        // 4: empty
                        conflict + "\n" +             // 5: refused
                        kPuzzle.substr(0, 80);        // 6: short, no final newline
    Result r = RunCli({"solve"}, input);
    // One bad line is enough for status 1, though the good lines are still answered.
    EXPECT_EQ(r.status, 1);
    auto out = Lines(r.out);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0], "1 " + kSolution);
    // Checks the count alone, as the empty grid has many solutions and which one comes first isn't
    // fixed here. 1000 is the limit when no --limit is given.
    EXPECT_EQ(out[1].substr(0, 6), ">1000 ");
    // Numbers count every input line, bad and empty ones too, so that they match what an editor
    // shows.
    EXPECT_EQ(Lines(r.err), (std::vector<std::string>{
                                "<stdin>:2: unexpected 'h' at column 1 (cells are 1-9, 0 or .)",
                                "<stdin>:4: no cells, expected 81",
                                "<stdin>:5: digit 5 repeated in row 1",
                                "<stdin>:6: 80 cells, expected 81",
                            }));
}

TEST(RunSolve, ExitsZeroWhenEveryLineIsGood) {
    // With CRLF breaks the carriage return is left at the end of the puzzle text, where it has to
    // pass as white space.
    Result r = RunCli({"solve", "--limit", "2"}, kPuzzle + "\r\n" + std::string(81, '.') + "\r\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    auto out = Lines(r.out);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0], "1 " + kSolution);
    EXPECT_EQ(out[1].substr(0, 3), ">2 ");

    // No input at all has no lines and thus no error, unlike an empty line, which is reported as
    // having no cells.
    Result empty = RunCli({"solve"}, "");
    EXPECT_EQ(empty.status, 0);
    EXPECT_EQ(empty.out + empty.err, "");
}

TEST(RunSolve, JsonCarriesCountCapAndTime) {
    Result r = RunCli({"solve", "--json", "--limit=1"}, kPuzzle + "\n");
    EXPECT_EQ(r.status, 0);
    // The puzzle was given with dots but has to appear as 81 digits, so empty cells are written as
    // 0. Limit 1 makes capped true even for this single solution. The time varies from run to run
    // and is checked by its form. The raw string's own line break matches the one that ends the
    // output.
    std::regex shape(R"(\{"line":1,"puzzle":"[0-9]{81}","count":1,"capped":true,)"
                     R"("solution":")" +
                     kSolution + R"(","ms":\d+\.\d{3}\}
)");
    EXPECT_TRUE(std::regex_match(r.out, shape)) << r.out;
}

TEST(RunSolve, ReadsFilesInTurnAndGoesOnPastMissingOnes) {
    TempFile file("cli_run_puzzles.txt", kPuzzle + "\nxx\n");
    // The good line of the file and the one on standard input, read through "-", give one answer
    // each. The missing file comes first to show that the rest is still read.
    Result r = RunCli({"solve", "no-such-file.txt", file.Name(), "-"}, kPuzzle);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(Lines(r.out), (std::vector<std::string>{"1 " + kSolution, "1 " + kSolution}));
    auto err = Lines(r.err);
    ASSERT_EQ(err.size(), 2u);
    // rfind with position 0 tests for a beginning. What follows the colon is left open, since the
    // reason for the failure depends on the system.
    EXPECT_EQ(err[0].rfind("karvelo-cli: cannot open 'no-such-file.txt': ", 0), 0u) << err[0];
    EXPECT_EQ(err[1].rfind("cli_run_puzzles.txt:2: unexpected 'x' at column 1", 0), 0u) << err[1];
}

TEST(RunCheck, SaysOkOrWhyPerLine) {
    std::string boxRepeat = std::string(81, '0');
    // Cells 39 and 49 lie in rows 5 and 6 and columns 4 and 5, so box 5 is the one unit they
    // share.
    boxRepeat[4 * 9 + 3] = boxRepeat[5 * 9 + 4] = '8';
    Result r = RunCli({"check"}, kPuzzle + "\n" + boxRepeat + "\n" + kUnique + "\n");
    EXPECT_EQ(r.status, 1);
    // Good lines are reported on standard output and refusals on standard error, both under the
    // line's number in the input.
    EXPECT_EQ(r.out, "<stdin>:1: ok\n<stdin>:3: ok\n");
    EXPECT_EQ(r.err, "<stdin>:2: digit 8 repeated in box 5 (rows 4-6, columns 4-6)\n");
}

TEST(RunGenerate, SameSeedSamePuzzlesAndJsonFields) {
    Result plain = RunCli({"generate", "--seed", "7", "--count", "3", "--level", "2"});
    EXPECT_EQ(plain.status, 0);
    // The order of the options and the way their values are written must not change the result.
    EXPECT_EQ(plain.out, RunCli({"generate", "--level=2", "--count=3", "--seed=7"}).out);
    auto lines = Lines(plain.out);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_NE(lines[0], lines[1]);
    for (const std::string& line : lines) {
        ASSERT_TRUE(std::regex_match(line, std::regex(R"(\d{81} [1-9]{81})"))) << line;
        // Level 2 leaves 27 givens, so 81 - 27 = 54 cells are empty. The JSON form below names the
        // same 27.
        EXPECT_EQ(std::count(line.begin(), line.begin() + 81, '0'), 54) << line;
    }

    Result json = RunCli({"generate", "--seed", "7", "--count", "3", "--level", "2", "--json"});
    auto objects = Lines(json.out);
    ASSERT_EQ(objects.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        std::smatch m;
        // The delimiter "re" is needed because the pattern contains a parenthesis followed by a
        // quote, which would end a plain raw string. The matches in m point into objects[i], which
        // therefore has to outlive them.
        ASSERT_TRUE(
            std::regex_match(objects[i], m,
                             std::regex(R"re(\{"puzzle":"(\d{81})","solution":"(\d{81})",)re"
                                        R"re("level":2,"givens":27,"entropy":0\.\d{6},)re"
                                        R"re("ms":\d+\.\d{3},"seed":7\})re")))
            << objects[i];
        // Joins the puzzle and solution fields in the plain format, so both forms of output must
        // carry the same puzzles in the same order.
        EXPECT_EQ(m[1].str() + " " + m[2].str(), lines[i]);
    }
}

TEST(Run, UsageErrorsExitTwoHelpAndVersionExitZero) {
    Result bad = RunCli({"generate", "--level", "9"});
    // A usage error has its own status, apart from the 1 for bad puzzles, and leaves standard
    // output empty so that a following program in a pipe gets nothing.
    EXPECT_EQ(bad.status, 2);
    EXPECT_EQ(bad.out, "");
    EXPECT_NE(bad.err.find("--level"), std::string::npos);

    // Help works after a command too, and goes to standard output because it was asked for.
    Result help = RunCli({"solve", "--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.out, karvelo::cli::kHelpText);

    // After a command too, as --help; the packages' tests check the number itself.
    Result version = RunCli({"generate", "--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_TRUE(std::regex_match(version.out, std::regex("karvelo-cli [0-9]+(\\.[0-9]+)+\n")))
        << version.out;
}

} // namespace
