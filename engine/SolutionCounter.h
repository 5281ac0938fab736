// A fast solution counter. It answers "how many completions does this grid have, up to a limit?"
// and gives the first completion it finds, without regard to the order of any documented search.
// The show-answer search asks it first, and its narrowing prunes the walk (UnshuffledWalk.h).
//
// It works on band words. For each digit and each band (three rows of the grid) one 27-bit word
// holds the cells of the band where the digit may still go, its own placed cell included; bit i
// of band b's word is cell 27 * b + i:
//
//        26                      18 17                       9 8                        0
//       +--------+--------+--------+--------+--------+--------+--------+--------+--------+
//       | c8..c6 | c5..c3 | c2..c0 | c8..c6 | c5..c3 | c2..c0 | c8..c6 | c5..c3 | c2..c0 |
//       +--------+--------+--------+--------+--------+--------+--------+--------+--------+
//         box 2    box 1    box 0    box 2    box 1    box 0    box 2    box 1    box 0
//       |<-- row 2 of the band --->|<-------- row 1 --------->|<-------- row 0 --------->|
//
// Three cells side by side are a minirow: one row of the band inside one box. Within a band a
// digit goes once in each row and once in each box, so the minirows it takes pair the band's
// three rows with its three boxes, one to one: one of six arrangements. Likewise, within a stack
// (three columns of the grid) the columns a digit takes pair with the three bands. Each step of
// the counter narrows the words to what some arrangement still allows:
//
//   1. bands:    each changed word keeps the minirows of its arrangements; a row of the word left
//                with a single cell fixes the digit there, which takes that cell from the other
//                digits and that column from the digit's other bands; until nothing changes;
//   2. cells:    a cell left without a digit is a contradiction; a cell left with one gets it;
//   3. stacks:   each digit keeps, in each band, the columns of its stack arrangements;
//   4. minirows: a minirow (or a minicolumn) holds three digits: more than three certain of it,
//                or fewer than three that may take it, is a contradiction; three certain close
//                it to the others, and three possible must all take it;
//
// and when none of them changes anything, the counter splits: by the arrangements of one digit in
// the band or stack with the fewest, or else by the digits of a cell, and counts each way.
#pragma once

#include <cstdint>

namespace karvelo::engine {

class SolutionCounter {
public:
    // Counts the completions of `grid` (81 digits, 0 for an empty cell, no digit repeated in a
    // row, column or box), stopping at `limit`. Returns the number found, as Solutions() does
    // afterwards; First() then holds the first one found, if any.
    int Count(const std::uint8_t grid[81], int limit);

    int Solutions() const { return m_solutions; }
    const std::uint8_t* First() const { return m_first; }

    struct State {
        std::uint32_t may[9][3];       // [digit][band]: where the digit may go (the layout above)
        std::uint32_t seen[9][3];      // each word as the band step last left it
        std::uint32_t stackSeen[9][3]; // each word as the stack step last looked at it
        std::uint32_t open[3];         // per band, the cells whose digit is not fixed yet
        std::uint32_t openRows[3]; // per band, bit 3 * digit + row: the digit's row not fixed yet
        // [band 0..2, then stack 0..2][digit]: the lines a digit may take in each box there, as
        // the band or stack step last left them: in a band the minirows (bit 3 * row + box), in
        // a stack the columns (bit 3 * band + column of the stack)
        std::uint16_t lines[6][9];
        std::uint32_t linesDue; // bit u: a matrix of band or stack u changed since step 4 looked

    };

    // The counter's narrowing, for a search that branches by rules of its own: a position is a
    // State, started from a grid, given digits one at a time and narrowed after each. Every
    // completion of the position survives the narrowing, so a dead position has none, and a
    // solved one exactly the grid it holds.
    enum class Narrowed { Dead, Solved, Open };
    static void Start(const std::uint8_t grid[81], State& s);
    static Narrowed Narrow(State& s);
    static bool Allows(const State& s, int k, int digit);
    static bool Settled(const State& s, int k) { return (s.open[k / 27] >> (k % 27) & 1u) == 0; }
    static void Place(State& s, int k, int digit);
    static void Digits(const State& s, std::uint8_t grid[81]);

private:
    void Search(State& s);
    void Tally(const State& s);

    int m_limit = 0;
    int m_solutions = 0;
    bool m_splits = false;
    std::uint8_t m_first[81] = {};
};

} // namespace karvelo::engine
