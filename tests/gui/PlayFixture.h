// What the tests of play share: a state folder emptied before each test, the sample's solution,
// and the texts of a cell as a screen reader hears them.
#pragma once

#include "GuiFixture.h"
#include "platform/SafeFiles.h"

#include <array>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace karvelo::testing {

inline std::filesystem::path PathOf(const CString& path) {
    return std::filesystem::path(path.Str());
}

class PlayTest : public GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        std::filesystem::remove_all(StateFolder());
    }

    static std::filesystem::path StateFolder() { return PathOf(AfxGetStateFolder()); }
    static std::filesystem::path SavePath() { return StateFolder() / "game.txt"; }

    static std::string ReadBytes(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }
    static void WriteBytes(const std::filesystem::path& file, const std::string& bytes) {
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << bytes;
    }

    // The screen reader's description of cell (row, column).
    std::wstring Description(int row, int column) {
        return ui.Accessible(Cell(row, column)).description;
    }

    // The sample's solution, 81 digits.
    static const std::array<int, 81>& SampleSolution() {
        static const std::array<int, 81> solution = [] {
            CSudokuBoard board;
            const std::wstring digits = DigitsOf(kSample);
            int values[81];
            for (int k = 0; k < 81; ++k) {
                values[k] = digits[static_cast<std::size_t>(k)] - L'0';
            }
            board.Load(values);
            SolvePuzzle(board, 2);
            std::array<int, 81> out{};
            for (int k = 0; k < 81; ++k) {
                out[static_cast<std::size_t>(k)] = board.m_solution[k / 9][k % 9];
            }
            return out;
        }();
        return solution;
    }
    static int SampleGiven(int k) { return DigitsOf(kSample)[static_cast<std::size_t>(k)] - L'0'; }

    // A digit for empty cell k of the sample that no given of its row, column or box holds, and
    // that is not the cell's solution: a wrong entry without a warning.
    static int WrongDigit(int k) {
        for (int d = 1; d <= 9; ++d) {
            bool seen = d == SampleSolution()[static_cast<std::size_t>(k)];
            for (int j = 0; j < 81 && !seen; ++j) {
                const bool peer = j != k && (j / 9 == k / 9 || j % 9 == k % 9 ||
                                             (j / 27 == k / 27 && j % 9 / 3 == k % 9 / 3));
                seen = peer && SampleGiven(j) == d;
            }
            if (!seen) {
                return d;
            }
        }
        return 0;
    }
};

} // namespace karvelo::testing
