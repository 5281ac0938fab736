// The saved game: the current puzzle and all the player did with it, as the file that lets a game
// survive closing the program. Apart from any window and any file: bytes in, bytes out.
//
// The file is plain text, one field a line, in this order (every line ends in "\n"):
//
//     karvelo-game 1                  the format and its version
//     level 2                         the difficulty chosen, 1 to 3
//     state 1                         1: being played; 2: its answer has been shown
//     puzzle 000005048590010003...    the givens, 81 digits, 0 for a cell to fill in
//     solution 000000000...           81 digits: a solution, or all 0 when none is known
//     count 1                         the solutions the answer found (0 to 1000)
//     entropy 0.4938271604938271      the entropy figure, as the shortest exact decimal
//     entries 000000000...            81 digits: the player's entries, 0 for none
//     notes 000000000...              81 groups of three hex digits: each cell's notes
//     readouts 0.493827 33 12 -       the four read-outs' texts: entropy, givens, generation
//                                     time, solving time; "-" for an empty one
//     check 1a2b3c4d                  FNV-1a (32 bits) of every byte before this line
//
// A reader takes nothing on trust: every field is checked against the others (a given is a
// digit no other given repeats; a known solution is complete, obeys the rules and keeps every
// given; entries and notes stand only in cells to fill in), and the check line must match.
#pragma once

#include "PlayGrid.h"

#include <array>
#include <string>
#include <string_view>

namespace karvelo::play {

inline constexpr int kSavedGameVersion = 1;

struct SavedGame {
    int level = 1;
    int state = 1;
    std::array<int, 81> puzzle{};
    std::array<int, 81> solution{};
    int solutionCount = 0;
    double entropy = 0.0;
    std::array<CellState, 81> cells{};
    // The read-outs as they showed: the entropy figure, the number of givens, the milliseconds of
    // generating and of solving. Each is empty or up to 24 characters of digits, '.' and '-'.
    std::array<std::string, 4> readOuts;
};

// Why a saved game was refused.
enum class SaveFault {
    None,
    Empty,         // no bytes at all
    NotAGame,      // the first line is not this format's
    OtherVersion,  // this format, but a version this program does not read
    Malformed,     // a line missing, out of order, or not of its form
    Inconsistent,  // well formed, but its fields contradict each other or the rules
    CheckMismatch, // the check line does not match what precedes it (changed or torn)
};

// The file's bytes for `game`. The game must be one ReadSavedGame accepts.
std::string WriteSavedGame(const SavedGame& game);

// Reads the bytes of a saved game into `game`; on any fault `game` is left as it was. Files
// larger than kMaxSavedGameSize are refused unread.
inline constexpr std::size_t kMaxSavedGameSize = 4096;
SaveFault ReadSavedGame(std::string_view bytes, SavedGame& game);

} // namespace karvelo::play
