// One seed, the same puzzles everywhere: what generate writes for a few seeds and every level,
// against lines the Linux build wrote once (tests/cli/data/generate/seedS-levelL.txt, from
// `karvelo-cli generate --seed S --count 200 --level L`). The Windows build runs this test too, so
// both platforms give exactly these puzzles; they change only when the engine's results may. The
// lines themselves are the plain rendition's (tests/oracle), not only the program's own.
#include "CliCore.h"
#include "CliTesting.h"
#include "OracleBoard.h"
#include "Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <utility>

namespace {

using karvelo::testing::Lines;

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(GenerateSeed, GivesTheCommittedPuzzlesForEverySeedAndLevel) {
    for (const char* seed : {"7", "20190711", "4294967295"})
        for (const char* level : {"1", "2", "3"}) {
            const std::string name = std::string("seed") + seed + "-level" + level + ".txt";
            SCOPED_TRACE(name);
            const std::string expected = ReadFile(KARVELO_CLI_TEST_DATA "/generate/" + name);
            ASSERT_EQ(expected.size(), 200u * 164u) << "missing or damaged expected file";

            std::istringstream in;
            std::ostringstream out, err;
            ASSERT_EQ(
                karvelo::cli::Run({"generate", "--seed", seed, "--count", "200", "--level", level},
                                  in, out, err),
                0);
            if (out.str() == expected)
                continue;
            const auto got = Lines(out.str()), want = Lines(expected);
            for (std::size_t i = 0; i < std::min(got.size(), want.size()); ++i)
                ASSERT_EQ(got[i], want[i]) << "first difference at line " << i + 1;
            FAIL() << got.size() << " lines where " << want.size() << " were expected";
        }
}

std::string Digits(const int grid[9][9]) {
    std::string text;
    for (int k = 0; k < 81; ++k)
        text += static_cast<char>('0' + grid[k / 9][k % 9]);
    return text;
}

// Each committed file, generated again by the rendition of the walk from the same seed: the
// engine's shortcuts cannot have written them.
class CommittedPuzzles : public ::testing::TestWithParam<std::pair<unsigned, int>> {};

TEST_P(CommittedPuzzles, AreTheRenditionsOwn) {
    const auto [seed, level] = GetParam();
    const auto want = Lines(ReadFile(KARVELO_CLI_TEST_DATA "/generate/seed" +
                                     std::to_string(seed) + "-level" + std::to_string(level) +
                                     ".txt"));
    ASSERT_EQ(want.size(), 200u) << "missing or damaged expected file";
    karvelo::Srand(seed);
    oracle::OracleBoard board;
    for (std::size_t i = 0; i < want.size(); ++i) {
        board.Generate(level);
        ASSERT_EQ(Digits(board.m_puzzle) + ' ' + Digits(board.m_solution), want[i])
            << "line " << i + 1;
    }
    EXPECT_EQ(board.m_diagnostics, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Files, CommittedPuzzles,
    ::testing::Values(std::pair{7u, 1}, std::pair{7u, 2}, std::pair{7u, 3}, std::pair{20190711u, 1},
                      std::pair{20190711u, 2}, std::pair{20190711u, 3},
                      std::pair{4294967295u, 1}, std::pair{4294967295u, 2},
                      std::pair{4294967295u, 3}),
    [](const auto& p) {
        return "Seed" + std::to_string(p.param.first) + "Level" + std::to_string(p.param.second);
    });

} // namespace
