// Makes the many-solution puzzle set (tests/data/many-900.txt) from the 17-clue set: each of its
// first 300 puzzles with one, then two, then three of its givens removed, the givens chosen by a
// fixed random sequence, each line counted by tdoku up to 1000 as the other sets' counts were
// made by a solver independent of ours.
//
//   karvelo_make_many_set 17clue-1000.txt > tests/data/many-900.txt
//
// The same input gives the same lines on every machine: the givens are picked by mt19937 draws
// alone, not by a library shuffle whose steps vary between standard libraries.
#include <tdoku.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <random>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s 17clue-1000.txt > many-900.txt\n", argv[0]);
        return 2;
    }
    std::ifstream in(argv[1]);
    if (!in) {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 1;
    }
    constexpr int kPuzzles = 300, kMostRemoved = 3, kLimit = 1000;
    std::mt19937 rng(20261218);
    int made = 0, atLimit = 0;
    for (std::string line; made < kPuzzles && std::getline(in, line); ++made) {
        std::string puzzle = line.substr(0, 81);
        std::vector<int> givens;
        for (int k = 0; k < 81; ++k)
            if (puzzle[k] != '.')
                givens.push_back(k);
        for (int removed = 0; removed < kMostRemoved; ++removed) {
            // One more given out, drawn from those still in.
            const std::size_t left = givens.size() - static_cast<std::size_t>(removed);
            const std::size_t pick = removed + rng() % left;
            std::swap(givens[static_cast<std::size_t>(removed)], givens[pick]);
            puzzle[static_cast<std::size_t>(givens[static_cast<std::size_t>(removed)])] = '.';
            char solution[81];
            std::size_t guesses = 0;
            const std::size_t count =
                TdokuSolverDpllTriadSimd(puzzle.c_str(), kLimit, 0, solution, &guesses);
            atLimit += count >= kLimit;
            std::printf("%s:%zu\n", puzzle.c_str(), count);
        }
    }
    std::fprintf(stderr, "%d lines, %d of them with %d solutions or more\n",
                 made * kMostRemoved, atLimit, kLimit);
    return 0;
}
