/*
 * Turns a saved game into text and back. Writing appends the fields in a fixed order and ends with
 * a hash of what precedes it. Reading goes in stages: the first line and its version, the size,
 * the line count, the form of the fields, the hash, and last whether the fields agree; the first
 * stage to fail names the fault. The small readers return false or nullopt for bad text, and the
 * values gather in a local game that replaces the caller's after the last stage.
 */
#include "SavedGame.h"

#include "Units.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <vector>

namespace karvelo::play {
namespace {

constexpr std::string_view kMagic = "karvelo-game";
constexpr std::size_t kMaxReadOut = 24;

std::uint32_t Fnv1a(std::string_view bytes) {
    std::uint32_t hash = 2166136261u;
    for (char c : bytes) {
        // The cast keeps a byte from 0x80 up from being sign-extended where char is signed, which
        // would change the upper bits of the hash.
        hash ^= static_cast<unsigned char>(c);
        hash *= 16777619u;
    }
    return hash;
}

constexpr char kHex[] = "0123456789abcdef";

// Each value must be 0 to 9 to give one digit character, as ReadDigits expects exactly 81 of them.
std::string Digits(const std::array<int, 81>& values) {
    std::string out;
    for (int v : values) {
        out += static_cast<char>('0' + v);
    }
    return out;
}

std::string Hex32(std::uint32_t value) {
    std::string out(8, '0');
    // Fills from the right, lowest four bits first, so leading zeros stay: 0x2F gives 0000002f.
    // The reader compares this text, so its width and lower case matter.
    for (int i = 7; i >= 0; --i, value >>= 4) {
        out[static_cast<std::size_t>(i)] = kHex[value & 0xF];
    }
    return out;
}

// --- reading -----------------------------------------------------------------------------------

// The lines of the text, each without its "\n"; nullopt unless every line ends in one.
std::optional<std::vector<std::string_view>> Lines(std::string_view text) {
    // The views point into the caller's bytes, which must outlive them. A file cut off within its
    // last line has no final newline and is refused here.
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        if (end == std::string_view::npos) {
            return std::nullopt;
        }
        lines.push_back(text.substr(0, end));
        text.remove_prefix(end + 1);
    }
    return lines;
}

// The value of a line "key value"; nullopt for a line of another key.
std::optional<std::string_view> Field(std::string_view line, std::string_view key) {
    // The size test comes first so that line[key.size()] lies within the line. For key "level",
    // the line "level 2" gives "2".
    if (line.size() < key.size() + 1 || line.substr(0, key.size()) != key ||
        line[key.size()] != ' ') {
        return std::nullopt;
    }
    return line.substr(key.size() + 1);
}

bool ReadInt(std::string_view text, int low, int high, int& value) {
    // Nine digits, at most 999999999, fit an int. Signs and leading zeros are refused, so a number
    // has one spelling: 0 passes, 07 does not.
    if (text.empty() || text.size() > 9 || text[0] == '+' || text[0] == '-' ||
        (text.size() > 1 && text[0] == '0')) {
        return false;
    }
    int parsed = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parsed);
    // from_chars stops at the first character it cannot use, so comparing the end refuses text
    // such as 12x.
    if (error != std::errc() || end != text.data() + text.size() || parsed < low || parsed > high) {
        return false;
    }
    value = parsed;
    return true;
}

bool ReadDigits(std::string_view text, std::array<int, 81>& values) {
    if (text.size() != 81) {
        return false;
    }
    for (std::size_t k = 0; k < 81; ++k) {
        if (text[k] < '0' || text[k] > '9') {
            return false;
        }
        values[k] = text[k] - '0';
    }
    return true;
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    return -1;
}

