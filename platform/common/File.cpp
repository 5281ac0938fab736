#include "platform/FileDialog.h"

#include <cstdio>
#include <string>

#ifdef _WIN32
#include <io.h>
#include <sys/stat.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

// Only a regular file is opened. A named pipe would wait in the open for a writer, a device may
// answer nothing or never end, and a folder holds no text: each is refused by what the path names
// before anything is opened, and what was opened is checked once more, in case the name was
// replaced meanwhile.
BOOL CFile::Open(const wchar_t* path) {
    Close();
    if (path == nullptr || *path == L'\0') {
        return FALSE;
    }
#ifdef _WIN32
    struct _stat64 info {};
    if (_wstat64(path, &info) != 0 || (info.st_mode & _S_IFMT) != _S_IFREG) {
        return FALSE;
    }
    m_file = _wfopen(path, L"rb");
    if (m_file == nullptr) {
        return FALSE;
    }
    if (_fstat64(_fileno(m_file), &info) != 0 || (info.st_mode & _S_IFMT) != _S_IFREG) {
        Close();
        return FALSE;
    }
#else
    const std::string name = ToUtf8(path);
    struct stat info {};
    if (stat(name.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
        return FALSE;
    }
    // Without waiting: should a pipe have taken the name's place, the open still returns.
    const int fd = open(name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return FALSE;
    }
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) ||
        fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) {
        close(fd);
        return FALSE;
    }
    m_file = fdopen(fd, "rb");
    if (m_file == nullptr) {
        close(fd);
        return FALSE;
    }
#endif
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
