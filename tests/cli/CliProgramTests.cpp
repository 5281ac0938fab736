// The real program, run through the shell: repeatable output, the generate-solve round trip and
// hostile input.
#include "CliTesting.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using karvelo::testing::Lines;

// The build supplies the path as a macro. The commands below put it in single quotes so that the
// shell keeps a path with spaces in one piece.
const std::string kCli = KARVELO_CLI_PATH;

// The status is also -1 when the shell could not be started, so a failed start can't pass for exit
// status 0.
struct Outcome {
    int status = -1; // exit status; -1 when the program did not exit normally (a signal)
    std::string out;
};

// Runs a shell command line and collects its standard output.
Outcome Shell(const std::string& command) {
    Outcome outcome;
    // The pipe carries standard output alone; error output goes where the test's own goes unless
    // the command redirects it.
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr)
        return outcome;
    char buffer[4096];
    // Reads to the end of the output before pclose, which waits for the command. Closing early
    // could break the pipe under a program that is still writing.
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        outcome.out.append(buffer, n);
    int raw = pclose(pipe);
    // pclose returns a raw wait status, not the exit status. For a pipeline it's the status of the
    // last command.
    if (WIFEXITED(raw))
        outcome.status = WEXITSTATUS(raw);
    return outcome;
}

TEST(Program, SameSeedGivesTheSameOutput) {
    std::string command = "'" + kCli + "' generate --seed 12345 --count 4 --level 3";
    Outcome first = Shell(command), second = Shell(command);
    EXPECT_EQ(first.status, 0);
    EXPECT_EQ(Lines(first.out).size(), 4u);
    EXPECT_EQ(first.out, second.out);
}

TEST(Program, GeneratedPuzzlesSolveToTheirOwnSolution) {
    Outcome generated = Shell("'" + kCli + "' generate --seed 99 --count 5 --level 1");
    ASSERT_EQ(generated.status, 0);
    // The same seed generates the same five puzzles again. cut keeps the first field, the puzzle,
    // so solve never sees the solutions it's compared with.
    Outcome solved =
        Shell("'" + kCli + "' generate --seed 99 --count 5 --level 1 | cut -d' ' -f1 | '" + kCli +
              "' solve");
    ASSERT_EQ(solved.status, 0);
    auto puzzles = Lines(generated.out), answers = Lines(solved.out);
    ASSERT_EQ(puzzles.size(), 5u);
    ASSERT_EQ(answers.size(), 5u);
    // A generated line is 81 cells, a blank and the solution, which thus starts at index 82. The
    // leading "1 " also demands that the solution is the only one.
    for (std::size_t i = 0; i < puzzles.size(); ++i)
        EXPECT_EQ(answers[i], "1 " + puzzles[i].substr(82)) << puzzles[i];
}

TEST(Program, HostileInputEndsWithAnExitStatusNeverACrash) {
    {
        // The inner block closes this stream, so the file is completely written before the program
        // reads it. As 37 is odd, each round writes all 256 byte values once, line breaks and NUL
        // included, in an order shifted by the round.
        std::ofstream binary("cli_hostile_binary.bin", std::ios::binary);
        for (int round = 0; round < 64; ++round)
            for (int byte = 0; byte < 256; ++byte)
                binary.put(static_cast<char>((byte * 37 + round) & 0xFF));
        std::ofstream("cli_hostile_empty.txt", std::ios::binary);
        // Twenty million digits without a line break, so the program meets them as one line.
        std::ofstream("cli_hostile_long.txt", std::ios::binary) << std::string(20'000'000, '1');
    }
    struct Case {
        std::string arguments;
        int status;
    };
    // Status 1 stands for input that could not be used, 2 for a wrong command line. Input without
    // any line is no error and gives 0.
    const Case cases[] = {
        {"solve cli_hostile_binary.bin", 1},
        {"check cli_hostile_binary.bin", 1},
        {"solve cli_hostile_long.txt", 1},
        {"solve cli_hostile_empty.txt", 0},
        {"check cli_hostile_empty.txt", 0},
        {"solve cli-hostile-missing.txt", 1},
        {"check .", 1},
        {"solve < /dev/null", 0},
        {"frobnicate", 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Shell("'" + kCli + "' " + c.arguments + " 2>/dev/null").status, c.status)
            << c.arguments;
    for (const char* name :
         {"cli_hostile_binary.bin", "cli_hostile_empty.txt", "cli_hostile_long.txt"})
        std::remove(name);
}

} // namespace
