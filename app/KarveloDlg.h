// The main dialog: the 81 cells, the difficulty radio buttons, the puzzle commands, the read-outs
// and the menu. It owns the program's one board.
#pragma once

#include "ImportHost.h"
#include "PlayGrid.h"
#include "SudokuBoard.h"
#include "Units.h"
#include "platform/Afx.h"
#include "res/resource.h"

#include <array>
#include <string>
#include <vector>

namespace karvelo::play {
struct SavedGame;
}

class CKarveloDlg : public CDialogEx, public CImportHost {
public:
    explicit CKarveloDlg(CWnd* parent = nullptr);

    CSudokuBoard m_board; // the program's one board; the import dialog loads into it

    // The window an imported puzzle goes to (the import dialog finds it as the main window).
    CSudokuBoard& Board() override { return m_board; }
    void ShowLoadedPuzzle() override;

protected:
    HICON m_hIcon;

    BOOL OnInitDialog() override;
    // Enter outside a push button and Esc would end the dialog, and the game with it: they do
    // nothing here. The close box, Alt+F4 and the system menu's Close end it (OnClose).
    void OnOK() override;
    void OnCancel() override;
    // The keyboard shortcuts; the arrow keys move between the cells.
    BOOL PreTranslateMessage(MSG* pMsg) override;
    const afx::MessageMapBase* GetMessageMap() const override;

private:
    // What screen readers announce for the cells and the read-outs.
    void NameControls();
    // Moves the keyboard focus from cell k a step at a time to the first enabled cell, passing
    // over the givens, which the cell reached then names; at the edge of the grid it stays and
    // the platform beeps.
    void MoveFocusFromCell(int k, int rowStep, int columnStep);
    // The cell whose row, column and box the reading keys read: the focused one, else the one
    // that had the focus last; -1 for none.
    int ReadingCell() const;
    void ReadUnit(karvelo::UnitKind kind);

    // The cell that had the keyboard focus last (-1: none yet) and the control F6 goes back to.
    int m_lastCell = -1;
    int m_beforeGrid = IDC_BTN_CREATE;
    // The cell an arrow key reached over givens, what it showed then, and the givens' digits:
    // named while it has the focus and holds the same.
    int m_passageCell = -1;
    std::wstring m_passageText;
    std::vector<std::wstring> m_passedGivens;

    // --- play (Play.cpp): the player's entries and notes, and their history -----------------
    // Every change of a cell goes through ShowCell: with `writeText`, the edit's text becomes
    // the cell's digit (a write of the program's); always, its notes are drawn and screen
    // readers told what it holds (DescribeCell).
    void ShowCell(int k, bool writeText);
    // Tells screen readers what cell k holds now, in its description (CellDescription). Also
    // every write of a cell's text comes here first (CheckCellEntry), the program's included.
    void DescribeCell(int k);
    // "已知数 8", "已填 5", "笔记 1 3 7" or "空格", from what the cell shows and its notes; after
    // an arrow key, with the givens it passed ("空格，经过 8 7 6").
    CString CellDescription(int k) const;
    // The cell of edit `wnd` of this dialog, or -1.
    int CellOf(const CWnd* wnd) const;
    // A new puzzle is on the board (create, import): no entries, no notes, no history.
    void StartNewGame();
    // The player changed the text of cell k: the change is a step of its own.
    void RecordEntry(int k, int value);
    // A step of the player: applied to the play grid and the cells, kept for undo, saved.
    void PlayMove(karvelo::play::Move move);
    // Undo (forward false) or redo of a step: the cells written back, the focus on its cell.
    void ReplayMove(const karvelo::play::Move& move, bool forward);
    // In note mode, a digit key pressed in an empty cell toggles that note; TRUE when it did.
    BOOL TakeNoteKey(const MSG* msg);
    // The solution of the current puzzle when it has exactly one, else nullptr.
    const std::array<int, 81>* UniqueSolution();

    // --- the saved game (GameStore.cpp) ---------------------------------------------------------
    // Saves the game as it now stands; with no puzzle, nothing. Tells the player once a run when
    // the state folder cannot be written.
    void SaveGame();
    // The game as it now stands.
    karvelo::play::SavedGame CurrentGame();
    // Reads the saved game; a save that cannot be read is kept aside under another name and the
    // player told so. False when there is no game to continue.
    bool LoadSavedGame(karvelo::play::SavedGame& game);
    // Shows a saved game as the current one.
    void ShowSavedGame(const karvelo::play::SavedGame& game);
    // "继续上一局" can be chosen when a game is saved.
    void EnableResume();

    // Program writes into the cells raise their change notifications: those are not the
    // player's steps, and while `quiet` they show no entry warning either (undo, redo and a
    // restored game put back digits the player was warned about already).
    class ProgramWrites {
    public:
        ProgramWrites(CKarveloDlg& dialog, bool quiet);
        ~ProgramWrites();
        ProgramWrites(const ProgramWrites&) = delete;
        ProgramWrites& operator=(const ProgramWrites&) = delete;

    private:
        CKarveloDlg& m_dialog;
        bool m_quiet;
    };
    int m_programWrites = 0;
    int m_quietWrites = 0;

