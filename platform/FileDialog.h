// The open-file dialog and reading a chosen file.
#pragma once

#include "platform/String.h"
#include "platform/WinTypes.h"

#include <cstdio>

class CWnd;

class CFileDialog {
public:
    // The arguments of MFC's constructor, in its order. `filter` is "name|pattern|...||".
    CFileDialog(BOOL openFileDialog, const wchar_t* defaultExt = nullptr,
                const wchar_t* fileName = nullptr,
                DWORD flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                const wchar_t* filter = nullptr, CWnd* parent = nullptr, DWORD size = 0,
                BOOL vistaStyle = TRUE);
    CFileDialog(const CFileDialog&) = delete;
    CFileDialog& operator=(const CFileDialog&) = delete;
    virtual ~CFileDialog();

    // Runs the dialog modally: IDOK when a file was chosen, IDCANCEL otherwise.
    virtual INT_PTR DoModal();
    // The full path chosen (with the default extension added to a name that had none).
    CString GetPathName() const;

    BOOL m_bOpenFileDialog;
    CString m_strDefExt;
    CString m_strFileName;
    DWORD m_dwFlags;
    CString m_strFilter;
    CWnd* m_pParentWnd;
    CString m_strPathName;
};

// A file opened for reading its bytes, by a wide path that may hold any characters. Closed by the
// destructor. Opening fails for a path that is missing or unreadable, and for anything but a
// regular file (a folder, a named pipe, a device).
class CFile {
public:
    CFile() = default;
    CFile(const CFile&) = delete;
    CFile& operator=(const CFile&) = delete;
    ~CFile() { Close(); }

    BOOL Open(const wchar_t* path);
    // The next byte, or -1 at the end of the file or on a read error.
    int GetByte();
    void Close();

private:
    std::FILE* m_file = nullptr;
};
