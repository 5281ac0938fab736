/*
 * Runs the main window: routes its messages, makes or shows a puzzle, watches what is typed, shows
 * and checks answers, and steers the keyboard. Cell k, 0 to 80, is row k / 9 and column k % 9 of
 * the arrays in m_board and the control IDC_CELL_FIRST + k. m_board.m_puzzle keeps the givens,
 * with 0 for a blank, while the player's digits stand in the controls and go to m_play. Writing
 * text into a cell sets off its EN_CHANGE handler, which reaches CheckCellEntry and touches
 * m_puzzle, so the order of clearing, generating and showing matters. ProgramWrites marks such
 * writes as not the player's.
 */
#include "KarveloDlg.h"

#include "Texts.h"

#include "AboutDlg.h"
#include "Dialog1.h"
#include "Import.h"
#include "Random.h"
#include "Units.h"

#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <string>

#ifndef KARVELO_HELP_HOST
// Used when the build defines no host. A replacement must be a narrow string literal too, because
// OnMenuHelp converts it with FromUtf8.
#define KARVELO_HELP_HOST "karvelo.example.org"
#endif

// m_board zeroes itself as it is constructed: no puzzle yet.
CKarveloDlg::CKarveloDlg(CWnd* parent) : CDialogEx(IDD_MAIN_DIALOG, parent) {
    // Without an application object the icon stays null.
    m_hIcon = AfxGetApp() ? AfxGetApp()->LoadIcon(IDR_MAINFRAME) : nullptr;
}

