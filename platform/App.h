// The application object and the start-up services the program calls.
//
// Exactly one CWinApp-derived object exists, a global constructed before the program starts. The
// backend's entry point calls its InitInstance; when that returns FALSE the program ends.
#pragma once

#include "platform/MessageMap.h"
#include "platform/String.h"
#include "platform/WinTypes.h"

class CWnd;

#ifndef AFX_RESTART_MANAGER_SUPPORT_RESTART
#define AFX_RESTART_MANAGER_SUPPORT_RESTART 0x01
#endif
#ifndef ID_HELP
#define ID_HELP 0xE146
#endif

// Commands that no window's map takes reach the application object's maps.
class CWinApp : public CCmdTarget {
public:
    // A null name: the name of the executable without its extension.
    explicit CWinApp(const wchar_t* appName = nullptr);
    ~CWinApp() override;

    virtual BOOL InitInstance();
    // The standard help command; there is no help file, so it does nothing.
    void OnHelp();

    HICON LoadIcon(UINT id) const;
    void SetRegistryKey(const wchar_t* key);

    CWnd* m_pMainWnd = nullptr;
    DWORD m_dwRestartManagerSupportFlags = 0;
    CString m_strAppName;
    CString m_strRegistryKey;
};

CWinApp* AfxGetApp();
CWnd* AfxGetMainWnd();
const wchar_t* AfxGetAppName();

// Start-up and shut-down services of the platform. Where a backend has nothing to do for one of
// them, the call does nothing.
#if !defined(_INC_COMMCTRL) // on Windows, the system's own
BOOL InitCommonControlsEx(const INITCOMMONCONTROLSEX* init);
#endif
void AfxEnableControlContainer(void* containerManager = nullptr);
void ControlBarCleanUp();

class CShellManager {};

class CMFCVisualManagerWindows {};
class CMFCVisualManager {
public:
    template <class Manager> static void SetDefaultManager() {}
};

// Opens `url` (http or https) in the desktop's web browser and returns at once, without waiting
// for the browser. No shell and no command line are involved. FALSE when nothing could be started.
BOOL AfxOpenUrl(const wchar_t* url);

// The backend's entry point calls this: runs InitInstance of the application object and returns
// the process's exit code.
int AfxWinMain();
