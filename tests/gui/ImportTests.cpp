// The import dialog: the typed and the file form, every failure and what stays open.
#include "GuiFixture.h"

#include <atomic>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace karvelo::testing {
namespace {

// The three ways an import fails: too few digits or values could be read, all 81 were read but
// break the rules, or the file could not be opened. Each is the caption and text exactly as the
// window shows them.
const MessageBoxRecord kShortage{L"警告", L"您的输入不足81个数字！"};
const MessageBoxRecord kRejected{L"警告", L"您导入的数独存在问题，请检查否重试"};
const MessageBoxRecord kNotOpened{L"警告", L"无法打开文件！"};

// The sample's board after import, row by row.
const std::wstring kSampleDigits = DigitsOf(kSample);

// A fresh folder per test for the files it writes.
class ImportTest : public GuiTest {
protected:
    // The random number keeps test processes running side by side apart, and the counter separates
    // the tests within one process, so no test finds a file left by another.
    void SetUp() override {
        GuiTest::SetUp();
        static std::atomic<int> counter{0};
        m_folder = std::filesystem::temp_directory_path() /
                   ("karvelo-import-" + std::to_string(std::random_device{}()) + "-" +
                    std::to_string(counter++));
        std::filesystem::create_directories(m_folder);
    }
    void TearDown() override {
        // The folder goes first, so it is removed even when the fixture's closing check reports a
        // failure.
        std::filesystem::remove_all(m_folder);
        GuiTest::TearDown();
    }

    // Writes `bytes` to a file named `utf8Name` and returns its full path as wide text.
    std::wstring WriteFile(const std::string& utf8Name, const std::string& bytes) {
        const std::filesystem::path path = m_folder / Utf8Path(utf8Name);
        // Binary mode keeps line ends and odd bytes exactly as the case gives them. The stream is
        // a temporary, closed at the end of this statement, so the contents are written out before
        // the program opens the file.
        std::ofstream(path, std::ios::binary) << bytes;
        return Wide(path);
    }
    // Only builds the path and creates nothing, which is what the tests need for a missing file or
    // a name without its extension.
    std::wstring PathOf(const std::string& utf8Name) { return Wide(m_folder / Utf8Path(utf8Name)); }

    // Going through a u8string tells the path that the bytes are UTF-8. A plain string would be
    // read in the system's own code page on Windows and spoil the Chinese file name.
    static std::filesystem::path Utf8Path(const std::string& name) {
        return std::filesystem::path(std::u8string(name.begin(), name.end()));
    }
    static std::wstring Wide(const std::filesystem::path& path) {
#ifdef _WIN32
        return path.wstring();
#else
        // Here a path keeps the bytes it was given, which Utf8Path made UTF-8, so decoding them as
        // UTF-8 gives the name back.
        return FromUtf8(path.string());
#endif
    }

    // Opens the import dialog, answers its file dialog with `path` (none: cancel) and reports
    // whether the import dialog was still open afterwards.
    bool ImportFile(std::optional<std::wstring> path) {
        // Set from inside the dialog's loop, which runs during the click on the import button
        // below. The answer must therefore be arranged before that click, and the state read
        // before the callback ends, because a dialog still open then is closed afterwards.
        bool open = false;
        ui.OnNextDialog([&] {
            ui.AnswerNextFileDialog(path);
            ui.Click(IDC_BTN_FROM_FILE);
            open = ui.IsDialogOpen(IDD_IMPORT);
        });
        ui.Click(IDC_BTN_IMPORT);
        return open;
    }

    // Generates a puzzle so that the read-outs hold figures an import must keep.
    void CreatePuzzle() {
        // Any message from the creation is taken and fails here, so it cannot be mistaken for one
        // raised by the import that follows.
        ui.Click(IDC_BTN_CREATE);
        ASSERT_TRUE(Boxes().empty());
    }

