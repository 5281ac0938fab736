// The saved game of the main dialog: written after every change into the user's state folder, in
// one piece; read back by "继续上一局"; kept aside under another name when it cannot be read.
#include "KarveloDlg.h"

#include "ResourceText.h"
#include "SavedGame.h"
#include "platform/SafeFiles.h"

#include <algorithm>
#include <cstring>
#include <string>

using karvelo::play::SavedGame;
using karvelo::play::SaveFault;

namespace {

constexpr wchar_t kSaveName[] = L"game.txt";
// A save that cannot be read is kept as the first of these names that is free.
constexpr wchar_t kDamagedName[] = L"game-damaged-%d.txt";
constexpr int kDamagedNames = 1000;

// The radio buttons of the levels, level 1 first.
constexpr int kLevelRadios[] = {IDC_RADIO_EASY, IDC_RADIO_MEDIUM, IDC_RADIO_HARD};

CString SavePath() {
    const CString folder = AfxGetStateFolder();
    return folder.IsEmpty() ? CString() : AfxJoinPath(folder, kSaveName);
}

// A read-out's text as the saved game keeps it: a number, or nothing.
std::string ReadOutText(const CString& text) {
    std::string out;
    for (wchar_t c : text.Str()) {
        if ((c < L'0' || c > L'9') && c != L'.' && c != L',' && c != L'-') {
            return {};
        }
        out += static_cast<char>(c);
    }
    return out.size() <= 24 ? out : std::string();
}

} // namespace

SavedGame CKarveloDlg::CurrentGame() {
    SavedGame game;
    for (int level = 1; level <= 3; ++level) {
        if (GetDlgItem(kLevelRadios[level - 1])->SendMessage(BM_GETCHECK) == BST_CHECKED) {
            game.level = level;
            break;
        }
    }
    game.state = m_board.m_state;
    std::memcpy(game.puzzle.data(), m_board.m_puzzle, sizeof m_board.m_puzzle);
    if (m_board.m_state == 2) {
        // The answer shown: its count, and its first solution when it found one.
        game.solutionCount = m_board.m_solutionCount;
        if (game.solutionCount > 0) {
            std::memcpy(game.solution.data(), m_board.m_solution, sizeof m_board.m_solution);
        }
    } else if (const std::array<int, 81>* solution = UniqueSolution()) {
        game.solution = *solution;
    }
    game.entropy = std::clamp(m_board.m_entropy, 0.0, 1.0);
    game.cells = m_play.Cells();
    const int readOuts[] = {IDC_EDIT_ENTROPY, IDC_EDIT_KNOWN, IDC_EDIT_GEN_MS, IDC_EDIT_SOLVE_MS};
    for (std::size_t i = 0; i < 4; ++i) {
        CString text;
        GetDlgItemText(readOuts[i], text);
        game.readOuts[i] = ReadOutText(text);
    }
    return game;
}

void CKarveloDlg::SaveGame() {
    if (m_board.m_state == 0) {
        return;
    }
    // A save left by an earlier run is looked at before the first write replaces it: one that
    // cannot be read is kept aside, not overwritten.
    if (!m_saveChecked) {
        SavedGame earlier;
        LoadSavedGame(earlier);
    }
    const CString folder = AfxGetStateFolder();
    const bool saved = !folder.IsEmpty() && AfxCreateFolders(folder) &&
                       AfxWriteFileAtomic(AfxJoinPath(folder, kSaveName),
                                          karvelo::play::WriteSavedGame(CurrentGame()));
    if (!saved && !m_saveFailReported) {
        m_saveFailReported = true;
        CString message;
        message.Format(ResourceText(IDS_SAVE_UNWRITABLE), folder.GetString());
        MessageBox(message, ResourceText(IDS_CAPTION_WARNING), MB_OK);
    }
    EnableResume();
}