const afx::MessageMapBase* CKarveloDlg::GetMessageMap() const {
    using D = CKarveloDlg;
    // Built on the first call and kept, since the pointer returned must outlive the call. The base
    // map is passed along for the messages that have no entry here. Each cell entry ties
    // IDC_CELL_FIRST + k to the handler with the same number, and a mismatch would check the wrong
    // cell.
    static const auto map = afx::MakeMessageMap<D>(
        CDialogEx::GetMessageMap(),
        {
            afx::OnSysCommand(&D::OnSysCommand),
            afx::OnPaint(&D::OnPaint),
            afx::OnQueryDragIcon(&D::OnQueryDragIcon),
            afx::OnClose(&D::OnClose),
            afx::OnCommand(BN_CLICKED, IDC_BTN_CREATE, &D::OnBnClickedCreate),
            afx::OnCommand(BN_CLICKED, IDC_BTN_CLEAR, &D::OnBnClickedClear),
            afx::OnCommand(BN_CLICKED, IDC_BTN_ANSWER, &D::OnBnClickedAnswer),
            afx::OnCommand(BN_CLICKED, IDC_BTN_SUBMIT, &D::OnBnClickedSubmit),
            afx::OnCommand(BN_CLICKED, IDC_BTN_ABOUT, &D::OnBnClickedAbout),
            afx::OnCommand(0, ID_MENU_ABOUT, &D::OnBnClickedAbout),
            afx::OnCommand(0, ID_MENU_GENERATE, &D::OnMenuGenerate),
            afx::OnCommand(0, ID_MENU_ANSWER, &D::OnMenuAnswer),
            afx::OnCommand(EN_CHANGE, IDC_CELL_FIRST + 0, &D::OnEnChangeCell0),
            afx::OnCommand(EN_CHANGE, IDC_CELL_FIRST + 1, &D::OnEnChangeCell1),
            afx::OnCommand(EN_CHANGE, IDC_CELL_FIRST + 2, &D::OnEnChangeCell2),
            afx::OnCommand(EN_CHANGE, IDC_CELL_FIRST + 3, &D::OnEnChangeCell3),
            afx::OnCommand(EN_CHANGE, IDC_CELL_FIRST + 4, &D::OnEnChangeCell4),
            afx::OnCommand(EN_CHANGE, IDC_CELL_FIRST + 5, &D::OnEnChangeCell5),
            afx::OnCommand(EN_CHANGE, IDC_CELL_FIRST + 6, &D::OnEnChangeCell6),
            afx::OnCommand(EN_CHANGE, IDC_CELL_FIRST + 7, &D::OnEnChangeCell7),
            afx::OnCommand(EN_CHANGE, IDC_CELL_FIRST + 8, &D::OnEnChangeCell8),
            afx::OnCommand(EN_CHANGE, IDC_CELL_FIRST + 9, &D::OnEnChangeCell9),
            afx::OnCommand(EN_CHANGE, IDC_CELL_FIRST + 10, &D::OnEnChangeCell10),
            afx::OnCommand(EN_CHANGE, IDC_CELL_FIRST + 11, &D::OnEnChangeCell11),
            afx::OnCommand(EN_CHANGE, IDC_CELL_FIRST + 12, &D::OnEnChangeCell12),
            afx::OnCommand(EN_CHANGE, IDC_CELL_FIRST + 13, &D::OnEnChangeCell13),
            afx::OnCommand(EN_CHANGE, IDC_CELL_FIRST + 14, &D::OnEnChangeCell14),
            afx::OnCommand(EN_CHANGE, IDC_CELL_FIRST + 15, &D::OnEnChangeCell15),
            afx::OnCommand(EN_CHANGE, IDC_CELL_FIRST + 16, &D::OnEnChangeCell16),
            afx::OnCommand(EN_CHANGE, IDC_CELL_FIRST + 17, &D::OnEnChangeCell17),
            afx::OnCommand(EN_CHANGE, IDC_CELL_FIRST + 18, &D::OnEnChangeCell18),
            afx::OnCommand(EN_CHANGE, IDC_CELL_FIRST + 19, &D::OnEnChangeCell19),
            afx::OnCommand(EN_CHANGE, IDC_CELL_FIRST + 20, &D::OnEnChangeCell20),
            afx::OnCommand(EN_CHANGE, IDC_CELL_FIRST + 21, &D::OnEnChangeCell21),
            afx::OnCommand(EN_CHANGE, IDC_CELL_FIRST + 22, &D::OnEnChangeCell22),
            afx::OnCommand(EN_CHANGE, IDC_CELL_FIRST + 23, &D::OnEnChangeCell23),
            afx::OnCommand(EN_CHANGE, IDC_CELL_FIRST + 24, &D::OnEnChangeCell24),
            afx::OnCommand(EN_CHANGE, IDC_CELL_FIRST + 25, &D::OnEnChangeCell25),
            afx::OnCommand(EN_CHANGE, IDC_CELL_FIRST + 26, &D::OnEnChangeCell26),
            afx::OnCommand(EN_CHANGE, IDC_CELL_FIRST + 27, &D::OnEnChangeCell27),
            afx::OnCommand(EN_CHANGE, IDC_CELL_FIRST + 28, &D::OnEnChangeCell28),
            afx::OnCommand(EN_CHANGE, IDC_CELL_FIRST + 29, &D::OnEnChangeCell29),
            afx::OnCommand(EN_CHANGE, IDC_CELL_FIRST + 30, &D::OnEnChangeCell30),
            afx::OnCommand(EN_CHANGE, IDC_CELL_FIRST + 31, &D::OnEnChangeCell31),
            afx::OnCommand(EN_CHANGE, IDC_CELL_FIRST + 32, &D::OnEnChangeCell32),
            afx::OnCommand(EN_CHANGE, IDC_CELL_FIRST + 33, &D::OnEnChangeCell33),
            afx::OnCommand(EN_CHANGE, IDC_CELL_FIRST + 34, &D::OnEnChangeCell34),
            afx::OnCommand(EN_CHANGE, IDC_CELL_FIRST + 35, &D::OnEnChangeCell35),
            afx::OnCommand(EN_CHANGE, IDC_CELL_FIRST + 36, &D::OnEnChangeCell36),
            afx::OnCommand(EN_CHANGE, IDC_CELL_FIRST + 37, &D::OnEnChangeCell37),
            afx::OnCommand(EN_CHANGE, IDC_CELL_FIRST + 38, &D::OnEnChangeCell38),
            afx::OnCommand(EN_CHANGE, IDC_CELL_FIRST + 39, &D::OnEnChangeCell39),
            afx::OnCommand(EN_CHANGE, IDC_CELL_FIRST + 40, &D::OnEnChangeCell40),
            afx::OnCommand(EN_CHANGE, IDC_CELL_FIRST + 41, &D::OnEnChangeCell41),
            afx::OnCommand(EN_CHANGE, IDC_CELL_FIRST + 42, &D::OnEnChangeCell42),
            afx::OnCommand(EN_CHANGE, IDC_CELL_FIRST + 43, &D::OnEnChangeCell43),
            afx::OnCommand(EN_CHANGE, IDC_CELL_FIRST + 44, &D::OnEnChangeCell44),
            afx::OnCommand(EN_CHANGE, IDC_CELL_FIRST + 45, &D::OnEnChangeCell45),
            afx::OnCommand(EN_CHANGE, IDC_CELL_FIRST + 46, &D::OnEnChangeCell46),
            afx::OnCommand(EN_CHANGE, IDC_CELL_FIRST + 47, &D::OnEnChangeCell47),
            afx::OnCommand(EN_CHANGE, IDC_CELL_FIRST + 48, &D::OnEnChangeCell48),
            afx::OnCommand(EN_CHANGE, IDC_CELL_FIRST + 49, &D::OnEnChangeCell49),
            afx::OnCommand(EN_CHANGE, IDC_CELL_FIRST + 50, &D::OnEnChangeCell50),
            afx::OnCommand(EN_CHANGE, IDC_CELL_FIRST + 51, &D::OnEnChangeCell51),
            afx::OnCommand(EN_CHANGE, IDC_CELL_FIRST + 52, &D::OnEnChangeCell52),
            afx::OnCommand(EN_CHANGE, IDC_CELL_FIRST + 53, &D::OnEnChangeCell53),
            afx::OnCommand(EN_CHANGE, IDC_CELL_FIRST + 54, &D::OnEnChangeCell54),
            afx::OnCommand(EN_CHANGE, IDC_CELL_FIRST + 55, &D::OnEnChangeCell55),
            afx::OnCommand(EN_CHANGE, IDC_CELL_FIRST + 56, &D::OnEnChangeCell56),
            afx::OnCommand(EN_CHANGE, IDC_CELL_FIRST + 57, &D::OnEnChangeCell57),
            afx::OnCommand(EN_CHANGE, IDC_CELL_FIRST + 58, &D::OnEnChangeCell58),
            afx::OnCommand(EN_CHANGE, IDC_CELL_FIRST + 59, &D::OnEnChangeCell59),
            afx::OnCommand(EN_CHANGE, IDC_CELL_FIRST + 60, &D::OnEnChangeCell60),
            afx::OnCommand(EN_CHANGE, IDC_CELL_FIRST + 61, &D::OnEnChangeCell61),
            afx::OnCommand(EN_CHANGE, IDC_CELL_FIRST + 62, &D::OnEnChangeCell62),
            afx::OnCommand(EN_CHANGE, IDC_CELL_FIRST + 63, &D::OnEnChangeCell63),
            afx::OnCommand(EN_CHANGE, IDC_CELL_FIRST + 64, &D::OnEnChangeCell64),
            afx::OnCommand(EN_CHANGE, IDC_CELL_FIRST + 65, &D::OnEnChangeCell65),
            afx::OnCommand(EN_CHANGE, IDC_CELL_FIRST + 66, &D::OnEnChangeCell66),
            afx::OnCommand(EN_CHANGE, IDC_CELL_FIRST + 67, &D::OnEnChangeCell67),
            afx::OnCommand(EN_CHANGE, IDC_CELL_FIRST + 68, &D::OnEnChangeCell68),
            afx::OnCommand(EN_CHANGE, IDC_CELL_FIRST + 69, &D::OnEnChangeCell69),
            afx::OnCommand(EN_CHANGE, IDC_CELL_FIRST + 70, &D::OnEnChangeCell70),
            afx::OnCommand(EN_CHANGE, IDC_CELL_FIRST + 71, &D::OnEnChangeCell71),
            afx::OnCommand(EN_CHANGE, IDC_CELL_FIRST + 72, &D::OnEnChangeCell72),
            afx::OnCommand(EN_CHANGE, IDC_CELL_FIRST + 73, &D::OnEnChangeCell73),
            afx::OnCommand(EN_CHANGE, IDC_CELL_FIRST + 74, &D::OnEnChangeCell74),
            afx::OnCommand(EN_CHANGE, IDC_CELL_FIRST + 75, &D::OnEnChangeCell75),
            afx::OnCommand(EN_CHANGE, IDC_CELL_FIRST + 76, &D::OnEnChangeCell76),
            afx::OnCommand(EN_CHANGE, IDC_CELL_FIRST + 77, &D::OnEnChangeCell77),
            afx::OnCommand(EN_CHANGE, IDC_CELL_FIRST + 78, &D::OnEnChangeCell78),
            afx::OnCommand(EN_CHANGE, IDC_CELL_FIRST + 79, &D::OnEnChangeCell79),
            afx::OnCommand(EN_CHANGE, IDC_CELL_FIRST + 80, &D::OnEnChangeCell80),
            afx::OnCommand(BN_CLICKED, IDC_BTN_CONTACT, &D::OnBnClickedContact),
            afx::OnCommand(0, ID_MENU_CONTACT, &D::OnMenuContact),
            afx::OnCommand(0, ID_MENU_HELP, &D::OnMenuHelp),
            afx::OnCommand(BN_CLICKED, IDC_BTN_IMPORT, &D::OnBnClickedImport),
            afx::OnCommand(0, ID_MENU_UNDO, &D::OnMenuUndo),
            afx::OnCommand(0, ID_MENU_REDO, &D::OnMenuRedo),
            afx::OnCommand(0, ID_MENU_NOTE_MODE, &D::OnMenuNoteMode),
            afx::OnCommand(0, ID_MENU_FILL_NOTES, &D::OnMenuFillNotes),
            afx::OnCommandRange(0, ID_NOTE_FIRST, ID_NOTE_FIRST + 8, &D::OnNoteKey),
            afx::OnCommand(0, ID_MENU_HINT, &D::OnMenuHint),
            afx::OnCommand(0, ID_MENU_RATE, &D::OnMenuRate),
            afx::OnCommand(0, ID_MENU_RESUME, &D::OnMenuResume),
            afx::OnCommand(0, ID_MENU_EXPORT, &D::OnMenuExport),
            afx::OnCommandRange(EN_SETFOCUS, IDC_CELL_FIRST, IDC_CELL_FIRST + 80, &D::OnCellFocus),
            afx::OnCommand(0, ID_GRID_ENTER, &D::OnEnterGrid),
            afx::OnCommand(0, ID_READ_ROW, &D::OnReadRow),
            afx::OnCommand(0, ID_READ_COLUMN, &D::OnReadColumn),
            afx::OnCommand(0, ID_READ_BOX, &D::OnReadBox),
            afx::OnCommand(0, ID_READ_READOUTS, &D::OnReadReadOuts),
        });
    return &map;
}

