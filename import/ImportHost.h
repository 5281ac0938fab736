// What the import dialog needs of the window it imports into. The program's main dialog is that
// window: the dialog finds it as the application's main window.
#pragma once

#include "SudokuBoard.h"

class CImportHost {
public:
    // The board that takes the imported values (through Load).
    virtual CSudokuBoard& Board() = 0;
    // Shows the puzzle the board now holds, after Load accepted it: each given in its disabled
    // cell, the other cells enabled and empty, both time read-outs empty.
    virtual void ShowLoadedPuzzle() = 0;

protected:
    ~CImportHost() = default;
};