    karvelo::play::PlayGrid m_play;
    karvelo::play::History m_history;
    bool m_noteMode = false;
    HACCEL m_hAccel = nullptr;
    // The solutions of the current puzzle, counted up to two when first asked for.
    struct Answer {
        bool counted = false;
        int count = 0;
        std::array<int, 81> solution{};
    };
    Answer m_answer;
    bool m_saveChecked = false; // the save found at start-up was read or kept aside
    bool m_saveFailReported = false;

public:
    // Window messages.
    void OnSysCommand(UINT nID, LPARAM lParam);
    void OnPaint();
    HCURSOR OnQueryDragIcon();
    void OnClose();

    // Puzzle commands.
    void OnBnClickedCreate();
    void OnMenuGenerate();
    void OnBnClickedClear();
    void OnBnClickedAnswer();
    void OnMenuAnswer();
    void OnBnClickedSubmit();

    // About, contact, help and import.
    void OnBnClickedAbout();
    void OnBnClickedContact();
    void OnMenuContact();
    void OnMenuHelp();
    void OnBnClickedImport();

    // Play: each command in a file of its own.
    void OnMenuUndo();       // UndoCommand.cpp
    void OnMenuRedo();       // UndoCommand.cpp
    void OnMenuNoteMode();   // NotesCommand.cpp
    void OnMenuFillNotes();  // NotesCommand.cpp
    void OnNoteKey(UINT id); // NotesCommand.cpp: Ctrl+1 to Ctrl+9
    void OnMenuHint();       // HintCommand.cpp
    void OnMenuRate();       // RatingCommand.cpp
    void OnMenuResume();     // ResumeCommand.cpp
    void OnMenuExport();     // ExportCommand.cpp

    // Warns when the new digit of cell k (row * 9 + column) repeats a given of its row, column
    // or box.
    void CheckCellEntry(int k);

    // Playing by keyboard and screen reader. F6: into the grid, to the cell that had the focus
    // last (else the first to fill in), and back out to the control that had it before.
    void OnEnterGrid();
    // A cell took the keyboard focus (EN_SETFOCUS).
    void OnCellFocus(UINT id);
    // The reading keys: the row, column or box of the cell in the grid, or the read-outs, spoken
    // in one go.
    void OnReadRow();
    void OnReadColumn();
    void OnReadBox();
    void OnReadReadOuts();

    // Change notifications of the cells: handler k checks cell k.
    void OnEnChangeCell0();
    void OnEnChangeCell1();
    void OnEnChangeCell2();
    void OnEnChangeCell3();
    void OnEnChangeCell4();
    void OnEnChangeCell5();
    void OnEnChangeCell6();
    void OnEnChangeCell7();
    void OnEnChangeCell8();
    void OnEnChangeCell9();
    void OnEnChangeCell10();
    void OnEnChangeCell11();
    void OnEnChangeCell12();
    void OnEnChangeCell13();
    void OnEnChangeCell14();
    void OnEnChangeCell15();
    void OnEnChangeCell16();
    void OnEnChangeCell17();
    void OnEnChangeCell18();
    void OnEnChangeCell19();
    void OnEnChangeCell20();
    void OnEnChangeCell21();
    void OnEnChangeCell22();
    void OnEnChangeCell23();
    void OnEnChangeCell24();
    void OnEnChangeCell25();
    void OnEnChangeCell26();
    void OnEnChangeCell27();
    void OnEnChangeCell28();
    void OnEnChangeCell29();
    void OnEnChangeCell30();
    void OnEnChangeCell31();
    void OnEnChangeCell32();
    void OnEnChangeCell33();
    void OnEnChangeCell34();
    void OnEnChangeCell35();
    void OnEnChangeCell36();
    void OnEnChangeCell37();
    void OnEnChangeCell38();
    void OnEnChangeCell39();
    void OnEnChangeCell40();
    void OnEnChangeCell41();
    void OnEnChangeCell42();
    void OnEnChangeCell43();
    void OnEnChangeCell44();
    void OnEnChangeCell45();
    void OnEnChangeCell46();
    void OnEnChangeCell47();
    void OnEnChangeCell48();
    void OnEnChangeCell49();
    void OnEnChangeCell50();
    void OnEnChangeCell51();
    void OnEnChangeCell52();
    void OnEnChangeCell53();
    void OnEnChangeCell54();
    void OnEnChangeCell55();
    void OnEnChangeCell56();
    void OnEnChangeCell57();
    void OnEnChangeCell58();
    void OnEnChangeCell59();
    void OnEnChangeCell60();
    void OnEnChangeCell61();
    void OnEnChangeCell62();
    void OnEnChangeCell63();
    void OnEnChangeCell64();
    void OnEnChangeCell65();
    void OnEnChangeCell66();
    void OnEnChangeCell67();
    void OnEnChangeCell68();
    void OnEnChangeCell69();
    void OnEnChangeCell70();
    void OnEnChangeCell71();
    void OnEnChangeCell72();
    void OnEnChangeCell73();
    void OnEnChangeCell74();
    void OnEnChangeCell75();
    void OnEnChangeCell76();
    void OnEnChangeCell77();
    void OnEnChangeCell78();
    void OnEnChangeCell79();
    void OnEnChangeCell80();
};
