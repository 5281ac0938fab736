// What the shared part of the window layer asks of the backend it is linked with, and what it
// offers the backends. Not for the program: app/ and import/ use the public headers only.
#pragma once

#include <functional>
#include <string>

namespace afx::backend {

// Implemented by each backend ---------------------------------------------------------------

// The executable's file name without folder and extension.
std::wstring ExecutableBaseName();
// Opens an http:// or https:// address in the desktop's web browser; false when that failed.
bool OpenWebAddress(const std::wstring& address);

// Shared ------------------------------------------------------------------------------------

// Replaces opening a browser (tests): AfxOpenUrl then reports what the hook returns.
void SetUrlHook(std::function<bool(const std::wstring&)> hook);

} // namespace afx::backend
