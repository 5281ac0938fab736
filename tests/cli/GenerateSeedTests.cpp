// One seed, the same puzzles everywhere: what generate writes for a few seeds and every level,
// against lines the Linux build wrote once (tests/cli/data/generate/seedS-levelL.txt, from
// `karvelo-cli generate --seed S --count 200 --level L`). The Windows build runs this test too, so
// both platforms give exactly these puzzles; they change only when the engine's results may.
#include "CliCore.h"
#include "CliTesting.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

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

} // namespace