    // Compares the board with the window after a successful import. In these tests the state is 0
    // before there is a puzzle, 1 after an import and 2 once the answer is shown.
    void ExpectSampleImported(CKarveloDlg& dlg) {
        EXPECT_EQ(dlg.m_board.m_state, 1);
        // The sample has 32 givens, which leaves 81 - 32 = 49 blanks.
        EXPECT_EQ(dlg.m_board.m_blankCount, 49);
        EXPECT_EQ(PuzzleOf(dlg.m_board), kSampleDigits);
        std::wstring cells;
        std::wstring mask;
        // Derives what the window should show from the digits: a given is displayed and locked, a
        // blank is empty and open. The first row, 000005048, gives the texts ".....5.48" and the
        // mask "eeeeededd".
        for (wchar_t d : kSampleDigits) {
            cells += d == L'0' ? L'.' : d;
            mask += d == L'0' ? L'e' : L'd';
        }
        EXPECT_EQ(CellTexts(), cells);
        EXPECT_EQ(EnabledMask(), mask);
        // An import empties these two read-outs, even after a generated puzzle, while the entropy
        // and known read-outs stay, which the callers compare themselves.
        EXPECT_EQ(ui.Text(IDC_EDIT_GEN_MS), L"");
        EXPECT_EQ(ui.Text(IDC_EDIT_SOLVE_MS), L"");
        EXPECT_FALSE(ui.IsDialogOpen(IDD_IMPORT));
    }

