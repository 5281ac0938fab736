// The player's side of a puzzle, apart from any window: the digit entered in each cell to fill in
// and the notes (pencil marks) kept there, over the givens; the moves that change them; and the
// history that undoes and redoes the moves.
//
// A move is computed against the grid as it stands and applied afterwards, so the window can show
// each changed cell and the history can keep it. Every move lists its cells' states before and
// after: undoing puts back the states before, in reverse order.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace karvelo::play {

// The notes of a cell: bit d - 1 for digit d.
using Notes = std::uint16_t;
inline constexpr Notes kAllNotes = 0x1FF;
constexpr Notes NoteBit(int digit) {
    return static_cast<Notes>(1u << (digit - 1));
}

// What the player keeps in one cell. Notes stay under an entry, hidden, and show again when the
// entry is erased.
struct CellState {
    std::uint8_t entry = 0; // the digit entered, 0 for none
    Notes notes = 0;
    friend bool operator==(const CellState&, const CellState&) = default;
};

struct CellChange {
    int cell; // k = row * 9 + column
    CellState before;
    CellState after;
};

// What one action of the player changed, cell by cell in the order it changed them.
struct Move {
    std::vector<CellChange> changes;

    bool Empty() const { return changes.empty(); }
    // The cell the window puts the focus on when the move is undone or redone: the first it
    // changed.
    int FocusCell() const { return changes.empty() ? -1 : changes.front().cell; }
};

class PlayGrid {
public:
    PlayGrid();

    // A new puzzle: these givens (81 values, 0 for a cell to fill in), no entry, no note.
    void Reset(const int givens[81]);
    // A saved game: the givens and each cell's state (a given's own state is ignored).
    void Restore(const int givens[81], const std::array<CellState, 81>& cells);

    int Given(int k) const { return m_givens[static_cast<std::size_t>(k)]; }
    bool IsGiven(int k) const { return Given(k) != 0; }
    const CellState& Cell(int k) const { return m_cells[static_cast<std::size_t>(k)]; }
    const std::array<CellState, 81>& Cells() const { return m_cells; }
    // The digit the cell shows: its given or its entry, 0 for none.
    int Digit(int k) const { return IsGiven(k) ? Given(k) : Cell(k).entry; }
    // Whether any cell holds an entry or a note.
    bool HasPlay() const;

    // The moves. Each is empty when it would change nothing (and always in a given's cell).

    // The entry of cell k becomes `digit` (0 erases it). A digit also takes that note out of
    // the other cells of its row, column and box.
    Move Enter(int k, int digit) const;
    // Note `digit` (1..9) of cell k on or off; only in a cell without given and entry.
    Move ToggleNote(int k, int digit) const;
    // Every cell without given and entry gets as notes the digits that no given and no entry of
    // its row, column and box holds.
    Move FillCandidates() const;
    // Every entry and every note removed.
    Move ClearAll() const;
    // Every cell without a given gets the digit of `solution` (81 values) as its entry.
    Move FillSolution(const int solution[81]) const;

    void Apply(const Move& move);
    void Revert(const Move& move);

private:
    // Adds the change of cell k to `after`, unless it changes nothing.
    void Change(Move& move, int k, CellState after) const;

    std::array<int, 81> m_givens{};
    std::array<CellState, 81> m_cells{};
};

// Undo and redo: the moves done, newest last, and the moves undone since, to redo. A new move
// drops what could be redone.
class History {
public:
    // The oldest moves go once there are this many.
    static constexpr std::size_t kLimit = 10000;

    void Clear();
    void Push(Move move);
    bool CanUndo() const { return !m_done.empty(); }
    bool CanRedo() const { return !m_undone.empty(); }
    // The move to revert, now on the redo side; nullptr when there is none.
    const Move* Undo();
    // The move to apply again, now on the undo side; nullptr when there is none.
    const Move* Redo();

private:
    std::vector<Move> m_done;
    std::vector<Move> m_undone;
};

} // namespace karvelo::play
