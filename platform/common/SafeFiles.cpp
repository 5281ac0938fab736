// The state folder and safe writes, on the file systems of POSIX systems and of Windows.
#include "platform/SafeFiles.h"

#include <algorithm>
#include <string>

#ifdef _WIN32
#include <shlobj.h>
#else
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

#ifdef _WIN32
constexpr wchar_t kSeparator = L'\\';

std::wstring Environment(const wchar_t* name) {
    // With no buffer the call returns the size including the closing null, but on success the
    // length without it. If the value grew between the two calls, the second result is not below
    // `size`, and the variable is treated as empty.
    const DWORD size = GetEnvironmentVariableW(name, nullptr, 0);
    if (size == 0) {
        return {};
    }
    std::wstring value(size, L'\0');
    const DWORD length = GetEnvironmentVariableW(name, value.data(), size);
    value.resize(length < size ? length : 0);
    return value;
}

// The temporary file sits beside the target, so the final move stays on one volume, and the
// process id keeps two running processes from writing to the same one.
std::wstring TemporaryName(const std::wstring& path) {
    return path + L".tmp-" + std::to_wstring(GetCurrentProcessId());
}
#else
constexpr wchar_t kSeparator = L'/';

std::wstring Environment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? FromUtf8(value) : std::wstring();
}

std::string TemporaryName(const std::string& path) {
    return path + ".tmp-" + std::to_string(getpid());
}

// write may take only part of the bytes, so the loop continues with the rest. A signal's
// interruption is retried; a result of zero counts as failure, which keeps the loop from spinning
// forever.
bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// The folder part of a path, for flushing the rename to the disk.
std::string FolderOf(const std::string& path) {
    // "/home/u/a" gives "/home/u", "/a" gives "/", and a bare "a" gives ".", the current folder.
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}
#endif

} // namespace

// Only works out the path and creates nothing; AfxCreateFolders does that. The result is empty
// when no base folder can be found, so callers must check for it. On POSIX, with HOME=/home/u and
// no XDG_STATE_HOME, it is "/home/u/.local/state/karvelo".
CString AfxGetStateFolder() {
#ifdef _WIN32
    std::wstring base = Environment(L"LOCALAPPDATA");
    if (base.empty()) {
        PWSTR known = nullptr;
        if (SUCCEEDED(SHGetKnownFolderPath(FOLDERID_LocalAppData, 0, nullptr, &known))) {
            base = known;
        }
        // The shell expects this to be freed whether or not the call succeeded; freeing null does
        // nothing.
        CoTaskMemFree(known);
    }
    return base.empty() ? CString() : AfxJoinPath(base.c_str(), L"Karvelo");
#else
    // XDG: a relative $XDG_STATE_HOME is invalid and ignored.
    std::wstring base = Environment("XDG_STATE_HOME");
    if (base.empty() || base.front() != L'/') {
        std::wstring home = Environment("HOME");
        if (home.empty()) {
            // Without HOME, the user database supplies the home folder.
            if (const passwd* user = getpwuid(getuid()); user != nullptr && user->pw_dir) {
                home = FromUtf8(user->pw_dir);
            }
        }
        if (home.empty()) {
            return CString();
        }
        base = AfxJoinPath(AfxJoinPath(home.c_str(), L".local"), L"state").Str();
    }
    return AfxJoinPath(base.c_str(), L"karvelo");
#endif
}

CString AfxJoinPath(const wchar_t* folder, const wchar_t* name) {
    std::wstring path = folder ? folder : L"";
    // An empty folder gets no separator, as that would turn a relative name into one at the root.
    // '/' is accepted as an ending on Windows too.
    if (!path.empty() && path.back() != kSeparator && path.back() != L'/') {
        path += kSeparator;
    }
    path += name ? name : L"";
    return CString(std::move(path));
}

