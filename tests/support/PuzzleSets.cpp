/*
 * Loads puzzle sets and checks grids for the tests. LoadSet tries the folder from DataDir first
 * and the project's own folder second, then hands the cells of each line to ParseCells. A missing
 * file or a bad line aborts the program, so no test runs on part of a set.
 */
#include "PuzzleSets.h"

#include "Units.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>

namespace karvelo::testing {

std::string DataDir() {
    if (const char* dir = std::getenv("KARVELO_DATA_DIR"); dir != nullptr && *dir != '\0')
        return dir;
    return KARVELO_DATA_DIR_DEFAULT;
}

// On false, cells may already be partly overwritten. The test for 81 comes before the write, so an
// 82nd character can't run past the array.
bool ParseCells(const std::string& text, std::array<int, 81>& cells) {
    int n = 0;
    for (char ch : text) {
        if (n == 81)
            return false;
        if (ch == '.')
            cells[n++] = 0;
        else if (ch >= '0' && ch <= '9')
            cells[n++] = ch - '0';
        else
            return false;
    }
    return n == 81;
}

std::vector<CountedPuzzle> LoadSet(const std::string& fileName) {
    std::string path = DataDir() + "/" + fileName;
    std::ifstream in(path);
    if (!in) {
        path = std::string(KARVELO_OWN_DATA_DIR) + "/" + fileName;
        // A successful open also clears the failure left by the first try.
        in.open(path);
    }
    if (!in) {
        std::fprintf(stderr, "cannot open puzzle set %s in %s or %s\n", fileName.c_str(),
                     DataDir().c_str(), KARVELO_OWN_DATA_DIR);
        std::abort();
    }
    std::vector<CountedPuzzle> set;
    for (std::string line; std::getline(in, line);) {
        auto colon = line.find(':');
        CountedPuzzle p;
        if (colon == std::string::npos || !ParseCells(line.substr(0, colon), p.cells)) {
            std::fprintf(stderr, "bad line in %s: %s\n", path.c_str(), line.c_str());
            std::abort();
        }
        p.solutions = std::atoi(line.c_str() + colon + 1);
        set.push_back(p);
    }
    return set;
}

bool IsValidSolution(const int grid[9][9]) {
    return !ScanUnits(grid, Blanks::Stop);
}

} // namespace karvelo::testing