// Sets the notes alone and leaves the entries to ReadSavedGame. On failure the cells before the
// bad group are already changed, so pass a game that can be thrown away.
bool ReadNotes(std::string_view text, std::array<CellState, 81>& cells) {
    if (text.size() != 81 * 3) {
        return false;
    }
    for (std::size_t k = 0; k < 81; ++k) {
        int notes = 0;
        for (std::size_t i = 0; i < 3; ++i) {
            const int digit = HexValue(text[k * 3 + i]);
            if (digit < 0) {
                return false;
            }
            notes = notes * 16 + digit;
        }
        // Three hex digits reach 0xFFF, but a cell has nine note bits: 1ff passes as all nine
        // digits, 200 is refused.
        if (notes > kAllNotes) {
            return false;
        }
        cells[k].notes = static_cast<Notes>(notes);
    }
    return true;
}

bool ReadEntropy(std::string_view text, double& value) {
    if (text.empty() || text.size() > 32) {
        return false;
    }
    double parsed = 0.0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parsed);
    // from_chars also reads inf and nan, and nan would slip through both range comparisons, hence
    // isfinite.
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(parsed) ||
        parsed < 0.0 || parsed > 1.0) {
        return false;
    }
    value = parsed;
    return true;
}

bool IsReadOutCharacter(char c) {
    return (c >= '0' && c <= '9') || c == '.' || c == ',' || c == '-';
}

bool ReadReadOuts(std::string_view text, std::array<std::string, 4>& readOuts) {
    for (std::size_t i = 0; i < 4; ++i) {
        const std::size_t end = text.find(' ');
        const std::string_view word = text.substr(0, end);
        // The first three words need a space after them and the fourth must end the text, so a
        // fifth word fails. A doubled space gives an empty word and fails too.
        if (word.empty() || word.size() > kMaxReadOut ||
            (end == std::string_view::npos) != (i == 3)) {
            return false;
        }
        for (char c : word) {
            if (!IsReadOutCharacter(c)) {
                return false;
            }
        }
        readOuts[i] = word == "-" ? std::string() : std::string(word);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    }
    return true;
}

// Whether the fields agree with each other and with the rules of the grid.
bool Consistent(const SavedGame& game) {
    // The player's entries are not scanned for repeats, so a game with a wrong digit in it still
    // loads.
    if (ScanUnits(game.puzzle.data(), Blanks::Skip)) {
        return false; // a given repeated
    }
    const bool solutionKnown =
        std::any_of(game.solution.begin(), game.solution.end(), [](int v) { return v != 0; });
    if (solutionKnown) {
        if (ScanUnits(game.solution.data(), Blanks::Stop)) {
            return false; // not complete, or a digit repeated
        }
        for (std::size_t k = 0; k < 81; ++k) {
            if (game.puzzle[k] != 0 && game.puzzle[k] != game.solution[k]) {
                return false; // a given that the solution does not keep
            }
        }
    }
    // The answer was shown: it found `count` solutions and kept the first, if any.
    if (game.state == 2 && (game.solutionCount == 0) == solutionKnown) {
        return false;
    }
    // A game being played has no count yet, though its solution may already be known.
    if (game.state == 1 && game.solutionCount != 0) {
        return false;
    }
    for (std::size_t k = 0; k < 81; ++k) {
        if (game.puzzle[k] != 0 && game.cells[k] != CellState{}) {
            return false; // an entry or a note over a given
        }
    }
    return true;
}

} // namespace

std::string WriteSavedGame(const SavedGame& game) {
    std::string out;
    out += std::string(kMagic) + ' ' + std::to_string(kSavedGameVersion) + '\n';
    out += "level " + std::to_string(game.level) + '\n';
    out += "state " + std::to_string(game.state) + '\n';
    out += "puzzle " + Digits(game.puzzle) + '\n';
    out += "solution " + Digits(game.solution) + '\n';
    out += "count " + std::to_string(game.solutionCount) + '\n';
    char entropy[64];
    // Without a precision, to_chars writes the shortest text that reads back as the same double,
    // and it ignores the locale, so the decimal point stays a point.
    const auto written = std::to_chars(entropy, entropy + sizeof entropy, game.entropy);
    out += "entropy " + std::string(entropy, written.ptr) + '\n';
    std::string entries;
    std::string notes;
    for (const CellState& cell : game.cells) {
        entries += static_cast<char>('0' + cell.entry);
        // Nine bits take three hex digits, highest first: notes 1 and 9 are 0x101, written 101.
        notes += kHex[(cell.notes >> 8) & 0xF];
        notes += kHex[(cell.notes >> 4) & 0xF];
        notes += kHex[cell.notes & 0xF];
    }
    out += "entries " + entries + '\n';
    out += "notes " + notes + '\n';
    out += "readouts";
    for (const std::string& readOut : game.readOuts) {
        out += ' ' + (readOut.empty() ? std::string("-") : readOut);
    }
    out += '\n';
    // The right side is complete before out grows, so the hash covers everything up to the newline
    // of the read-outs line, the same bytes the reader hashes.
    out += "check " + Hex32(Fnv1a(out)) + '\n';
    return out;
}

