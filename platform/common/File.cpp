#include "platform/FileDialog.h"

#include <cstdio>

#ifdef _WIN32
#include <io.h>
#include <sys/stat.h>
#else
#include <sys/stat.h>
#endif

BOOL CFile::Open(const wchar_t* path) {
    Close();
    if (path == nullptr || *path == L'\0') {
        return FALSE;
    }
#ifdef _WIN32
    m_file = _wfopen(path, L"rb");
#else
    m_file = std::fopen(ToUtf8(path).c_str(), "rb");
#endif
    if (m_file == nullptr) {
        return FALSE;
    }
    // A folder opens on some systems but holds no text to read.
#ifdef _WIN32
    struct _stat64 info {};
    const bool folder = _fstat64(_fileno(m_file), &info) == 0 && (info.st_mode & _S_IFDIR) != 0;
#else
    struct stat info {};
    const bool folder = fstat(fileno(m_file), &info) == 0 && S_ISDIR(info.st_mode);
#endif
    if (folder) {
        Close();
        return FALSE;
    }
    return TRUE;
}

int CFile::GetByte() {
    if (m_file == nullptr) {
        return -1;
    }
    const int c = std::getc(m_file);
    return c == EOF ? -1 : c;
}

void CFile::Close() {
    if (m_file != nullptr) {
        std::fclose(m_file);
        m_file = nullptr;
    }
}
