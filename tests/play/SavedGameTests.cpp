// The saved game's format: what is written reads back the same, and every kind of damage or
// contradiction is refused, with the game left as it was.
#include "SavedGame.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>

namespace karvelo::play {
namespace {

// Both strings run row by row, 0 for a blank, so row r and column c (from 0) sit at index 9 * r +
// c. The solution keeps each given of the puzzle; without that, the undamaged game would already
// contradict itself.
constexpr char kPuzzle[] =
    "000005048590010003810703000609007000080900016001080350008006200470500800006040500";
constexpr char kSolution[] =
    "367295148592418673814763925639157482285934716741682359158376294473529861926841537";

std::array<int, 81> Grid(const char* digits) {
    std::array<int, 81> grid{};
    for (std::size_t k = 0; k < 81; ++k) {
        grid[k] = digits[k] - '0';
    }
    return grid;
}

// The game that the tests write and then damage. Cells 0, 40 and 80 are blanks of the puzzle, so
// no entry or note falls on a given.
SavedGame Played() {
    SavedGame game;
    game.level = 2;
    game.state = 1;
    game.puzzle = Grid(kPuzzle);
    game.solution = Grid(kSolution);
    // More digits than the six a plain float format prints, so a writer that rounds fails the
    // exact comparison.
    game.entropy = 0.4938271604938271;
    game.cells[0] = {3, 0};
    game.cells[40] = {0, NoteBit(3) | NoteBit(5)};
    game.cells[80] = {9, NoteBit(7)}; // a wrong entry over a note
    game.readOuts = {"0.493827", "33", "12", ""};
    return game;
}

// The check line recomputed, so that a change is seen by the fields' own checks.
std::string Rechecked(std::string save) {
    // The save must contain a check line: the hash runs over the bytes before it, the preceding
    // line's newline included.
    const std::size_t check = save.rfind("check ");
    std::uint32_t hash = 2166136261u;
    for (std::size_t i = 0; i < check; ++i) {
        // This is 32-bit FNV-1a. The cast keeps bytes above 0x7F from being sign-extended where
        // char is signed, and the unsigned multiplication wraps modulo 2^32.
        hash ^= static_cast<unsigned char>(save[i]);
        hash *= 16777619u;
    }
    char hex[9];
    std::snprintf(hex, sizeof hex, "%08x", hash);
    return save.substr(0, check) + "check " + hex + "\n";
}

// Changes the first match only. A text that isn't found fails the test, since the case would
// otherwise go on with an undamaged save.
std::string Replace(std::string save, const std::string& from, const std::string& to) {
    const std::size_t at = save.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? save : save.replace(at, from.size(), to);
}

TEST(SavedGameFormat, ReadsBackWhatItWrote) {
    const SavedGame written = Played();
    const std::string bytes = WriteSavedGame(written);
    SavedGame read;
    ASSERT_EQ(ReadSavedGame(bytes, read), SaveFault::None) << bytes;
    EXPECT_EQ(read.level, 2);
    EXPECT_EQ(read.puzzle, written.puzzle);
    EXPECT_EQ(read.solution, written.solution);
    EXPECT_EQ(read.entropy, written.entropy) << "the entropy figure reads back exactly";
    EXPECT_EQ(read.cells, written.cells);
    EXPECT_EQ(read.readOuts, written.readOuts);
    EXPECT_EQ(WriteSavedGame(read), bytes);

    // The answer shown: no solution known and a count of 0 (a puzzle without one) reads too.
    SavedGame none = Played();
    none.state = 2;
    // This state needs the solution taken away: a known solution beside a count of 0 is refused,
    // as AnswerShownWithACountOfNone shows.
    none.solution = {};
    ASSERT_EQ(ReadSavedGame(WriteSavedGame(none), read), SaveFault::None);
    EXPECT_EQ(read.state, 2);
    EXPECT_EQ(read.solutionCount, 0);
}

struct Damage {
    const char* name;
    std::function<std::string(const std::string&)> damage;
    SaveFault fault;
    friend void PrintTo(const Damage& d, std::ostream* os) { *os << d.name; }
};

class SavedGameDamage : public ::testing::TestWithParam<Damage> {};

TEST_P(SavedGameDamage, IsRefusedAndLeavesTheGameAsItWas) {
    const std::string save = GetParam().damage(WriteSavedGame(Played()));
    SavedGame game;
    // The save holds level 2, so a reader that stored fields before finding the fault would
    // overwrite this 3. ByteChanged writes a 3 itself; there the blank puzzle is what tells.
    game.level = 3;
    EXPECT_EQ(ReadSavedGame(save, game), GetParam().fault) << save;
    EXPECT_EQ(game.level, 3);
    EXPECT_EQ(game.puzzle, (std::array<int, 81>{}));
}

// A case without Rechecked keeps the old check line, so its expected fault can also fix the order
// of the checks: NewerVersion must report the version and CarriageReturns the format, not the
// mismatch. Cases with Rechecked get past the check line to the fields themselves. In
// SolutionBreaksTheRules the first row 367295148 becomes 637295148: it still holds 1 to 9, but the
// first column now has a second 6.
const Damage kDamages[] = {
    {"Empty", [](const std::string&) { return std::string(); }, SaveFault::Empty},
    {"AnotherFile", [](const std::string&) { return std::string(kPuzzle) + "\n"; },
     SaveFault::NotAGame},
    {"NewerVersion", [](const std::string& s) { return Replace(s, "game 1\n", "game 2\n"); },
     SaveFault::OtherVersion},
    // A write torn anywhere: the check line is missing or does not match.
    {"TornInALine", [](const std::string& s) { return s.substr(0, s.size() / 2); },
     SaveFault::Malformed},
    {"TornAfterALine", [](const std::string& s) { return s.substr(0, s.rfind("check ")); },
     SaveFault::Malformed},
    {"ByteChanged", [](const std::string& s) { return Replace(s, "level 2", "level 3"); },
     SaveFault::CheckMismatch},
    {"TooLarge", [](const std::string& s) { return s + std::string(5000, '\n'); },
     SaveFault::Malformed},
    {"LineOutOfOrder",
     [](const std::string& s) {
         return Rechecked(Replace(s, "level 2\nstate 1\n", "state 1\nlevel 2\n"));
     },
     SaveFault::Malformed},
    {"LevelOutOfRange",
     [](const std::string& s) { return Rechecked(Replace(s, "level 2", "level 4")); },
     SaveFault::Malformed},
    {"NoteOutOfRange",
     [](const std::string& s) { return Rechecked(Replace(s, "notes 000", "notes 200")); },
     SaveFault::Malformed},
    {"DigitNotADigit",
     [](const std::string& s) { return Rechecked(Replace(s, "entries 3", "entries a")); },
     SaveFault::Malformed},
    {"CarriageReturns", [](const std::string& s) { return Replace(s, "state 1\n", "state 1\r\n"); },
     SaveFault::Malformed},
    // Well formed, with a matching check line, and still impossible.
    // The given 4 of row 1, column 8 becomes a 2, which repeats no other given.
    {"GivenChanged",
     [](const std::string& s) {
         // The solution still has 4 in that cell, so the two lines contradict each other.
         return Rechecked(Replace(s, "puzzle 00000504", "puzzle 00000502"));
     },
     SaveFault::Inconsistent},
    {"GivenRepeated",
     [](const std::string& s) { return Rechecked(Replace(s, "puzzle 000005", "puzzle 500005")); },
     SaveFault::Inconsistent},
    {"EntryOverAGiven",
     [](const std::string& s) { return Rechecked(Replace(s, "entries 300000", "entries 300005")); },
     SaveFault::Inconsistent},
    {"SolutionBreaksTheRules",
     [](const std::string& s) { return Rechecked(Replace(s, "solution 36", "solution 63")); },
     SaveFault::Inconsistent},
    {"AnswerShownWithACountOfNone",
     [](const std::string& s) { return Rechecked(Replace(s, "state 1", "state 2")); },
     SaveFault::Inconsistent},
};

INSTANTIATE_TEST_SUITE_P(Saves, SavedGameDamage, ::testing::ValuesIn(kDamages),
                         [](const ::testing::TestParamInfo<Damage>& param) {
                             // GoogleTest takes this as the suffix of the test's name, so case
                             // names must be unique and hold no spaces or hyphens.
                             return std::string(param.param.name);
                         });

} // namespace
} // namespace karvelo::play