// --- start-up, system menu, painting -------------------------------------------------------------

BOOL CKarveloDlg::OnInitDialog() {
    CDialogEx::OnInitDialog();

    // The About item of the system menu.
    if (CMenu* systemMenu = GetSystemMenu(FALSE)) {
        CString aboutText;
        aboutText.LoadString(IDS_ABOUTBOX);
        // A text that could not be loaded adds neither the separator nor an empty item.
        if (!aboutText.IsEmpty()) {
            systemMenu->AppendMenu(MF_SEPARATOR);
            systemMenu->AppendMenu(MF_STRING, IDM_ABOUTBOX, aboutText);
        }
    }

    // TRUE sets the large icon, FALSE the small one; both come from the same handle.
    SetIcon(m_hIcon, TRUE);
    SetIcon(m_hIcon, FALSE);

    SetWindowText(L"Sudoku");

    // WM_SETFONT hands the control only a handle, which must stay valid as long as the control
    // draws with it. A static font outlives the cells; a local one would be destroyed at the end
    // of this function.
    static CFont cellFont;
    cellFont.CreateFont(25, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                        CLIP_DEFAULT_PRECIS, CLEARTYPE_QUALITY, FF_SWISS | DEFAULT_PITCH,
                        L"Consolas");
    for (int k = 0; k < 81; ++k) {
        CWnd* cell = GetDlgItem(IDC_CELL_FIRST + k);
        // One character is enough for a digit. The limit holds for typing, not for text the
        // program sets.
        cell->SendMessage(EM_LIMITTEXT, 1, 0);
        // Cells stay disabled until a puzzle is shown, so nothing can be typed into a grid without
        // givens. Later a disabled cell means a given, which the arrow keys and F6 rely on.
        cell->EnableWindow(FALSE);
        cell->SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(cellFont.GetSafeHandle()), TRUE);
    }

    // The four read-outs are written by the program alone; disabled, they take no focus and no
    // typing.
    GetDlgItem(IDC_EDIT_ENTROPY)->EnableWindow(FALSE);
    GetDlgItem(IDC_EDIT_KNOWN)->EnableWindow(FALSE);
    GetDlgItem(IDC_EDIT_GEN_MS)->EnableWindow(FALSE);
    GetDlgItem(IDC_EDIT_SOLVE_MS)->EnableWindow(FALSE);
    NameControls();

    // One level must be checked from the start, because OnBnClickedCreate takes its level from
    // these buttons and has no useful value when none is set.
    GetDlgItem(IDC_RADIO_EASY)->SendMessage(BM_SETCHECK, BST_CHECKED, 0);
    GetDlgItem(IDC_RADIO_MEDIUM)->SendMessage(BM_SETCHECK, BST_UNCHECKED, 0);
    GetDlgItem(IDC_RADIO_HARD)->SendMessage(BM_SETCHECK, BST_UNCHECKED, 0);

    // Seeded once as the dialog starts, before the first call of Generate. The seed counts whole
    // seconds.
    karvelo::Srand(static_cast<unsigned int>(std::time(nullptr)));

    // Beyond the controls: the keyboard shortcuts, and the saved game to continue.
    m_hAccel = AfxLoadAccelerators(IDR_MAIN_ACCEL);
    EnableResume();
    // TRUE leaves it to the system to give the first control the focus.
    return TRUE;
}