SaveFault ReadSavedGame(std::string_view bytes, SavedGame& game) {
    if (bytes.empty()) {
        return SaveFault::Empty;
    }
    const std::size_t firstEnd = bytes.find('\n');
    // Without a newline firstEnd is npos, and the whole text counts as the first line.
    const std::string_view first = bytes.substr(0, firstEnd);
    const std::optional<std::string_view> version = Field(first, kMagic);
    if (!version) {
        return SaveFault::NotAGame;
    }
    int versionNumber = 0;
    if (!ReadInt(*version, 0, 999999, versionNumber)) {
        return SaveFault::Malformed;
    }
    // Tested before the size and the line count, so a file of another version is reported as that
    // even when its shape differs.
    if (versionNumber != kSavedGameVersion) {
        return SaveFault::OtherVersion;
    }
    if (bytes.size() > kMaxSavedGameSize) {
        return SaveFault::Malformed;
    }
    const auto lines = Lines(bytes);
    // The fixed count makes the indexes 1 to 10 below valid.
    if (!lines || lines->size() != 11) {
        return SaveFault::Malformed;
    }
    const std::vector<std::string_view>& line = *lines;

    SavedGame read;
    std::array<int, 81> entries{};
    const auto level = Field(line[1], "level");
    const auto state = Field(line[2], "state");
    const auto puzzle = Field(line[3], "puzzle");
    const auto solution = Field(line[4], "solution");
    const auto count = Field(line[5], "count");
    const auto entropy = Field(line[6], "entropy");
    const auto entryDigits = Field(line[7], "entries");
    const auto notes = Field(line[8], "notes");
    const auto readOuts = Field(line[9], "readouts");
    const auto check = Field(line[10], "check");
    // The chain stops at the first failure, so a missing field is caught before its optional is
    // dereferenced; keep each presence test ahead of its reader.
    if (!level || !ReadInt(*level, 1, 3, read.level) || !state ||
        !ReadInt(*state, 1, 2, read.state) || !puzzle || !ReadDigits(*puzzle, read.puzzle) ||
        !solution || !ReadDigits(*solution, read.solution) || !count ||
        !ReadInt(*count, 0, 1000, read.solutionCount) || !entropy ||
        !ReadEntropy(*entropy, read.entropy) || !entryDigits ||
        !ReadDigits(*entryDigits, entries) || !notes || !ReadNotes(*notes, read.cells) ||
        !readOuts || !ReadReadOuts(*readOuts, read.readOuts) || !check || check->size() != 8) {
        return SaveFault::Malformed;
    }
    for (std::size_t k = 0; k < 81; ++k) {
        read.cells[k].entry = static_cast<std::uint8_t>(entries[k]);
    }
    // Leaves off the check line and its newline: "check " and eight digits are 14 bytes, so 15
    // with the newline.
    const std::size_t checked = bytes.size() - line[10].size() - 1;
    if (*check != Hex32(Fnv1a(bytes.substr(0, checked)))) {
        return SaveFault::CheckMismatch;
    }
    // Comes after the hash, so well-formed but damaged bytes are reported as CheckMismatch and not
    // as a contradiction between fields.
    if (!Consistent(read)) {
        return SaveFault::Inconsistent;
    }
    game = std::move(read);
    return SaveFault::None;
}

} // namespace karvelo::play
