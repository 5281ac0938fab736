// The play model's moves and history, where the window's tests cannot look: what a move records
// and what the history keeps.
#include "PlayGrid.h"

#include <gtest/gtest.h>

namespace karvelo::play {
namespace {

std::array<int, 81> Givens() {
    std::array<int, 81> givens{};
    givens[5] = 5; // row 0, column 5
    return givens;
}

TEST(PlayGrid, AnEntryAndTheNotesItTakesAreOneMoveThatRevertsExactly) {
    PlayGrid grid;
    grid.Reset(Givens().data());
    for (int k : {1, 9, 10, 80}) { // row 0, column 0, box 0 twice over (row 1), elsewhere
        grid.Apply(grid.ToggleNote(k, 4));
    }
    const std::array<CellState, 81> before = grid.Cells();
    const Move move = grid.Enter(0, 4);
    // The cell first, then each peer that held the note, once.
    ASSERT_EQ(move.changes.size(), 4u);
    EXPECT_EQ(move.FocusCell(), 0);
    grid.Apply(move);
    EXPECT_EQ(grid.Cell(0).entry, 4);
    EXPECT_EQ(grid.Cell(80).notes, NoteBit(4));
    EXPECT_EQ(grid.Cell(10).notes, 0);
    grid.Revert(move);
    EXPECT_EQ(grid.Cells(), before);

    // Nothing changes in a given, nor where nothing would change.
    EXPECT_TRUE(grid.Enter(5, 3).Empty());
    EXPECT_TRUE(grid.ToggleNote(5, 3).Empty());
    EXPECT_TRUE(grid.Enter(2, 0).Empty());
    grid.Apply(grid.Enter(2, 7));
    EXPECT_TRUE(grid.ToggleNote(2, 3).Empty()) << "no notes in a cell with an entry";
}

TEST(History, UndoesRedoesAndForgetsTheRedoSideOnANewMove) {
    PlayGrid grid;
    grid.Reset(Givens().data());
    History history;
    const Move first = grid.Enter(0, 1);
    history.Push(first);
    history.Push(grid.Enter(1, 2));
    history.Push(Move{}); // empty moves are no steps
    ASSERT_TRUE(history.CanUndo());
    EXPECT_EQ(history.Undo()->FocusCell(), 1);
    EXPECT_EQ(history.Undo()->FocusCell(), 0);
    EXPECT_EQ(history.Undo(), nullptr);
    EXPECT_EQ(history.Redo()->FocusCell(), 0);
    history.Push(grid.Enter(3, 3));
    EXPECT_FALSE(history.CanRedo());

    // The oldest moves go beyond the limit.
    for (std::size_t i = 0; i < History::kLimit + 5; ++i) {
        history.Push(grid.Enter(7, static_cast<int>(i % 9) + 1));
    }
    std::size_t undone = 0;
    while (history.Undo() != nullptr) {
        ++undone;
    }
    EXPECT_EQ(undone, History::kLimit);
}

} // namespace
} // namespace karvelo::play