void CKarveloDlg::OnSysCommand(UINT nID, LPARAM lParam) {
    // Windows uses the low four bits of a system command for itself, so they are masked off before
    // comparing. IDM_ABOUTBOX must therefore have these four bits clear, or the test could not
    // match.
    if ((nID & 0xFFF0) == IDM_ABOUTBOX) {
        CAboutDlg dlgAbout;
        dlgAbout.DoModal();
    } else {
        // Moving, sizing, closing and the other system commands still need the default handling.
        CDialogEx::OnSysCommand(nID, lParam);
    }
}

void CKarveloDlg::OnPaint() {
    CPaintDC dc(this);
    CRect rect;
    GetClientRect(&rect);
    CDC memDC;
    memDC.CreateCompatibleDC(&dc);
    CBitmap background;
    background.LoadBitmap(IDB_BACKGROUND);
    BITMAP info{};
    background.GetBitmap(&info);
    // The bitmap that was in the memory context is remembered, because it has to be put back
    // before the background can be deleted.
    CBitmap* previous = memDC.SelectObject(&background);
    // The whole bitmap is stretched over the client area, whatever the size of either, so its
    // proportions follow the window.
    dc.StretchBlt(0, 0, rect.Width(), rect.Height(), &memDC, 0, 0, info.bmWidth, info.bmHeight,
                  SRCCOPY);

    if (IsIconic()) {
        CPaintDC iconDC(this);
        SendMessage(WM_ICONERASEBKGND, reinterpret_cast<WPARAM>(iconDC.GetSafeHdc()), 0);
        const int cxIcon = GetSystemMetrics(SM_CXICON);
        const int cyIcon = GetSystemMetrics(SM_CYICON);
        CRect client;
        GetClientRect(&client);
        const int x = (client.Width() - cxIcon + 1) / 2;
        const int y = (client.Height() - cyIcon + 1) / 2;
        iconDC.DrawIcon(x, y, m_hIcon);
    } else {
        CDialogEx::OnPaint();
    }

    // This order matters: a bitmap still selected into a device context cannot be deleted.
    memDC.SelectObject(previous);
    background.DeleteObject();
    memDC.DeleteDC();
}

HCURSOR CKarveloDlg::OnQueryDragIcon() {
    return static_cast<HCURSOR>(m_hIcon);
}

// --- how the dialog ends -------------------------------------------------------------------------

void CKarveloDlg::OnOK() {}

// Enter and Esc reach a dialog as OK and Cancel, whose standard handlers close it. Both are empty
// here, so that neither key ends the game by accident.
void CKarveloDlg::OnCancel() {}

void CKarveloDlg::OnClose() {
    // Calls the base class by name, since the dialog's own OnCancel does nothing and would leave
    // the window open. This ends the DoModal call that InitInstance is waiting in.
    CDialogEx::OnCancel();
}

// --- puzzle commands -----------------------------------------------------------------------------

