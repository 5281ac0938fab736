// The open-file dialog on Win32: the system's common dialog.
#include "Win32Backend.h"
#include "platform/common/Backend.h"

#include <commdlg.h>

#include <string>

namespace {
// "name|pattern|...||" as the common dialog takes it: "name\0pattern\0...\0\0".
std::wstring FilterOf(const CString& filter) {
    std::wstring out = filter.Str();
    for (wchar_t& c : out) {
        if (c == L'|') {
            c = L'\0';
        }
    }
    // The added pair ends the list even where the filter lacks its closing bars: "Text|*.txt"
    // becomes "Text\0*.txt\0\0".
    out.push_back(L'\0');
    out.push_back(L'\0');
    return out;
}
} // namespace

CFileDialog::CFileDialog(BOOL openFileDialog, const wchar_t* defaultExt, const wchar_t* fileName,
                         DWORD flags, const wchar_t* filter, CWnd* parent, DWORD, BOOL)
    : m_bOpenFileDialog(openFileDialog), m_strDefExt(defaultExt), m_strFileName(fileName),
      m_dwFlags(flags), m_strFilter(filter), m_pParentWnd(parent) {}

CFileDialog::~CFileDialog() = default;

INT_PTR CFileDialog::DoModal() {
    // Room for the longest path the system handles.
    std::wstring file(32768, L'\0');
    // The name overwrites as many zeros as it has characters, so the buffer keeps its size and its
    // closing zero. The dialog starts from this name and writes the chosen path over it.
    file.replace(0, std::min<std::size_t>(m_strFileName.Str().size(), file.size() - 1),
                 m_strFileName.Str());
    const std::wstring filter = FilterOf(m_strFilter);

    OPENFILENAMEW ofn{};
    ofn.lStructSize = sizeof(ofn);
    CWnd* owner = afx::backend::ModalOwner(m_pParentWnd, nullptr);
    ofn.hwndOwner = owner != nullptr ? owner->m_hWnd : nullptr;
    // Emptiness is tested on the member, since the converted filter holds at least its two closing
    // zeros.
    ofn.lpstrFilter = m_strFilter.IsEmpty() ? nullptr : filter.c_str();
    ofn.lpstrFile = file.data();
    ofn.nMaxFile = static_cast<DWORD>(file.size());
    ofn.lpstrDefExt = m_strDefExt.IsEmpty() ? nullptr : m_strDefExt.GetString();
    ofn.Flags = m_dwFlags | OFN_EXPLORER;

    const BOOL chosen = m_bOpenFileDialog ? GetOpenFileNameW(&ofn) : GetSaveFileNameW(&ofn);
    // A dialog that fails to open ends here as well, like a cancelled one; m_strPathName keeps its
    // former value.
    if (!chosen) {
        return IDCANCEL;
    }
    // Built from the pointer, the path ends at its first zero, not at the buffer's full length.
    m_strPathName = CString(file.c_str());
    return IDOK;
}

CString CFileDialog::GetPathName() const {
    return m_strPathName;
}
