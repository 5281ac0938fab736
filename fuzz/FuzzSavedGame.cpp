// Fuzz target for the saved game: any bytes through its reader, once as they come and once with
// their check line made to match, so that the fields' own checks get the inputs too. The reader
// must refuse without touching the game, or accept a game that keeps the rules (no given
// repeated, entries and notes only in cells to fill in, a known solution that keeps every given)
// and that writes and reads back unchanged.
#include "SavedGame.h"
#include "Units.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

using karvelo::play::CellState;
using karvelo::play::SavedGame;
using karvelo::play::SaveFault;

void Require(bool condition) {
    if (!condition)
        std::abort();
}

// The bytes with a check line that matches what precedes it, in place of the last line.
std::string Rechecked(std::string_view bytes) {
    std::size_t end = bytes.size();
    if (end > 0 && bytes[end - 1] == '\n')
        --end;
    const std::size_t last = bytes.rfind('\n', end == 0 ? 0 : end - 1);
    std::string out(bytes.substr(0, last == std::string_view::npos ? 0 : last + 1));
    std::uint32_t hash = 2166136261u;
    for (char c : out) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 16777619u;
    }
    char check[32];
    std::snprintf(check, sizeof check, "check %08x\n", static_cast<unsigned>(hash));
    return out + check;
}

bool SameGame(const SavedGame& a, const SavedGame& b) {
    return a.level == b.level && a.state == b.state && a.puzzle == b.puzzle &&
           a.solution == b.solution && a.solutionCount == b.solutionCount &&
           a.entropy == b.entropy && a.cells == b.cells && a.readOuts == b.readOuts;
}

void Check(std::string_view bytes) {
    static const SavedGame untouched = [] {
        SavedGame game;
        game.level = 3;
        game.readOuts[0] = "untouched";
        return game;
    }();
    SavedGame game = untouched;
    if (karvelo::play::ReadSavedGame(bytes, game) != SaveFault::None) {
        Require(SameGame(game, untouched));
        return;
    }
    Require(bytes.size() <= karvelo::play::kMaxSavedGameSize);
    Require(game.level >= 1 && game.level <= 3 && (game.state == 1 || game.state == 2));
    Require(!karvelo::ScanUnits(game.puzzle.data(), karvelo::Blanks::Skip));
    for (std::size_t k = 0; k < 81; ++k) {
        Require(game.puzzle[k] >= 0 && game.puzzle[k] <= 9);
        Require(game.cells[k].entry <= 9 && game.cells[k].notes <= karvelo::play::kAllNotes);
        Require(game.puzzle[k] == 0 || game.cells[k] == CellState{});
        Require(game.solution[k] == 0 || game.puzzle[k] == 0 || game.solution[k] == game.puzzle[k]);
    }
    SavedGame again;
    Require(karvelo::play::ReadSavedGame(karvelo::play::WriteSavedGame(game), again) ==
                SaveFault::None &&
            SameGame(again, game));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    Check(bytes);
    Check(Rechecked(bytes));
    return 0;
}