void CKarveloDlg::OnBnClickedCreate() {
    // Disabling the buttons moves the keyboard focus on (past them, to "联系我们"); it comes
    // back when they do, so that Enter goes on doing what the player last did.
    CWnd* focus = GetFocus();
    // Focus in another window, or none, is not this dialog's to bring back, so the last step of
    // the function is then skipped.
    if (focus != nullptr && !IsChild(focus)) {
        focus = nullptr;
    }

    // These four commands depend on the board, so they are off until the new puzzle is complete
    // and shown.
    GetDlgItem(IDC_BTN_CREATE)->EnableWindow(FALSE);
    GetDlgItem(IDC_BTN_CLEAR)->EnableWindow(FALSE);
    GetDlgItem(IDC_BTN_ANSWER)->EnableWindow(FALSE);
    GetDlgItem(IDC_BTN_SUBMIT)->EnableWindow(FALSE);

    const bool easy = GetDlgItem(IDC_RADIO_EASY)->SendMessage(BM_GETCHECK) == BST_CHECKED;
    const bool medium = GetDlgItem(IDC_RADIO_MEDIUM)->SendMessage(BM_GETCHECK) == BST_CHECKED;
    const bool hard = GetDlgItem(IDC_RADIO_HARD)->SendMessage(BM_GETCHECK) == BST_CHECKED;
    int level = 0; // never reached: one radio button is always checked
    if (easy) {
        level = 1;
    } else if (medium) {
        level = 2;
    } else if (hard) {
        level = 3;
    }

    // From here to the end of the function, changes to the cells count as the program's, so
    // CheckCellEntry records none of them as a step of play.
    const ProgramWrites writes(*this, false);
    // Clearing has to come before Generate. Each emptied cell runs CheckCellEntry, which stores
    // the 0 it reads in m_board.m_puzzle; done afterwards, this loop would wipe out the new
    // givens.
    for (int k = 0; k < 81; ++k) {
        CWnd* cell = GetDlgItem(IDC_CELL_FIRST + k);
        cell->EnableWindow(FALSE);
        cell->SetWindowText(L"");
    }

    // Only the generation is timed, not the clearing before it or the filling of the cells after
    // it.
    const std::int64_t start = MilliClock();
    m_board.Generate(level);
    const std::int64_t end = MilliClock();

    for (int k = 0; k < 81; ++k) {
        // For example, k = 40 is row 4, column 4, the centre of the grid.
        const int value = m_board.m_puzzle[k / 9][k % 9];
        if (value != 0) {
            // The text equals the value already in m_puzzle, so CheckCellEntry neither scans for
            // conflicts nor changes the grid.
            SetDlgItemInt(IDC_CELL_FIRST + k, static_cast<UINT>(value), TRUE);
        } else {
            // Only blanks are enabled again. A given stays disabled, which both protects it and
            // marks it as a given.
            GetDlgItem(IDC_CELL_FIRST + k)->EnableWindow(TRUE);
        }
    }

    CString entropy;
    // The format gives six decimals, as in 0.197531.
    entropy.Format(L"%lf", m_board.m_entropy);
    SetDlgItemText(IDC_EDIT_ENTROPY, entropy);
    // The count of givens: 48 blanks, for example, show as 33.
    SetDlgItemInt(IDC_EDIT_KNOWN, static_cast<UINT>(81 - m_board.m_blankCount), TRUE);
    SetDlgItemInt(IDC_EDIT_GEN_MS, static_cast<UINT>(end - start), TRUE);
    // The time of the previous puzzle's solving does not apply to this one, which has not been
    // solved on request yet.
    SetDlgItemText(IDC_EDIT_SOLVE_MS, L"");

    GetDlgItem(IDC_BTN_CREATE)->EnableWindow(TRUE);
    GetDlgItem(IDC_BTN_CLEAR)->EnableWindow(TRUE);
    GetDlgItem(IDC_BTN_ANSWER)->EnableWindow(TRUE);
    GetDlgItem(IDC_BTN_SUBMIT)->EnableWindow(TRUE);
    // Called when the board, the cells and the read-outs all belong to the new puzzle; earlier, it
    // would start play from a mixture of old and new.
    StartNewGame();

    // A cell that now holds a given takes no focus: the create button does.
    if (focus != nullptr) {
        // The control that had the focus may be a cell that was blank in the old puzzle and is a
        // given now, hence the test.
        GotoDlgCtrl(focus->IsWindowEnabled() ? focus : GetDlgItem(IDC_BTN_CREATE));
    }
}

void CKarveloDlg::OnMenuGenerate() {
    OnBnClickedCreate();
}

void CKarveloDlg::OnBnClickedClear() {
    {
        // The block ends the marking of program writes before PlayMove is called.
        const ProgramWrites writes(*this, false);
        for (int k = 0; k < 81; ++k) {
            // m_puzzle is nonzero just for the givens, because CheckCellEntry takes each typed
            // digit out of it again. Clearing a given here would also set it to 0 in m_puzzle and
            // lose it.
            if (m_board.m_puzzle[k / 9][k % 9] == 0) {
                SetDlgItemText(IDC_CELL_FIRST + k, L"");
            }
        }
    }
    // The entries and the notes go in one step, which undo brings back.
    PlayMove(m_play.ClearAll());
}

void CKarveloDlg::OnBnClickedAnswer() {
    // State 0 means that there is no puzzle to solve.
    if (m_board.m_state == 0) {
        MessageBox(NoPuzzleText(), WarningCaption(), MB_OK);
        return;
    }
    // State 2 means that the solution and its count are already in m_board. Asking again shows
    // them without a second search and leaves the time of the first one in its read-out.
    if (m_board.m_state != 2) {
        const std::int64_t start = MilliClock();
        // The search leaves the number of solutions and a solution in m_board, where the lines
        // below pick them up. The limit keeps a puzzle with very many solutions from being counted
        // to the end.
        karvelo::SolvePuzzle(m_board, karvelo::kAnswerLimit);
        m_board.m_state = 2;
        const std::int64_t end = MilliClock();
        // A search too short for the clock shows as 1 ms instead of 0.
        SetDlgItemInt(IDC_EDIT_SOLVE_MS, static_cast<UINT>(end == start ? 1 : end - start), TRUE);
    }

    // At the limit the count says only that there are at least that many.
    CString message;
    message.Format(m_board.m_solutionCount >= karvelo::kAnswerLimit ? Tr(L"当前题目解的个数为 >%d")
                                                                    : Tr(L"当前题目解的个数为 %d"),
                   m_board.m_solutionCount);
    // The count is shown first; the digits appear in the grid after the player has closed the
    // message.
    MessageBox(message, InformationCaption(), MB_OK);

    {
        const ProgramWrites writes(*this, false);
        // Only blanks are filled. Each digit written passes through CheckCellEntry, which puts the
        // 0 back into m_puzzle, so these cells still count as blanks when the player clears them
        // or asks again.
        for (int k = 0; k < 81; ++k) {
            if (m_board.m_puzzle[k / 9][k % 9] == 0) {
                SetDlgItemInt(IDC_CELL_FIRST + k,
                              static_cast<UINT>(m_board.m_solution[k / 9][k % 9]), TRUE);
            }
        }
    }
    // The solution's digits are the player's entries now, in one step that undo takes back.
    PlayMove(m_play.FillSolution(&m_board.m_solution[0][0]));
}

void CKarveloDlg::OnMenuAnswer() {
    OnBnClickedAnswer();
}

