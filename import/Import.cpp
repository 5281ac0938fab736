#include "Import.h"

#include "ImportHost.h"
#include "PuzzleFile.h"

#include <string>

namespace {
constexpr const wchar_t* kWarning = TrNoop(L"警告");
constexpr const wchar_t* kShortage = TrNoop(L"您的输入不足81个数字！");
constexpr const wchar_t* kRejected = TrNoop(L"您导入的数独存在问题，请检查否重试");
constexpr const wchar_t* kNotOpened = TrNoop(L"无法打开文件！");
constexpr const wchar_t* kNotConverted = TrNoop(L"您的输入含有无法识别的字符，请删除后重试！");

bool IsDigit(int c) {
    return c >= '0' && c <= '9';
}
} // namespace

const afx::MessageMapBase* Import::GetMessageMap() const {
    static const auto map = afx::MakeMessageMap<Import>(
        CDialogEx::GetMessageMap(),
        {
            afx::OnCommand(BN_CLICKED, IDOK, &Import::OnBnClickedOk),
            afx::OnCommand(BN_CLICKED, IDC_BTN_FROM_FILE, &Import::OnBnClickedFromFile),
        });
    return &map;
}

void Import::OnBnClickedOk() {
    CString text;
    GetDlgItem(IDC_EDIT_IMPORT_TEXT)->GetWindowText(text);
    // The text as bytes of the thread's code page: there, only the ASCII digits are bytes '0'
    // to '9'. A character the code page cannot hold becomes its default character, which is
    // skipped like any other that is not a digit.
    std::string bytes;
    if (!ToThreadAnsi(text.Str(), bytes)) {
        MessageBox(Tr(kNotConverted), Tr(kWarning), MB_OK);
        return;
    }
    if (bytes.empty()) {
        MessageBox(Tr(kShortage), Tr(kWarning), MB_OK);
        return;
    }
    int values[81] = {};
    int n = 0;
    for (std::size_t i = 0; n < 81 && i < bytes.size(); ++i) {
        if (IsDigit(static_cast<unsigned char>(bytes[i]))) {
            values[n++] = bytes[i] - '0';
        }
    }
    if (n < 81) {
        MessageBox(Tr(kShortage), Tr(kWarning), MB_OK);
        return;
    }
    LoadValues(values);
}

void Import::OnBnClickedFromFile() {
    CString path;
    // TRANSLATORS: the file dialog's name for the files it lists (*.txt).
    const CString filter = CString(Tr(L"文本文件")) + L"|*.txt||";
    CFileDialog fileDialog(TRUE, L"txt", nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, filter,
                           nullptr, 0, TRUE);
    if (fileDialog.DoModal() != IDOK) {
        return;
    }
    path = fileDialog.GetPathName();
    if (path.IsEmpty()) {
        MessageBox(Tr(L"未选择文件！"), nullptr, MB_OK);
        return;
    }

    CFile file;
    if (!file.Open(path)) {
        MessageBox(Tr(kNotOpened), Tr(kWarning), MB_OK);
        return;
    }
    int values[81] = {};
    const int n = ReadPuzzleValues([&file] { return file.GetByte(); }, values);
    file.Close();

    if (n < 81) {
        MessageBox(Tr(kShortage), Tr(kWarning), MB_OK);
        CDialogEx::OnOK();
        return;
    }
    LoadValues(values);
}

void Import::LoadValues(const int values[81]) {
    auto* host = dynamic_cast<CImportHost*>(AfxGetMainWnd());
    if (host == nullptr) {
        return; // no window to take the puzzle (the program's main dialog always is one)
    }
    if (host->Board().Load(values) == 0) {
        MessageBox(Tr(kRejected), Tr(kWarning), MB_OK);
        return;
    }
    host->ShowLoadedPuzzle();
    CDialogEx::OnOK();
}
