// A seeded random player on the real window: clicks on any control, digits, other characters,
// pastes and deletions in any cell, the menu commands and the shortcuts of play (undo, redo,
// notes, hint, rating, the saved game, export), the About and contact dialogs, and imports
// of random texts and random files (binary, huge numbers, empty, missing) with the file dialog
// answered at random. After every step the window must hold together: the givens on screen are
// the board's puzzle, exactly the empty cells of a current puzzle are enabled, no dialog is left
// open, no message box came that the step could not raise, and the step's work took at most two
// seconds of processor time; a step that waits a minute for anything ends the session. A failure
// names the seed and the step, which replay it:
//
//   karvelo_long_gui_tests --gtest_filter=RandomSession.* [--steps=N] [--seed=S]
//
// (default: 2000 steps from seed 1).
#include "GuiFixture.h"
#include "Random.h"

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <thread>

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace karvelo::testing {
namespace {

using Clock = std::chrono::steady_clock;
// Processor time, not time on the clock: on a busy machine, and under the sanitizers, a step can
// wait for the processor longer than it works. Waiting on something that never comes is the
// watchdog's to find.
constexpr std::chrono::milliseconds kStepLimit{2000};
constexpr auto kHangLimit = std::chrono::seconds(60);

// The processor time this process has used.
std::chrono::milliseconds ProcessorTime() {
#ifdef _WIN32
    FILETIME created, exited, kernel, user;
    GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user);
    const auto ticks = [](const FILETIME& t) {
        return (static_cast<long long>(t.dwHighDateTime) << 32) | t.dwLowDateTime;
    };
    return std::chrono::milliseconds((ticks(kernel) + ticks(user)) / 10000);
#else
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return std::chrono::milliseconds(static_cast<long long>(now.tv_sec) * 1000 +
                                     now.tv_nsec / 1000000);
#endif
}

struct SessionOptions {
    long steps = 2000;
    std::uint64_t seed = 1; // fixed, so that every run plays the same session; --seed varies it
};

SessionOptions ReadOptions() {
    SessionOptions options;
    for (const std::string& argument : ProgramArguments()) {
        if (argument.rfind("--steps=", 0) == 0) {
            options.steps = std::stol(argument.substr(8));
        } else if (argument.rfind("--seed=", 0) == 0) {
            options.seed = std::stoull(argument.substr(7));
        } else {
            ADD_FAILURE() << "unknown argument " << argument;
        }
    }
    return options;
}

// Ends the process with the seed and the step when a step has not come back at all (a modal
// window nobody answers, a file read that never ends): no later check could report it.
class Watchdog {
public:
    Watchdog() : m_thread([this] { Watch(); }) {}
    ~Watchdog() {
        {
            std::lock_guard lock(m_mutex);
            m_done = true;
        }
        m_wake.notify_one();
        m_thread.join();
    }
    void Start(std::string what) {
        std::lock_guard lock(m_mutex);
        m_what = std::move(what);
        m_deadline = Clock::now() + kHangLimit;
    }
    void Stop() {
        std::lock_guard lock(m_mutex);
        m_deadline.reset();
    }

private:
    void Watch() {
        std::unique_lock lock(m_mutex);
        while (!m_done) {
            m_wake.wait_for(lock, std::chrono::seconds(1));
            if (m_deadline && Clock::now() > *m_deadline) {
                std::fprintf(stderr, "\n%s has not finished after %lld s\n", m_what.c_str(),
                             static_cast<long long>(kHangLimit.count()));
                std::fflush(stderr);
                std::_Exit(3);
            }
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_done = false;
    std::optional<Clock::time_point> m_deadline;
    std::string m_what;
    std::thread m_thread;
};

const std::set<std::wstring> kConflicts = {L"同行有冲突", L"同列有冲突", L"子网格有冲突"};

class Player {
public:
    Player(UiDriver& ui, std::uint64_t seed, std::filesystem::path folder)
        : m_ui(ui), m_seed(seed), m_rng(seed), m_folder(std::move(folder)) {}

    long Steps() const { return m_step; }
    // The step that took the most processor time, and what it did.
    std::string Slowest() const {
        return std::to_string(m_slowest.count()) + " ms: " + m_slowestAction;
    }
    // How often each message box came up.
    const std::map<std::wstring, long>& Messages() const { return m_messages; }
    bool Failed() const { return m_failed; }

    // How the next message box is answered.
    UiDriver::BoxAnswer BoxAnswer() {
        return Pick({UiDriver::BoxAnswer::OkButton, UiDriver::BoxAnswer::Enter,
                     UiDriver::BoxAnswer::Escape, UiDriver::BoxAnswer::CloseBox});
    }

    // Plays in the open main dialog until `total` steps have been played, the dialog has ended
    // or a step has failed.
    void Play(CKarveloDlg& dlg, long total) {
        m_dlg = &dlg;
        // The program seeds its random sequence from the time as its dialog starts: the session's
        // own seed takes its place, so that a seed replays the same puzzles.
        karvelo::Srand(static_cast<unsigned>(m_rng()));
        while (m_step < total && !m_failed) {
            ++m_step;
            m_entry = false;
            m_arranged = 0;
            const auto start = ProcessorTime();
            Act();
            const auto took = ProcessorTime() - start;
            if (!m_ui.IsDialogOpen(IDD_MAIN_DIALOG)) {
                m_watchdog.Stop();
                m_ui.TakeMessageBoxes();
                return; // ended (by its close box): a new one starts
            }
            Check(took);
            m_watchdog.Stop();
        }
    }

private:
    std::string Where() const {
        return "seed " + std::to_string(m_seed) + ", step " + std::to_string(m_step) + " (" +
               m_action + ")";
    }

    void Fail(const std::string& what) {
        ADD_FAILURE() << what << "\n  at " << Where() << "\n  replay: --seed=" << m_seed
                      << " --steps=" << m_step;
        m_failed = true;
    }

    int Below(int n) { return static_cast<int>(m_rng() % static_cast<unsigned>(n)); }
    bool OneIn(int n) { return Below(n) == 0; }
    template <class T> T Pick(std::initializer_list<T> items) {
        return items.begin()[Below(static_cast<int>(items.size()))];
    }

    // A few characters a player might type or paste into a cell.
    std::wstring CellText() {
        // Digits of four scripts besides ASCII: fullwidth, Arabic-Indic, Devanagari, Tamil.
        static const std::wstring kPool[] = {
            L"0", L"1",      L"2",      L"3",          L"4",      L"5",  L"6", L"7", L"8",
            L"9", L"\uFF15", L"\u0663", L"\u096D",     L"\u0BE9", L"a",  L"Z", L"-", L"+",
            L" ", L".",      L"中",     L"\U0001F600", L"12",     L"-3", L"",
        };
        return kPool[Below(static_cast<int>(std::size(kPool)))];
    }

    // Text for the import box: puzzles, near-puzzles and junk.
    std::wstring ImportText() {
        switch (Below(6)) {
        case 0:
            return kSample;
        case 1: { // 81 digits, most of them 0: often a valid puzzle, sometimes not
            std::wstring digits;
            for (int k = 0; k < 81; ++k) {
                digits += OneIn(4) ? static_cast<wchar_t>(L'1' + Below(9)) : L'0';
            }
            return digits;
        }
        case 2: { // a generated puzzle, as the command line would print it
            CSudokuBoard board;
            board.Generate(1 + Below(3));
            std::wstring digits;
            for (int k = 0; k < 81; ++k) {
                digits += static_cast<wchar_t>(L'0' + board.m_puzzle[k / 9][k % 9]);
            }
            return digits;
        }
        case 3: // a few digits short
            return DigitsOf(kSample).substr(0, static_cast<std::size_t>(Below(81)));
        default: {
            std::wstring junk;
            const int length = Below(120);
            for (int i = 0; i < length; ++i) {
                junk += Pick<const wchar_t*>({L"0", L"7", L" ", L"\n", L"x", L"中", L"\uFF11",
                                              L"\u00E9", L",", L"\U0001F600"});
            }
            return junk;
        }
        }
    }

    // Contents for a puzzle file.
    std::string FileBytes() {
        switch (Below(7)) {
        case 0:
            return {};
        case 1: { // binary
            std::string bytes(static_cast<std::size_t>(Below(600)), '\0');
            for (char& b : bytes) {
                b = static_cast<char>(m_rng());
            }
            return bytes;
        }
        case 2: { // huge numbers
            std::string text;
            for (int i = 0; i < 81; ++i) {
                text += Pick<const char*>(
                    {"99999999999999999999999", "-2147483649", "4294967298", "0", "7", "+3", "-0"});
                text += ' ';
            }
            return text;
        }
        case 3: { // one very long number
            return std::string(static_cast<std::size_t>(200000 + Below(200000)), '1');
        }
        case 4: { // 81 small numbers
            std::string text;
            for (int i = 0; i < 81; ++i) {
                text += std::to_string(OneIn(4) ? 1 + Below(9) : 0) + (OneIn(9) ? "\n" : " ");
            }
            return text;
        }
        default: {
            std::string sample;
            for (wchar_t c : kSample) {
                sample += static_cast<char>(c);
            }
            return sample;
        }
        }
    }

    // The file dialog's answer: nothing (cancel), or the path of a new random file, of a file
    // that does not exist, or of a named pipe.
    std::optional<std::wstring> FileAnswer() {
        const std::filesystem::path path = m_folder / ("step-" + std::to_string(m_step) + ".txt");
        std::filesystem::remove(path);
        switch (Below(8)) {
        case 0:
            return std::nullopt;
        case 1:
            return (m_folder / "missing.txt").wstring();
#ifndef _WIN32
        case 2:
            mkfifo(path.c_str(), 0600);
            return path.wstring();
#endif
        default:
            std::ofstream(path, std::ios::binary) << FileBytes();
            return path.wstring();
        }
    }

    // Arranges what happens inside the next dialog that opens; the check afterwards makes sure
    // it did open.
    void Arrange(std::function<void()> body) {
        ++m_arranged;
        m_ui.OnNextDialog([this, body = std::move(body)] {
            --m_arranged;
            body();
        });
    }

    void ArrangeSmallDialog() {
        Arrange([this] {
            switch (Below(5)) {
            case 0:
                m_ui.Click(IDOK);
                break;
            case 1:
                m_ui.PressDialogKey(Key::Enter);
                break;
            case 2:
                m_ui.PressDialogKey(Key::Escape);
                break;
            case 3:
                m_ui.PressCloseBox();
                break;
            default:
                break; // left open: cancelled once the step is over
            }
        });
    }

    // One thing a player does in the import dialog.
    void ImportAction(int what) {
        switch (what) {
        case 0: {
            std::wstring text = ImportText();
            text.resize(std::min<std::size_t>(text.size(), 24)); // typing is slow
            Also("type " + std::to_string(text.size()) + " characters");
            m_ui.TypeKeys(IDC_EDIT_IMPORT_TEXT, text);
            break;
        }
        case 1: {
            const std::wstring text = ImportText();
            Also("paste " + std::to_string(text.size()) + " characters");
            m_ui.Paste(IDC_EDIT_IMPORT_TEXT, text);
            break;
        }
        case 2:
            Also("OK");
            m_ui.Click(IDOK);
            break;
        case 3: {
            const std::optional<std::wstring> path = FileAnswer();
            Also("from file " + (path ? ToUtf8(*path) : std::string("(cancelled)")));
            m_ui.AnswerNextFileDialog(path);
            m_ui.Click(IDC_BTN_FROM_FILE);
            break;
        }
        case 4:
            Also("key in the text box");
            m_ui.PressKey(IDC_EDIT_IMPORT_TEXT,
                          Pick({Key::SelectAll, Key::Backspace, Key::Delete}));
            break;
        default:
            Also("cancel");
            Pick<std::function<void()>>({[this] { m_ui.Click(IDCANCEL); },
                                         [this] { m_ui.PressDialogKey(Key::Escape); },
                                         [this] { m_ui.PressCloseBox(); }})();
            break;
        }
    }

    void ArrangeImport() {
        Arrange([this] {
            // Mostly as a player means it, a text and OK or a file; then anything, a few times.
            switch (Below(4)) {
            case 0:
            case 1:
                ImportAction(1);
                ImportAction(2);
                break;
            case 2:
                ImportAction(3);
                break;
            default:
                break;
            }
            for (int i = Below(3); i > 0 && m_ui.IsDialogOpen(IDD_IMPORT); --i) {
                ImportAction(Below(6));
            }
        });
    }

    // Says what the step is about to do, also to the watchdog; Also adds to it.
    void Doing(std::string what) {
        m_action = std::move(what);
        m_watchdog.Start(Where());
    }
    void Also(const std::string& what) {
        Doing(m_action + "; " + what);
    }

    // One step.
    void Act() {
        const int cell = IDC_CELL_FIRST + Below(81);
        // Keys go to the cell only when it is enabled; otherwise to whatever has the focus, such
        // as a button that would open a dialog nobody expects. Entries go to enabled cells.
        int entryCell = cell;
        for (int i = 0; i < 81 && !m_ui.IsEnabled(entryCell); ++i) {
            entryCell = IDC_CELL_FIRST + (entryCell - IDC_CELL_FIRST + 1) % 81;
        }
        const bool canEnter = m_ui.IsEnabled(entryCell);
        const int roll = canEnter ? Below(100) : 44 + Below(56);
        if (roll < 24) {
            m_entry = true;
            const std::wstring text = CellText();
            Doing("type " + ToUtf8(text) + " in " + std::to_string(entryCell));
            m_ui.TypeKeys(entryCell, text);
            return;
        }
        if (roll < 36) {
            m_entry = true;
            const std::wstring text = CellText();
            Doing("paste " + ToUtf8(text) + " in " + std::to_string(entryCell));
            m_ui.Paste(entryCell, text);
            return;
        }
        if (roll < 40) {
            m_entry = true;
            const Key key = Pick({Key::Backspace, Key::Delete, Key::SelectAll});
            Doing("key " + std::to_string(static_cast<int>(key)) + " in " +
                  std::to_string(entryCell));
            m_ui.PressKey(entryCell, key);
            return;
        }
        if (roll < 44) {
            // Undo, redo and notes by their keys: none of them is the player's typing, so none
            // may warn of a conflict.
            const UINT key = Pick<UINT>({'Z', 'Z', 'Y', '1', '5', '9'});
            const unsigned modifiers =
                key == 'Z' && OneIn(3) ? UiDriver::kCtrl | UiDriver::kShift : UiDriver::kCtrl;
            Doing("Ctrl" + std::string(modifiers & UiDriver::kShift ? "+Shift+" : "+") +
                  static_cast<char>(key) + " in " + std::to_string(entryCell));
            m_ui.PressShortcut(entryCell, key, modifiers);
            return;
        }
        if (roll < 74) {
            const int id = Pick({IDC_BTN_CREATE, IDC_BTN_CREATE, IDC_BTN_CLEAR, IDC_BTN_ANSWER,
                                 IDC_BTN_ANSWER, IDC_BTN_SUBMIT, IDC_RADIO_EASY, IDC_RADIO_MEDIUM,
                                 IDC_RADIO_HARD, IDC_BTN_ABOUT, IDC_BTN_CONTACT, IDC_BTN_IMPORT,
                                 IDC_BTN_IMPORT, IDC_BTN_IMPORT, IDC_EDIT_ENTROPY, IDC_EDIT_KNOWN,
                                 IDC_EDIT_GEN_MS, IDC_EDIT_SOLVE_MS, cell});
            Doing("click " + std::to_string(id));
            if (id == IDC_BTN_ABOUT || id == IDC_BTN_CONTACT) {
                ArrangeSmallDialog();
            } else if (id == IDC_BTN_IMPORT) {
                ArrangeImport();
            }
            m_ui.Click(id);
            return;
        }
        if (roll < 94) {
            UINT command = Pick<UINT>({ID_MENU_GENERATE, ID_MENU_ANSWER, ID_MENU_ABOUT,
                                       ID_MENU_CONTACT, ID_MENU_HELP, ID_MENU_UNDO, ID_MENU_REDO,
                                       ID_MENU_NOTE_MODE, ID_MENU_FILL_NOTES, ID_MENU_HINT,
                                       ID_MENU_RATE, ID_MENU_RESUME, ID_MENU_EXPORT});
            if (command == ID_MENU_RESUME && !m_ui.MenuItem(command)->enabled) {
                command = ID_MENU_UNDO; // no game saved yet
            }
            Doing("menu " + std::to_string(command));
            if (command == ID_MENU_ABOUT || command == ID_MENU_CONTACT) {
                ArrangeSmallDialog();
            } else if (command == ID_MENU_EXPORT && m_dlg->m_board.m_state != 0) {
                const std::filesystem::path path =
                    m_folder / ("export-" + std::to_string(m_step) + ".txt");
                m_ui.AnswerNextFileDialog(OneIn(4) ? std::nullopt
                                                   : std::optional(path.wstring()));
            }
            m_ui.ChooseMenuCommand(command);
            m_ui.TakeOpenedUrls();
            return;
        }
        if (roll < 98) {
            Doing("system menu About");
            ArrangeSmallDialog();
            m_ui.ChooseSystemCommand(IDM_ABOUTBOX);
            return;
        }
        // Rarely, the keys and the close box that might end the main dialog: a new one follows.
        switch (Below(canEnter ? 3 : 2)) {
        case 0:
            Doing("Esc");
            m_ui.PressDialogKey(Key::Escape);
            break;
        case 1:
            Doing("close box");
            m_ui.PressCloseBox();
            break;
        default:
            Doing("Enter in " + std::to_string(entryCell));
            m_ui.PressKey(entryCell, Key::Enter);
            break;
        }
    }

    void Check(std::chrono::milliseconds took) {
        if (took > m_slowest) {
            m_slowest = took;
            m_slowestAction = Where();
        }
        if (took > kStepLimit) {
            Fail("the step took " + std::to_string(took.count()) + " ms of processor time");
        }
        if (m_arranged != 0) {
            Fail("a dialog the step opens did not open");
        }
        for (UINT id : {IDD_IMPORT, IDD_ABOUTBOX, IDD_CONTACT}) {
            if (m_ui.IsDialogOpen(id)) {
                Fail("dialog " + std::to_string(id) + " was left open");
            }
        }
        for (const MessageBoxRecord& box : m_ui.TakeMessageBoxes()) {
            ++m_messages[box.text.rfind(L"当前题目解的个数为", 0) == 0 ? L"当前题目解的个数为 …"
                                                                       : box.text];
            if (!m_entry && kConflicts.count(box.text) != 0) {
                Fail("the program's own writes raised \"" + ToUtf8(box.text) + "\"");
            }
        }

        const CSudokuBoard& board = m_dlg->m_board;
        if (board.m_state < 0 || board.m_state > 2) {
            Fail("state " + std::to_string(board.m_state));
            return;
        }
        int blanks = 0;
        for (int k = 0; k < 81; ++k) {
            const int value = board.m_puzzle[k / 9][k % 9];
            if (value < 0 || value > 9) {
                Fail("cell " + std::to_string(k) + " of the puzzle holds " + std::to_string(value));
                return;
            }
            blanks += value == 0;
        }
        if (board.m_state != 0 && board.m_blankCount != blanks) {
            Fail("blank count " + std::to_string(board.m_blankCount) + ", puzzle has " +
                 std::to_string(blanks));
        }
        std::ostringstream wrong;
        for (int k = 0; k < 81; ++k) {
            const int value = board.m_puzzle[k / 9][k % 9];
            const std::wstring text = m_ui.Text(IDC_CELL_FIRST + k);
            const bool enabled = m_ui.IsEnabled(IDC_CELL_FIRST + k);
            const bool given = value != 0;
            const bool shows = given ? text == std::to_wstring(value) && !enabled
                                     : (board.m_state == 0 ? text.empty() && !enabled
                                                           : enabled && text.size() <= 1);
            if (!shows) {
                wrong << " cell " << k << " (puzzle " << value << ", shows \"" << ToUtf8(text)
                      << "\", " << (enabled ? "enabled" : "disabled") << ")";
            }
        }
        if (!wrong.str().empty()) {
            Fail("the cells do not show the board's puzzle:" + wrong.str());
        }
    }

    UiDriver& m_ui;
    std::uint64_t m_seed;
    std::mt19937_64 m_rng;
    std::filesystem::path m_folder;
    CKarveloDlg* m_dlg = nullptr;
    long m_step = 0;
    bool m_failed = false;
    bool m_entry = false; // the step typed, pasted or deleted in a cell
    int m_arranged = 0;   // dialogs arranged for that have not opened
    std::string m_action;
    std::map<std::wstring, long> m_messages;
    std::chrono::milliseconds m_slowest{0};
    std::string m_slowestAction;
    Watchdog m_watchdog;
};

TEST(RandomSession, EveryStepKeepsTheWindowWhole) {
    const SessionOptions options = ReadOptions();
    std::printf("random session: %ld steps from seed %llu\n", options.steps,
                static_cast<unsigned long long>(options.seed));
    std::fflush(stdout);
    const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                         ("karvelo-session-" + std::to_string(options.seed));
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    std::filesystem::create_directories(folder);

    UiDriver& ui = UiDriver::Get();
    Player player(ui, options.seed, folder);
    ui.AnswerMessageBoxes([&player] { return player.BoxAnswer(); });
    ui.TakeMessageBoxes();
    int dialogs = 0;
    while (player.Steps() < options.steps && !player.Failed()) {
        CKarveloDlg dialog;
        AfxGetApp()->m_pMainWnd = &dialog;
        ui.RunModal(dialog, [&] { player.Play(dialog, options.steps); });
        AfxGetApp()->m_pMainWnd = nullptr;
        ++dialogs;
    }
    ui.AnswerMessageBoxes(); // the player goes now
    // The file dialog may have made the folder the current one, which Windows will not remove.
    std::filesystem::current_path(folder.parent_path(), ignored);
    std::filesystem::remove_all(folder, ignored);
    std::printf("random session: %ld steps in %d main dialogs; slowest step %s; message boxes:\n",
                player.Steps(), dialogs, player.Slowest().c_str());
    for (const auto& [text, count] : player.Messages()) {
        std::printf("  %6ld  %s\n", count, ToUtf8(text).c_str());
    }
}

} // namespace
} // namespace karvelo::testing