    std::filesystem::path m_folder;
};

// --- typed form ----------------------------------------------------------------------------------

struct TypedCase {
    // CaseName makes this the suffix of the test's name, so it must be unique in its suite and
    // hold only letters and digits.
    const char* name;
    std::wstring text;
    friend void PrintTo(const TypedCase& c, std::ostream* os) { *os << c.name; }
};

class TypedImportTest : public ImportTest, public ::testing::WithParamInterface<TypedCase> {};

// A puzzle is generated first because the check needs figures that were there before the import.
TEST_P(TypedImportTest, ImportsTheSampleAndKeepsTheGenerationFigures) {
    RunMain([&](CKarveloDlg& dlg) {
        CreatePuzzle();
        const std::wstring entropy = ui.Text(IDC_EDIT_ENTROPY);
        const std::wstring known = ui.Text(IDC_EDIT_KNOWN);
        ImportTyped(GetParam().text);
        EXPECT_TRUE(Boxes().empty()); // the refresh raises no entry-check message
        ExpectSampleImported(dlg);
        EXPECT_EQ(ui.Text(IDC_EDIT_ENTROPY), entropy);
        EXPECT_EQ(ui.Text(IDC_EDIT_KNOWN), known);
    });
}

std::wstring Mixed() {
    // Chinese characters, punctuation, letters and full-width digits between the sample's digits,
    // a row a line: short enough to fit the box, which takes no more than its visible lines.
    std::wstring out;
    // Counts the digits written so far, so the separators fall after the third, sixth and ninth of
    // each row. The first row becomes "000数，005a.１048" and a line break. If the full-width digit
    // were counted, every later digit would move along by one.
    int n = 0;
    for (wchar_t d : kSampleDigits) {
        out += d;
        ++n;
        out += n % 9 == 0 ? L"\n" : n % 9 == 3 ? L"数，" : n % 9 == 6 ? L"a.１" : L"";
    }
    return out;
}

// The digits with characters around them that the Chinese code page (936) lacks: a Korean letter,
// an emoji, and two look-alikes of digits (superscript two, Arabic-Indic three), which must never
// count as digits.
std::wstring OutsideTheCodePage(const std::wstring& digits) {
    // The look-alikes stand at both ends on purpose. Before 81 digits, a counted superscript would
    // shift the whole puzzle by one cell; around 80 digits, counting either look-alike would make
    // up the missing digit and hide the shortage. The emoji in the middle takes two units where
    // wchar_t has 16 bits.
    return L"\uD55C\u00B2 " + digits.substr(0, 40) + L"\U0001F600" + digits.substr(40) + L"\u0663";
}

// Each text must give the very same board. In the case with more than 81 digits the ten extra ones
// are ignored, since the import takes the first 81.
INSTANTIATE_TEST_SUITE_P(
    Texts, TypedImportTest,
    ::testing::Values(TypedCase{"Sample", kSample}, TypedCase{"DigitsOnly", kSampleDigits},
                      TypedCase{"MixedWithOtherCharacters", Mixed()},
                      TypedCase{"MoreThan81Digits", kSampleDigits + L"1111111111"},
                      TypedCase{"CharactersOutsideTheCodePage", OutsideTheCodePage(kSampleDigits)}),
    CaseName());

struct TypedFailureCase {
    const char* name;
    std::wstring text;
    MessageBoxRecord message;
    friend void PrintTo(const TypedFailureCase& c, std::ostream* os) { *os << c.name; }
};

class TypedFailureTest : public ImportTest,
                         public ::testing::WithParamInterface<TypedFailureCase> {};

// The failed import is tried over a shown answer, where state, solution and cells could all be
// lost.
TEST_P(TypedFailureTest, WarnsAndStaysOpenWithTheText) {
    const TypedFailureCase& c = GetParam();
    RunMain([&](CKarveloDlg& dlg) {
        ImportTyped(kSample);
        ui.Click(IDC_BTN_ANSWER);
        // Drops the message that showing the answer raised, so the check below sees just the one
        // from the import.
        Boxes();
        const std::wstring cells = CellTexts();
        bool open = false;
        std::wstring textAfter;
        // Read in the callback because the dialog is cancelled once it returns, and its text is
        // gone with it.
        ImportTyped(c.text, [&] {
            open = ui.IsDialogOpen(IDD_IMPORT);
            textAfter = ui.Text(IDC_EDIT_IMPORT_TEXT);
        });
        EXPECT_EQ(Boxes(), std::vector{c.message});
        EXPECT_TRUE(open);
        std::wstring typed = c.text;
        // The edit box returns each line break as "\r\n", so the expected text is converted. The
        // step of 2 passes the pair just written: in "1\n2" the break at 1 becomes a pair and the
        // search goes on at 3. Going on at 2 would find the same "\n" again without end.
        for (std::size_t i = 0; (i = typed.find(L'\n', i)) != std::wstring::npos; i += 2) {
            typed.replace(i, 1, L"\r\n");
        }
        EXPECT_EQ(textAfter, typed);
        EXPECT_EQ(dlg.m_board.m_state, 2);
        EXPECT_EQ(CellTexts(), cells);
    });
}

// The 80-digit cases add characters that would reach 81 if wrongly counted, such as three
// full-width digits for 83. The last case has 81 digits, so it passes the count and is refused for
// its two fives in the first row.
INSTANTIATE_TEST_SUITE_P(
    Texts, TypedFailureTest,
    ::testing::Values(TypedFailureCase{"Empty", L"", kShortage},
                      TypedFailureCase{"EightyDigits", kSampleDigits.substr(0, 80), kShortage},
                      TypedFailureCase{"FullWidthDigitsDoNotCount",
                                       kSampleDigits.substr(0, 80) + L"１２３", kShortage},
                      TypedFailureCase{"EightyDigitsAndCharactersOutsideTheCodePage",
                                       OutsideTheCodePage(kSampleDigits.substr(0, 80)), kShortage},
                      TypedFailureCase{"RepeatInARow", L"55" + std::wstring(79, L'0'), kRejected}),
    CaseName());

TEST_F(ImportTest, CancelChangesNothing) {
    RunMain([&](CKarveloDlg& dlg) {
        ImportTyped(kSample);
        const std::wstring cells = CellTexts();
        // The Cancel button, the Escape key and the close box in turn. The typed zeros are 81
        // digits, enough to pass the count, so a cancel that imported after all would show in the
        // puzzle.
        for (int way = 0; way < 3; ++way) {
            ui.OnNextDialog([&] {
                ui.TypeKeys(IDC_EDIT_IMPORT_TEXT, std::wstring(81, L'0'));
                if (way == 0) {
                    ui.Click(IDCANCEL);
                } else if (way == 1) {
                    ui.PressDialogKey(Key::Escape);
                } else {
                    ui.PressCloseBox();
                }
                // Asked inside the callback, since a dialog left open would be closed after it and
                // the difference lost. The number of the way is printed on failure.
                EXPECT_FALSE(ui.IsDialogOpen(IDD_IMPORT)) << way;
            });
            ui.Click(IDC_BTN_IMPORT);
        }
        EXPECT_TRUE(Boxes().empty());
        EXPECT_EQ(PuzzleOf(dlg.m_board), kSampleDigits);
        EXPECT_EQ(CellTexts(), cells);
    });
}

// If Enter pressed OK instead, the single digit typed so far would raise the shortage warning, so
// the empty message list at the end matters as much as the text.
TEST_F(ImportTest, EnterInTheTextBoxStartsANewLine) {
    RunMain([&](CKarveloDlg&) {
        ui.OnNextDialog([&] {
            ui.TypeKeys(IDC_EDIT_IMPORT_TEXT, L"1\n2");
            EXPECT_TRUE(ui.IsDialogOpen(IDD_IMPORT));
            EXPECT_EQ(ui.Text(IDC_EDIT_IMPORT_TEXT), L"1\r\n2");
        });
        ui.Click(IDC_BTN_IMPORT);
        EXPECT_TRUE(Boxes().empty());
    });
}

TEST_F(ImportTest, ImportOverAShownAnswerStartsAfresh) {
    RunMain([&](CKarveloDlg& dlg) {
        CreatePuzzle();
        ui.Click(IDC_BTN_ANSWER);
        Boxes();
        ASSERT_EQ(dlg.m_board.m_state, 2);
        ImportTyped(kSample);
        EXPECT_TRUE(Boxes().empty());
        ExpectSampleImported(dlg);
        // The count of the earlier answer must not survive the import. Asking for the answer again
        // then shows that the new puzzle is counted afresh.
        EXPECT_EQ(dlg.m_board.m_solutionCount, 0);
        ui.Click(IDC_BTN_ANSWER);
        EXPECT_EQ(Boxes(), (std::vector<MessageBoxRecord>{{L"提示", L"当前题目解的个数为 1"}}));
    });
}

// --- file form -----------------------------------------------------------------------------------

std::string Narrow(const std::wstring& text) {
    // The sample is plain ASCII, so each character stays one byte and the cases below can cut the
    // result at the same positions as the wide text.
    return ToUtf8(text);
}

struct FileCase {
    const char* name;
    std::string fileName; // UTF-8
    std::string contents;
    friend void PrintTo(const FileCase& c, std::ostream* os) { *os << c.name; }
};

class FileImportTest : public ImportTest, public ::testing::WithParamInterface<FileCase> {};

// The path is handed to the file dialog as a player would choose it, and a successful import
// closes the import dialog, hence the expected false.
TEST_P(FileImportTest, ImportsTheSample) {
    const FileCase& c = GetParam();
    RunMain([&](CKarveloDlg& dlg) {
        CreatePuzzle();
        const std::wstring entropy = ui.Text(IDC_EDIT_ENTROPY);
        const std::wstring path = WriteFile(c.fileName, c.contents);
        EXPECT_FALSE(ImportFile(path));
        EXPECT_TRUE(Boxes().empty());
        ExpectSampleImported(dlg);
        EXPECT_EQ(ui.Text(IDC_EDIT_ENTROPY), entropy);
    });
}

// The separator follows every digit, the last one included, so the file also ends in a space or a
// line break.
std::string SpaceSeparated(const std::wstring& digits, const char* separator) {
    std::string out;
    for (wchar_t d : digits) {
        out += static_cast<char>(d);
        out += separator;
    }
    return out;
}

// The file form reads numbers separated by white space and stops after the 81st, so the 7 and the
// stray bytes behind it do no harm. In the case with signs, the first 17 characters, the nine
// values of the first row, are replaced by other spellings of the same values: "05" is 5 and "+4"
// is 4.
INSTANTIATE_TEST_SUITE_P(
    Files, FileImportTest,
    ::testing::Values(FileCase{"Sample", "sample.txt", Narrow(kSample)},
                      FileCase{"OneLine", "one-line.txt", SpaceSeparated(kSampleDigits, " ")},
                      FileCase{"OnePerLine", "per-line.txt", SpaceSeparated(kSampleDigits, "\r\n")},
                      FileCase{"TextAfterThe81st", "trailing.txt",
                               Narrow(kSample) + " 7 x, \xff garbage"},
                      FileCase{"LeadingZerosAndPlusSigns", "signs.txt",
                               "+0 00 0 0 0 05 0 +4 8" + Narrow(kSample).substr(17)},
                      FileCase{"ChineseAndSpacesInPath", "数独 题目 一.txt", Narrow(kSample)}),
    CaseName());

// No file is called just "plain", so the import can succeed only if the file dialog completes the
// name to "plain.txt".
TEST_F(ImportTest, DefaultExtensionIsAddedToATypedName) {
    RunMain([&](CKarveloDlg& dlg) {
        WriteFile("plain.txt", Narrow(kSample));
        EXPECT_FALSE(ImportFile(PathOf("plain")));
        EXPECT_TRUE(Boxes().empty());
        ExpectSampleImported(dlg);
    });
}

// Unlike in the typed form, a shortage closes the import dialog here, while a refused puzzle or a
// file that cannot be opened leaves it open. `contents` is not used when `write` is false.
struct FileFailureCase {
    const char* name;
    std::string contents;
    bool write; // false: the path names a file that does not exist
    MessageBoxRecord message;
    bool staysOpen;
    friend void PrintTo(const FileFailureCase& c, std::ostream* os) { *os << c.name; }
};

class FileFailureTest : public ImportTest, public ::testing::WithParamInterface<FileFailureCase> {};

// The sample is imported first, so that there is a puzzle to lose.
TEST_P(FileFailureTest, WarnsAndLosesNothing) {
    const FileFailureCase& c = GetParam();
    RunMain([&](CKarveloDlg& dlg) {
        ImportTyped(kSample);
        const std::wstring cells = CellTexts();
        const std::wstring path =
            c.write ? WriteFile("puzzle.txt", c.contents) : PathOf("missing.txt");
        EXPECT_EQ(ImportFile(path), c.staysOpen);
        EXPECT_EQ(Boxes(), std::vector{c.message});
        EXPECT_EQ(PuzzleOf(dlg.m_board), kSampleDigits);
        EXPECT_EQ(CellTexts(), cells);
        EXPECT_EQ(dlg.m_board.m_state, 1);
    });
}

// The first value is a blank "0", so one character is cut. With "5" the row holds two fives, as
// its sixth value is a 5 already.
std::string SampleWith(const std::string& first) {
    // The sample with its first value replaced.
    return first + Narrow(kSample).substr(1);
}

// A valid puzzle in the typed form, but a file is read number by number: each row counts as one
// value, which makes 9 instead of 81.
std::string NineDigitRows() {
    std::string out;
    for (int r = 0; r < 9; ++r) {
        out += Narrow(kSampleDigits.substr(static_cast<std::size_t>(r) * 9, 9)) + "\n";
    }
    return out;
}

// A comma, a byte order mark or a binary byte is no number, so reading ends there with too few
// values. The explicit length 5 keeps the zero byte, which would otherwise end the string. Numbers
// out of range still count as values and are refused afterwards. 4294967298 is 2^32 + 2: cut to 32
// bits it would be 2, which repeats nothing in its row, column or box and would pass unnoticed.
INSTANTIATE_TEST_SUITE_P(
    Files, FileFailureTest,
    ::testing::Values(
        FileFailureCase{"NineDigitRows", NineDigitRows(), true, kShortage, false},
        FileFailureCase{"CommaAfterFirst", "0, " + Narrow(kSample).substr(2), true, kShortage,
                        false},
        FileFailureCase{"Empty", "", true, kShortage, false},
        FileFailureCase{"ByteOrderMark", "\xef\xbb\xbf" + Narrow(kSample), true, kShortage, false},
        FileFailureCase{"Binary", std::string("\x01\x02\x00\x9f\xfe", 5) + Narrow(kSample), true,
                        kShortage, false},
        FileFailureCase{"RepeatInARow", SampleWith("5"), true, kRejected, true},
        FileFailureCase{"ValueAboveNine", SampleWith("10"), true, kRejected, true},
        FileFailureCase{"NegativeValue", SampleWith("-1"), true, kRejected, true},
        FileFailureCase{"BeyondInt", SampleWith("99999999999999999999999"), true, kRejected, true},
        FileFailureCase{"BelowInt", SampleWith("-99999999999999999999999"), true, kRejected, true},
        FileFailureCase{"IntWrapsToAGivenDigit", SampleWith("4294967298"), true, kRejected, true},
        FileFailureCase{"Missing", "", false, kNotOpened, true}),
    CaseName());

#ifndef _WIN32
// Opening a named pipe waits until a writer comes, and the window would wait with it: refused
// before anything is opened.
TEST_F(ImportTest, RefusesANamedPipeWithoutWaiting) {
    RunMain([&](CKarveloDlg& dlg) {
        ImportTyped(kSample);
        // No writer ever joins this pipe, so an import that did open it would show up as a test
        // that hangs. The expected message is the one for a missing file.
        ASSERT_EQ(mkfifo((m_folder / "pipe.txt").c_str(), 0600), 0);
        EXPECT_TRUE(ImportFile(PathOf("pipe.txt")));
        EXPECT_EQ(Boxes(), std::vector{kNotOpened});
        EXPECT_EQ(PuzzleOf(dlg.m_board), kSampleDigits);
    });
}
#endif

// Choosing no file is not a failure: there is no warning, and the player can still type a puzzle
// or try another file. The state stays 0 because no puzzle was made before.
TEST_F(ImportTest, CancelledFileDialogLeavesTheImportDialogOpen) {
    RunMain([&](CKarveloDlg& dlg) {
        EXPECT_TRUE(ImportFile(std::nullopt));
        EXPECT_TRUE(Boxes().empty());
        EXPECT_EQ(dlg.m_board.m_state, 0);
    });
}

} // namespace
} // namespace karvelo::testing
