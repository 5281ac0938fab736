// Files the program writes itself: the folder it keeps the user's state in between runs, and
// writing a file so that a crash or a power cut leaves either the old or the new one, never a
// torn mix.
#pragma once

#include "platform/String.h"
#include "platform/WinTypes.h"

#include <string_view>

// The program's own folder in the user's state folder: $XDG_STATE_HOME/karvelo (by default
// ~/.local/state/karvelo) on Linux and other systems, %LOCALAPPDATA%\Karvelo on Windows. Only
// the name: it may not exist yet. Empty when the system names no home for it.
CString AfxGetStateFolder();
// The path of file `name` in folder `folder`.
CString AfxJoinPath(const wchar_t* folder, const wchar_t* name);

// Makes folder `path` and its missing parents (those it makes, only the user may enter). TRUE
// when the folder exists afterwards.
BOOL AfxCreateFolders(const wchar_t* path);
BOOL AfxFileExists(const wchar_t* path);

// Writes `bytes` as the whole content of file `path`: into a temporary file beside it, flushed to
// the disk, which then replaces `path` in one step. FALSE when any of that failed; `path` is then
// as it was, and no temporary file is left.
BOOL AfxWriteFileAtomic(const wchar_t* path, std::string_view bytes);

// Renames file `from` to `to` unless `to` exists already. FALSE when it did not rename.
BOOL AfxRenameFileNoReplace(const wchar_t* from, const wchar_t* to);