void CKarveloDlg::OnBnClickedSubmit() {
    if (m_board.m_state == 0) {
        MessageBox(NoPuzzleText(), WarningCaption(), MB_OK);
        return;
    }
    // A separate board collects what the cells show, givens and entries together, since
    // m_board.m_puzzle has the givens alone.
    CSudokuBoard answer;
    for (int k = 0; k < 81; ++k) {
        CString text;
        GetDlgItem(IDC_CELL_FIRST + k)->GetWindowText(text);
        // An empty cell is read as 0, which the scan below takes for a blank.
        answer.m_puzzle[k / 9][k % 9] = WideToInt(text);
    }

    // Rows, then columns, then boxes: the first empty cell or repeated digit decides.
    if (const auto fault = karvelo::ScanUnits(answer.m_puzzle, karvelo::Blanks::Stop)) {
        // Digit 0 reports a blank, another digit a repetition. If row 1 is full but holds two 7s
        // and row 2 has a blank, the message is "wrong"; with the blank in row 1 and the 7s in row
        // 2 it is "not filled in".
        MessageBox(fault->digit == 0 ? Tr(L"没有填完") : Tr(L"答案错误"), WarningCaption(), MB_OK);
        return;
    }
    // The grid is judged by the rules, not compared with a stored solution, so for a puzzle with
    // several solutions each of them is accepted.
    MessageBox(Tr(L"恭喜你，回答正确"), InformationCaption(), MB_OK);
}

// --- cell entry check ----------------------------------------------------------------------------

void CKarveloDlg::CheckCellEntry(int k) {
    // Comes before everything else and for every change, the program's included, so that a screen
    // reader does not hear the old content.
    DescribeCell(k);
    const int row = k / 9;
    const int column = k % 9;
    // The value to put back after the check: 0 for a blank, the digit for a given.
    const int saved = m_board.m_puzzle[row][column];

    CString text;
    GetDlgItem(IDC_CELL_FIRST + k)->GetWindowText(text);
    const int value = WideToInt(text);
    // The new value enters the grid just for the scan. It is therefore compared with the givens,
    // but not with the player's other entries, which are not in m_puzzle; a clash between two
    // entries comes out when the answer is submitted.
    m_board.m_puzzle[row][column] = value;
    // A 0 or the value the grid holds is not checked, and stays stored.
    if (value != 0 && value != saved) {
        // Rows, then columns, then boxes: the first repeated digit decides the message.
        if (const auto fault = karvelo::ScanUnits(m_board.m_puzzle, karvelo::Blanks::Skip);
            fault && m_quietWrites == 0) {
            // A digit can clash in several units at once, but only the fault the scan returned is
            // named. With a 5 already in the same row and the same box, typing 5 reports the row.
            const wchar_t* conflict = fault->kind == karvelo::UnitKind::Row ? Tr(L"同行有冲突")
                                      : fault->kind == karvelo::UnitKind::Column
                                          ? Tr(L"同列有冲突")
                                          : Tr(L"子网格有冲突");
            MessageBox(conflict, WarningCaption(), MB_OK);
        }
        // Restores the grid, with or without a conflict, so that m_puzzle goes on holding givens
        // only. For a 5 typed into a blank, m_puzzle goes from 0 to 5 and back to 0.
        m_board.m_puzzle[row][column] = saved;
    }
    // What the player typed (never a write of the program's) is a step of play.
    if (m_programWrites == 0) {
        // A conflicting digit is recorded as well: the message warns the player, but the entry
        // stays in the cell. An emptied cell is recorded as 0.
        RecordEntry(k, value);
    }
}

