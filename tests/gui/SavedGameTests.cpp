// A game that survives closing: saved after every change, continued by "继续上一局" in a later run,
// a damaged save kept aside with one message, an unwritable folder reported once; and the export
// of the puzzle as a file the import reads back.
#include "PlayFixture.h"

#include <cstdlib>

namespace karvelo::testing {
namespace {

using SavedGameTest = PlayTest;
using ExportTest = PlayTest;

// Points the program's state folder elsewhere for the length of a test.
class StateFolderOverride {
public:
    explicit StateFolderOverride(const std::filesystem::path& folder) {
#ifdef _WIN32
        m_saved = Read();
        SetEnvironmentVariableW(L"LOCALAPPDATA", folder.wstring().c_str());
#else
        const char* value = std::getenv("XDG_STATE_HOME");
        m_saved = value ? value : "";
        setenv("XDG_STATE_HOME", folder.string().c_str(), 1);
#endif
    }
    ~StateFolderOverride() {
#ifdef _WIN32
        SetEnvironmentVariableW(L"LOCALAPPDATA", m_saved.c_str());
#else
        setenv("XDG_STATE_HOME", m_saved.c_str(), 1);
#endif
    }

private:
#ifdef _WIN32
    static std::wstring Read() {
        wchar_t value[4096]{};
        GetEnvironmentVariableW(L"LOCALAPPDATA", value, 4096);
        return value;
    }
    std::wstring m_saved;
#else
    std::string m_saved;
#endif
};

// The sample with the player's work on it, and what the window then shows.
struct PlayedSample {
    std::wstring cells;
    std::wstring readOuts;
};

TEST_F(SavedGameTest, ALaterRunContinuesTheGameAsItStood) {
    PlayedSample played;
    RunMain([&](CKarveloDlg&) {
        ui.Click(IDC_RADIO_HARD);
        ui.Click(IDC_BTN_CREATE); // read-outs to keep
        ImportTyped(kSample);
        ui.TypeKeys(Cell(0, 0), std::to_wstring(SampleSolution()[0]));
        ui.TypeKeys(Cell(8, 8), std::to_wstring(WrongDigit(80)));
        ui.PressShortcut(Cell(4, 4), '3', UiDriver::kCtrl);
        ui.PressShortcut(Cell(4, 4), '6', UiDriver::kCtrl);
        played.cells = CellTexts();
        for (int id : {IDC_EDIT_ENTROPY, IDC_EDIT_KNOWN, IDC_EDIT_GEN_MS, IDC_EDIT_SOLVE_MS}) {
            played.readOuts += ui.Text(id) + L"|";
        }
    });
    ASSERT_TRUE(std::filesystem::exists(SavePath()));

    RunMain([&](CKarveloDlg& dlg) {
        // Start-up is as ever: an empty board, and the saved game offered.
        EXPECT_EQ(CellTexts(), std::wstring(81, L'.'));
        EXPECT_TRUE(ui.IsChecked(IDC_RADIO_EASY));
        EXPECT_TRUE(ui.MenuItem(ID_MENU_RESUME)->enabled);

        ui.PressShortcut(IDC_BTN_CREATE, 'L', UiDriver::kCtrl);
        EXPECT_EQ(CellTexts(), played.cells);
        EXPECT_EQ(Description(4, 4), L"笔记 3 6");
        std::wstring readOuts;
        for (int id : {IDC_EDIT_ENTROPY, IDC_EDIT_KNOWN, IDC_EDIT_GEN_MS, IDC_EDIT_SOLVE_MS}) {
            readOuts += ui.Text(id) + L"|";
        }
        EXPECT_EQ(readOuts, played.readOuts);
        EXPECT_TRUE(ui.IsChecked(IDC_RADIO_HARD));
        EXPECT_FALSE(ui.IsChecked(IDC_RADIO_EASY));
        EXPECT_EQ(PuzzleOf(dlg.m_board), DigitsOf(kSample));
        EXPECT_EQ(dlg.m_board.m_state, 1);
        EXPECT_EQ(dlg.m_board.m_blankCount, 49);
        EXPECT_TRUE(ui.IsEnabled(Cell(0, 0)));
        EXPECT_FALSE(ui.IsEnabled(Cell(0, 5)));
        // A history of its own starts: nothing to undo.
        ui.ChooseMenuCommand(ID_MENU_UNDO);
        EXPECT_EQ(CellTexts(), played.cells);
        // The answer works on the continued puzzle, and submit sees the entries.
        ui.Click(IDC_BTN_ANSWER);
        EXPECT_EQ(Boxes(), (std::vector<MessageBoxRecord>{{L"提示", L"当前题目解的个数为 1"}}));
        ui.Click(IDC_BTN_SUBMIT);
        EXPECT_EQ(Boxes(), (std::vector<MessageBoxRecord>{{L"提示", L"恭喜你，回答正确"}}));
    });

    // The answer shown is saved too: continued, it is not solved again.
    RunMain([&](CKarveloDlg& dlg) {
        ui.ChooseMenuCommand(ID_MENU_RESUME);
        EXPECT_EQ(dlg.m_board.m_state, 2);
        EXPECT_EQ(dlg.m_board.m_solutionCount, 1);
        EXPECT_EQ(ui.Text(Cell(8, 8)), std::to_wstring(SampleSolution()[80]));
    });
    EXPECT_TRUE(Boxes().empty());
}

struct DamagedSave {
    const char* name;
    std::string (*damage)(std::string save);
    friend void PrintTo(const DamagedSave& c, std::ostream* os) { *os << c.name; }
};

const DamagedSave kDamagedSaves[] = {
    {"Empty", [](std::string) { return std::string(); }},
    {"Truncated", [](std::string save) { return save.substr(0, save.size() / 2); }},
    {"OtherVersion", [](std::string save) { return save.replace(save.find(" 1\n"), 3, " 2\n"); }},
    {"NoteOutOfRange",
     [](std::string save) { return save.replace(save.find("notes ") + 6, 3, "fff"); }},
    {"DigitNotADigit",
     [](std::string save) { return save.replace(save.find("entries ") + 8, 1, ":"); }},
    {"GivenChanged",
     [](std::string save) {
         // The sample's given 5 of row 1, column 6 becomes a 6.
         return save.replace(save.find("puzzle ") + 7 + 5, 1, "6");
     }},
    {"NotASave", [](std::string) { return std::string("0 0 0 0 0 5 0 4 8\n"); }},
};

class DamagedSaveTest : public SavedGameTest, public ::testing::WithParamInterface<DamagedSave> {};

TEST_P(DamagedSaveTest, GetsOneMessageAndIsKeptAside) {
    // A good save first, then damaged.
    RunMain([&](CKarveloDlg&) {
        ImportTyped(kSample);
        ui.TypeKeys(Cell(0, 0), L"3");
    });
    const std::string damaged = GetParam().damage(ReadBytes(SavePath()));
    WriteBytes(SavePath(), damaged);
    const std::filesystem::path aside = StateFolder() / "game-damaged-1.txt";

    RunMain([&](CKarveloDlg& dlg) {
        ASSERT_TRUE(ui.MenuItem(ID_MENU_RESUME)->enabled);
        ui.ChooseMenuCommand(ID_MENU_RESUME);
        EXPECT_EQ(Boxes(),
                  (std::vector<MessageBoxRecord>{
                      {L"警告", L"上一局的存档已损坏，无法继续。它已改名为 " +
                                    AfxJoinPath(AfxGetStateFolder(), L"game-damaged-1.txt").Str() +
                                    L" 保留。"}}));
        EXPECT_FALSE(std::filesystem::exists(SavePath()));
        EXPECT_EQ(ReadBytes(aside), damaged);
        EXPECT_FALSE(ui.MenuItem(ID_MENU_RESUME)->enabled);
        EXPECT_EQ(dlg.m_board.m_state, 0) << "the program goes on as it was";
        EXPECT_EQ(CellTexts(), std::wstring(81, L'.'));

        // Play goes on and saves anew; the damaged save stays where it was put.
        ImportTyped(kSample);
        EXPECT_TRUE(Boxes().empty());
        EXPECT_TRUE(ui.MenuItem(ID_MENU_RESUME)->enabled);
    });
    EXPECT_EQ(ReadBytes(aside), damaged);
}

INSTANTIATE_TEST_SUITE_P(Saves, DamagedSaveTest, ::testing::ValuesIn(kDamagedSaves), CaseName());

TEST_F(SavedGameTest, ADamagedSaveIsKeptAsideBeforeANewGameWouldReplaceIt) {
    WriteBytes(SavePath(), "karvelo-game 1\nlevel 9\n");
    WriteBytes(StateFolder() / "game-damaged-1.txt", "an earlier one");
    RunMain([&](CKarveloDlg&) {
        ui.Click(IDC_BTN_CREATE);
        const std::vector<MessageBoxRecord> boxes = Boxes();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_NE(boxes[0].text.find(L"game-damaged-2.txt"), std::wstring::npos);
    });
    EXPECT_EQ(ReadBytes(StateFolder() / "game-damaged-1.txt"), "an earlier one");
    EXPECT_EQ(ReadBytes(StateFolder() / "game-damaged-2.txt"), "karvelo-game 1\nlevel 9\n");
    EXPECT_EQ(ReadBytes(SavePath()).rfind("karvelo-game 1\n", 0), 0u) << "the new game is saved";
}

TEST_F(SavedGameTest, AFolderThatCannotBeWrittenIsReportedOnceAndPlayGoesOn) {
    // A folder inside a file cannot be made, not even by the system's administrator.
    const std::filesystem::path file = StateFolder().parent_path() / "karvelo-state-blocker";
    WriteBytes(file, "a file, not a folder");
    {
        const StateFolderOverride blocked(file / "state");
        RunMain([&](CKarveloDlg&) {
            ui.Click(IDC_BTN_CREATE);
            const std::vector<MessageBoxRecord> boxes = Boxes();
            ASSERT_EQ(boxes.size(), 1u);
            EXPECT_EQ(boxes[0].caption, L"警告");
            EXPECT_EQ(boxes[0].text,
                      L"无法在 " + AfxGetStateFolder().Str() +
                          L" 保存当前这一局。可以继续游戏，但关闭程序后将无法继续这一局。");
            ImportTyped(kSample);
            ui.TypeKeys(Cell(0, 0), L"3");
            EXPECT_EQ(ui.Text(Cell(0, 0)), L"3");
            EXPECT_TRUE(Boxes().empty()) << "one message a run";
            EXPECT_FALSE(ui.MenuItem(ID_MENU_RESUME)->enabled);
        });
    }
    std::filesystem::remove(file);
}

TEST_F(ExportTest, WritesTheGivensAsOneLineThatTheImportReadsBack) {
    const std::filesystem::path file = StateFolder().parent_path() / "karvelo-export-test.txt";
    std::filesystem::remove(file);
    RunMain([&](CKarveloDlg& dlg) {
        ImportTyped(kSample);
        ui.TypeKeys(Cell(0, 0), L"3"); // entries are not part of the puzzle
        ui.AnswerNextFileDialog(file.wstring());
        ui.PressShortcut(Cell(0, 0), 'E', UiDriver::kCtrl);
        std::string expected;
        for (wchar_t c : DigitsOf(kSample)) {
            expected += static_cast<char>(c);
            expected += ' ';
        }
        expected.back() = '\n';
        EXPECT_EQ(ReadBytes(file), expected);

        // Another puzzle, then the exported one read back through the import's file form.
        ui.Click(IDC_BTN_CREATE);
        ImportFromFile(file.wstring());
        EXPECT_EQ(PuzzleOf(dlg.m_board), DigitsOf(kSample));
    });
    EXPECT_TRUE(Boxes().empty());
    std::filesystem::remove(file);
}

} // namespace
} // namespace karvelo::testing