bool CKarveloDlg::LoadSavedGame(SavedGame& game) {
    m_saveChecked = true;
    const CString path = SavePath();
    if (path.IsEmpty() || !AfxFileExists(path)) {
        EnableResume();
        return false;
    }
    std::string bytes;
    CFile file;
    bool opened = file.Open(path) != FALSE;
    if (opened) {
        // One byte past the largest save tells a file too large to be one.
        for (int c = file.GetByte(); c >= 0 && bytes.size() <= karvelo::play::kMaxSavedGameSize;
             c = file.GetByte()) {
            bytes += static_cast<char>(c);
        }
        file.Close();
    }
    if (opened && karvelo::play::ReadSavedGame(bytes, game) == SaveFault::None) {
        return true;
    }

    CString aside;
    for (int n = 1; n <= kDamagedNames; ++n) {
        CString name;
        name.Format(kDamagedName, n);
        const CString candidate = AfxJoinPath(AfxGetStateFolder(), name);
        if (AfxRenameFileNoReplace(path, candidate)) {
            aside = candidate;
            break;
        }
        if (!AfxFileExists(candidate)) {
            break; // the name was free, the rename failed all the same
        }
    }
    CString message;
    if (!aside.IsEmpty()) {
        message.Format(ResourceText(IDS_SAVE_DAMAGED), aside.GetString());
    } else {
        message.Format(ResourceText(IDS_SAVE_DAMAGED_KEPT), path.GetString());
    }
    MessageBox(message, ResourceText(IDS_CAPTION_WARNING), MB_OK);
    EnableResume();
    return false;
}

void CKarveloDlg::ShowSavedGame(const SavedGame& game) {
    const ProgramWrites writes(*this, true);
    std::memcpy(m_board.m_puzzle, game.puzzle.data(), sizeof m_board.m_puzzle);
    std::memcpy(m_board.m_solution, game.solution.data(), sizeof m_board.m_solution);
    m_board.m_state = game.state;
    m_board.m_solutionCount = game.solutionCount;
    m_board.m_blankCount = static_cast<int>(std::count(game.puzzle.begin(), game.puzzle.end(), 0));
    m_board.m_entropy = game.entropy;

    for (int level = 1; level <= 3; ++level) {
        GetDlgItem(kLevelRadios[level - 1])
            ->SendMessage(BM_SETCHECK, level == game.level ? BST_CHECKED : BST_UNCHECKED, 0);
    }
    // As the import shows a puzzle: each given in its disabled cell; here each other cell shows
    // the player's entry.
    for (int k = 0; k < 81; ++k) {
        CWnd* cell = GetDlgItem(IDC_CELL_FIRST + k);
        const int given = game.puzzle[static_cast<std::size_t>(k)];
        const int entry = game.cells[static_cast<std::size_t>(k)].entry;
        cell->EnableWindow(FALSE);
        if (given != 0) {
            SetDlgItemInt(IDC_CELL_FIRST + k, static_cast<UINT>(given), TRUE);
        } else {
            if (entry != 0) {
                SetDlgItemInt(IDC_CELL_FIRST + k, static_cast<UINT>(entry), TRUE);
            } else {
                SetDlgItemText(IDC_CELL_FIRST + k, L"");
            }
            cell->EnableWindow(TRUE);
        }
    }
    const int readOuts[] = {IDC_EDIT_ENTROPY, IDC_EDIT_KNOWN, IDC_EDIT_GEN_MS, IDC_EDIT_SOLVE_MS};
    for (std::size_t i = 0; i < 4; ++i) {
        SetDlgItemText(readOuts[i], CString(FromUtf8(game.readOuts[i])));
    }

    m_play.Restore(game.puzzle.data(), game.cells);
    m_history.Clear();
    m_answer = Answer{};
    for (int k = 0; k < 81; ++k) {
        ShowCell(k, false);
    }
}

void CKarveloDlg::EnableResume() {
    if (CMenu* menu = GetMenu()) {
        const CString path = SavePath();
        const bool saved = !path.IsEmpty() && AfxFileExists(path);
        menu->EnableMenuItem(ID_MENU_RESUME, saved ? MF_ENABLED : MF_GRAYED);
    }
}