// clang-format off
void CKarveloDlg::OnEnChangeCell0() { CheckCellEntry(0); }
// The map's entries for single controls pass no control id, so each cell has its own handler to
// supply its index. The number in the name, the argument and the offset in the message map must be
// the same, from 0 for the top left cell to 80 for the bottom right.
void CKarveloDlg::OnEnChangeCell1() { CheckCellEntry(1); }
void CKarveloDlg::OnEnChangeCell2() { CheckCellEntry(2); }
void CKarveloDlg::OnEnChangeCell3() { CheckCellEntry(3); }
void CKarveloDlg::OnEnChangeCell4() { CheckCellEntry(4); }
void CKarveloDlg::OnEnChangeCell5() { CheckCellEntry(5); }
void CKarveloDlg::OnEnChangeCell6() { CheckCellEntry(6); }
void CKarveloDlg::OnEnChangeCell7() { CheckCellEntry(7); }
void CKarveloDlg::OnEnChangeCell8() { CheckCellEntry(8); }
void CKarveloDlg::OnEnChangeCell9() { CheckCellEntry(9); }
void CKarveloDlg::OnEnChangeCell10() { CheckCellEntry(10); }
void CKarveloDlg::OnEnChangeCell11() { CheckCellEntry(11); }
void CKarveloDlg::OnEnChangeCell12() { CheckCellEntry(12); }
void CKarveloDlg::OnEnChangeCell13() { CheckCellEntry(13); }
void CKarveloDlg::OnEnChangeCell14() { CheckCellEntry(14); }
void CKarveloDlg::OnEnChangeCell15() { CheckCellEntry(15); }
void CKarveloDlg::OnEnChangeCell16() { CheckCellEntry(16); }
void CKarveloDlg::OnEnChangeCell17() { CheckCellEntry(17); }
void CKarveloDlg::OnEnChangeCell18() { CheckCellEntry(18); }
void CKarveloDlg::OnEnChangeCell19() { CheckCellEntry(19); }
void CKarveloDlg::OnEnChangeCell20() { CheckCellEntry(20); }
void CKarveloDlg::OnEnChangeCell21() { CheckCellEntry(21); }
void CKarveloDlg::OnEnChangeCell22() { CheckCellEntry(22); }
void CKarveloDlg::OnEnChangeCell23() { CheckCellEntry(23); }
void CKarveloDlg::OnEnChangeCell24() { CheckCellEntry(24); }
void CKarveloDlg::OnEnChangeCell25() { CheckCellEntry(25); }
void CKarveloDlg::OnEnChangeCell26() { CheckCellEntry(26); }
void CKarveloDlg::OnEnChangeCell27() { CheckCellEntry(27); }
void CKarveloDlg::OnEnChangeCell28() { CheckCellEntry(28); }
void CKarveloDlg::OnEnChangeCell29() { CheckCellEntry(29); }
void CKarveloDlg::OnEnChangeCell30() { CheckCellEntry(30); }
void CKarveloDlg::OnEnChangeCell31() { CheckCellEntry(31); }
void CKarveloDlg::OnEnChangeCell32() { CheckCellEntry(32); }
void CKarveloDlg::OnEnChangeCell33() { CheckCellEntry(33); }
void CKarveloDlg::OnEnChangeCell34() { CheckCellEntry(34); }
void CKarveloDlg::OnEnChangeCell35() { CheckCellEntry(35); }
void CKarveloDlg::OnEnChangeCell36() { CheckCellEntry(36); }
void CKarveloDlg::OnEnChangeCell37() { CheckCellEntry(37); }
void CKarveloDlg::OnEnChangeCell38() { CheckCellEntry(38); }
void CKarveloDlg::OnEnChangeCell39() { CheckCellEntry(39); }
void CKarveloDlg::OnEnChangeCell40() { CheckCellEntry(40); }
void CKarveloDlg::OnEnChangeCell41() { CheckCellEntry(41); }
void CKarveloDlg::OnEnChangeCell42() { CheckCellEntry(42); }
void CKarveloDlg::OnEnChangeCell43() { CheckCellEntry(43); }
void CKarveloDlg::OnEnChangeCell44() { CheckCellEntry(44); }
void CKarveloDlg::OnEnChangeCell45() { CheckCellEntry(45); }
void CKarveloDlg::OnEnChangeCell46() { CheckCellEntry(46); }
void CKarveloDlg::OnEnChangeCell47() { CheckCellEntry(47); }
void CKarveloDlg::OnEnChangeCell48() { CheckCellEntry(48); }
void CKarveloDlg::OnEnChangeCell49() { CheckCellEntry(49); }
void CKarveloDlg::OnEnChangeCell50() { CheckCellEntry(50); }
void CKarveloDlg::OnEnChangeCell51() { CheckCellEntry(51); }
void CKarveloDlg::OnEnChangeCell52() { CheckCellEntry(52); }
void CKarveloDlg::OnEnChangeCell53() { CheckCellEntry(53); }
void CKarveloDlg::OnEnChangeCell54() { CheckCellEntry(54); }
void CKarveloDlg::OnEnChangeCell55() { CheckCellEntry(55); }
void CKarveloDlg::OnEnChangeCell56() { CheckCellEntry(56); }
void CKarveloDlg::OnEnChangeCell57() { CheckCellEntry(57); }
void CKarveloDlg::OnEnChangeCell58() { CheckCellEntry(58); }
void CKarveloDlg::OnEnChangeCell59() { CheckCellEntry(59); }
void CKarveloDlg::OnEnChangeCell60() { CheckCellEntry(60); }
void CKarveloDlg::OnEnChangeCell61() { CheckCellEntry(61); }
void CKarveloDlg::OnEnChangeCell62() { CheckCellEntry(62); }
void CKarveloDlg::OnEnChangeCell63() { CheckCellEntry(63); }
void CKarveloDlg::OnEnChangeCell64() { CheckCellEntry(64); }
void CKarveloDlg::OnEnChangeCell65() { CheckCellEntry(65); }
void CKarveloDlg::OnEnChangeCell66() { CheckCellEntry(66); }
void CKarveloDlg::OnEnChangeCell67() { CheckCellEntry(67); }
void CKarveloDlg::OnEnChangeCell68() { CheckCellEntry(68); }
void CKarveloDlg::OnEnChangeCell69() { CheckCellEntry(69); }
void CKarveloDlg::OnEnChangeCell70() { CheckCellEntry(70); }
void CKarveloDlg::OnEnChangeCell71() { CheckCellEntry(71); }
void CKarveloDlg::OnEnChangeCell72() { CheckCellEntry(72); }
void CKarveloDlg::OnEnChangeCell73() { CheckCellEntry(73); }
void CKarveloDlg::OnEnChangeCell74() { CheckCellEntry(74); }
void CKarveloDlg::OnEnChangeCell75() { CheckCellEntry(75); }
void CKarveloDlg::OnEnChangeCell76() { CheckCellEntry(76); }
void CKarveloDlg::OnEnChangeCell77() { CheckCellEntry(77); }
void CKarveloDlg::OnEnChangeCell78() { CheckCellEntry(78); }
void CKarveloDlg::OnEnChangeCell79() { CheckCellEntry(79); }
void CKarveloDlg::OnEnChangeCell80() { CheckCellEntry(80); }
// clang-format on

// --- About, contact, help, import ----------------------------------------------------------------

void CKarveloDlg::OnBnClickedAbout() {
    CAboutDlg dlgAbout;
    dlgAbout.DoModal();
}

void CKarveloDlg::OnBnClickedContact() {
    CDialog1 dlgContact;
    dlgContact.DoModal();
}

void CKarveloDlg::OnMenuContact() {
    OnBnClickedContact();
}

void CKarveloDlg::OnMenuHelp() {
    // The host is a narrow string and is widened before it is joined to the two wide parts.
    const CString address = CString(L"http://") + CString(FromUtf8(KARVELO_HELP_HOST)) +
                            CString(L"/2019/07/11/sudoku/");
    AfxOpenUrl(address);
}

void CKarveloDlg::OnBnClickedImport() {
    Import dlgImport;
    dlgImport.DoModal();
}