BOOL AfxCreateFolders(const wchar_t* path) {
    const std::wstring whole = path ? path : L"";
    if (whole.empty()) {
        return FALSE;
    }
    // Each folder along the path, from the outermost, made when missing. One that cannot be
    // made (a drive, a server's share, a folder of another user's) may still exist: whether the
    // whole path is a folder at the end decides.
    for (std::size_t end = 1; end <= whole.size(); ++end) {
        if (end != whole.size() && whole[end] != kSeparator && whole[end] != L'/') {
            continue;
        }
        const std::wstring part = whole.substr(0, end);
#ifdef _WIN32
        CreateDirectoryW(part.c_str(), nullptr);
#else
        // New folders are open to their owner alone; the mode of existing ones is left as it is.
        mkdir(ToUtf8(part).c_str(), 0700);
#endif
    }
#ifdef _WIN32
    const DWORD attributes = GetFileAttributesW(whole.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
#else
    struct stat info {};
    return stat(ToUtf8(whole).c_str(), &info) == 0 && S_ISDIR(info.st_mode) ? TRUE : FALSE;
#endif
}

// A folder does not count as a file. A failed query, such as for a missing path, gives FALSE as
// well.
BOOL AfxFileExists(const wchar_t* path) {
#ifdef _WIN32
    const DWORD attributes = GetFileAttributesW(path);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
#else
    struct stat info {};
    return stat(ToUtf8(path).c_str(), &info) == 0 && S_ISREG(info.st_mode) ? TRUE : FALSE;
#endif
}

// The bytes go to a temporary file, are flushed, and only then take the target's name, so a
// failure before that step leaves the old content whole. The target becomes a new file rather than
// the old one rewritten.
BOOL AfxWriteFileAtomic(const wchar_t* path, std::string_view bytes) {
    if (path == nullptr || *path == L'\0') {
        return FALSE;
    }
#ifdef _WIN32
    const std::wstring target = path;
    const std::wstring temporary = TemporaryName(target);
    HANDLE file = CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return FALSE;
    }
    bool written = true;
    while (written && !bytes.empty()) {
        DWORD done = 0;
        // WriteFile takes a 32-bit count, so larger data goes in pieces of at most 1 MiB.
        const auto chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1u << 20));
        written = WriteFile(file, bytes.data(), chunk, &done, nullptr) && done != 0;
        bytes.remove_prefix(done);
    }
    written = written && FlushFileBuffers(file);
    // The handle was opened without sharing, so it must be closed before the file can be moved or
    // deleted.
    CloseHandle(file);
    if (!written || !MoveFileExW(temporary.c_str(), target.c_str(),
                                 MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        DeleteFileW(temporary.c_str());
        return FALSE;
    }
    return TRUE;
#else
    const std::string target = ToUtf8(path);
    const std::string temporary = TemporaryName(target);
    // O_TRUNC clears what an interrupted run may have left under this name, and O_NOFOLLOW makes
    // the open fail if the name is a symbolic link. The umask narrows the 0666.
    const int fd =
        open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (fd < 0) {
        return FALSE;
    }
    // The data must reach the disk before the rename; otherwise a crash could leave the new name
    // on an incomplete file. Close is checked too, since some file systems report write errors
    // only there.
    const bool written = WriteAll(fd, bytes) && fsync(fd) == 0;
    const bool closed = close(fd) == 0;
    if (!written || !closed || rename(temporary.c_str(), target.c_str()) != 0) {
        unlink(temporary.c_str());
        return FALSE;
    }
    // The rename itself reaches the disk with its folder.
    const int folder = open(FolderOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // The target is already replaced here, so a failed folder flush does not turn the result into
    // FALSE.
    if (folder >= 0) {
        fsync(folder);
        close(folder);
    }
    return TRUE;
#endif
}

BOOL AfxRenameFileNoReplace(const wchar_t* from, const wchar_t* to) {
#ifdef _WIN32
    // Without flags the move fails if the destination exists, and a file is not copied to another
    // volume.
    return MoveFileExW(from, to, 0) ? TRUE : FALSE;
#else
    const std::string source = ToUtf8(from);
    const std::string destination = ToUtf8(to);
    // A second name that fails where one exists, then the first name goes.
    if (link(source.c_str(), destination.c_str()) == 0) {
        unlink(source.c_str());
        return TRUE;
    }
    if (errno == EEXIST) {
        return FALSE;
    }
    // A file system without hard links: check, then rename.
    struct stat info {};
    // lstat looks at the name itself, so even a symbolic link that leads nowhere counts as taken.
    if (lstat(destination.c_str(), &info) == 0) {
        return FALSE;
    }
    return rename(source.c_str(), destination.c_str()) == 0 ? TRUE : FALSE;
#endif
}