void CKarveloDlg::ShowLoadedPuzzle() {
    // The caller must have put the puzzle into m_board.m_puzzle already; this function shows it
    // and starts play, without solving or checking it. As in OnBnClickedCreate, the writes below
    // are not recorded as entries.
    const ProgramWrites writes(*this, false);
    for (int k = 0; k < 81; ++k) {
        CWnd* cell = GetDlgItem(IDC_CELL_FIRST + k);
        // Each cell is disabled first, and only a blank is enabled again, whatever state the
        // previous puzzle left it in.
        cell->EnableWindow(FALSE);
        const int value = m_board.m_puzzle[k / 9][k % 9];
        if (value != 0) {
            // Read from m_puzzle just before, the value matches the stored one when CheckCellEntry
            // runs, so showing the givens one after another raises no conflict message.
            SetDlgItemInt(IDC_CELL_FIRST + k, static_cast<UINT>(value), TRUE);
        } else {
            // The digit of an earlier game has to go. The 0 that CheckCellEntry then stores is the
            // value the blank already has.
            SetDlgItemText(IDC_CELL_FIRST + k, L"");
            cell->EnableWindow(TRUE);
        }
    }
    // This puzzle was neither generated nor solved here, so both times are left empty, and the
    // spoken read-outs then say that there is no value.
    SetDlgItemText(IDC_EDIT_GEN_MS, L"");
    SetDlgItemText(IDC_EDIT_SOLVE_MS, L"");
    StartNewGame();
}

// --- keyboard and screen readers -----------------------------------------------------------------

namespace {

// The read-outs are announced by their labels.
struct ReadOutName {
    int id;
    // Kept untranslated and passed through Tr when it is used, because the table is a compile-time
    // constant.
    const wchar_t* name;
};
constexpr ReadOutName kReadOutNames[] = {
    // TRANSLATORS: the names screen readers announce for the four read-outs right of the grid:
    // the milliseconds the puzzle took to make and to solve, the givens, the entropy figure.
    {IDC_EDIT_GEN_MS, TrNoop(L"出题 ms")},
    {IDC_EDIT_SOLVE_MS, TrNoop(L"解题 ms")},
    {IDC_EDIT_KNOWN, TrNoop(L"已知")},
    {IDC_EDIT_ENTROPY, TrNoop(L"信息熵")},
};

// The keys that move the focus between the cells, and the step each takes.
struct CellMove {
    // A virtual-key code, compared with wParam of WM_KEYDOWN.
    UINT key;
    // Added to the row again and again by MoveFocusFromCell until it meets a blank or leaves the
    // grid. In each entry exactly one of the two steps is nonzero, so a move stays in its row or
    // column.
    int rowStep;
    int columnStep;
};
// From cell 4 (row 0, column 4), for example, VK_DOWN tries cell 13, then 22, and so on down the
// column.
constexpr CellMove kCellMoves[] = {
    {VK_UP, -1, 0},
    {VK_DOWN, 1, 0},
    {VK_LEFT, 0, -1},
    {VK_RIGHT, 0, 1},
};

} // namespace

void CKarveloDlg::NameControls() {
    for (int k = 0; k < 81; ++k) {
        CString name;
        // TRANSLATORS: a cell's place for screen readers: its row, then its column, from 1.
        name.Format(Tr(L"第%d行第%d列"), k / 9 + 1, k % 9 + 1);
        // An edit control has no caption of its own, so without this name a screen reader could
        // not say which cell has the focus. Cell 40 is named as row 5, column 5.
        GetDlgItem(IDC_CELL_FIRST + k)->SetAccessibleName(name);
        ShowCell(k, false);
    }
    for (const ReadOutName& readOut : kReadOutNames) {
        // The name is translated here, at run time, from the text marked in the table.
        GetDlgItem(readOut.id)->SetAccessibleName(Tr(readOut.name));
    }
}

BOOL CKarveloDlg::PreTranslateMessage(MSG* pMsg) {
    // The shortcuts first: the cells' own keys (Ctrl+Z, Ctrl+H) give way to them.
    if (m_hAccel != nullptr && AfxTranslateAccelerator(this, m_hAccel, pMsg)) {
        // TRUE means that the message has been dealt with and is not passed on to the control.
        return TRUE;
    }
    // In note mode the keys are offered to the notes before the arrow keys are looked at; a
    // message TakeNoteKey does not want goes on below.
    if (m_noteMode && TakeNoteKey(pMsg)) {
        return TRUE;
    }
    // The plain arrow keys only: with Shift, Ctrl or Alt they keep the meaning the cell gives
    // them. In a cell of one character nothing is lost but the caret's moves.
    if (pMsg->message == WM_KEYDOWN && GetKeyState(VK_SHIFT) >= 0 && GetKeyState(VK_CONTROL) >= 0 &&
        GetKeyState(VK_MENU) >= 0) {
        // GetKeyState is negative while a key is held down, so this point is reached with all
        // three modifier keys up.
        const CWnd* target = CWnd::FromHandle(pMsg->hwnd);
        // Other controls give an index outside 0 to 80 and a window outside the dialog gives -1.
        // Both fail the range test, so the radio buttons, for instance, keep their own use of the
        // arrow keys.
        const int k =
            target != nullptr && IsChild(target) ? target->GetDlgCtrlID() - IDC_CELL_FIRST : -1;
        if (k >= 0 && k < 81) {
            for (const CellMove& move : kCellMoves) {
                if (pMsg->wParam == move.key) {
                    MoveFocusFromCell(k, move.rowStep, move.columnStep);
                    // The key is used up even when no blank lies that way and MoveFocusFromCell
                    // only beeps.
                    return TRUE;
                }
            }
        }
    }
    // The base class handles the dialog's usual keys, such as Tab between the controls.
    return CDialogEx::PreTranslateMessage(pMsg);
}
