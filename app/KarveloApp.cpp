/*
 * Starts the program and runs it inside InitInstance: the modal main dialog lasts as long as the
 * application, and the library set-up before it is undone once it has closed.
 */
#include "KarveloApp.h"

#include "KarveloDlg.h"

CKarveloApp theApp;

CKarveloApp::CKarveloApp() : CWinApp(nullptr) {
    m_dwRestartManagerSupportFlags = AFX_RESTART_MANAGER_SUPPORT_RESTART;
}

const afx::MessageMapBase* CKarveloApp::GetMessageMap() const {
    static const auto map = afx::MakeMessageMap<CKarveloApp>(
        CWinApp::GetMessageMap(), {
                                      afx::OnCommand<CKarveloApp>(0, ID_HELP, &CWinApp::OnHelp),
                                  });
    return &map;
}

BOOL CKarveloApp::InitInstance() {
    INITCOMMONCONTROLSEX initCtrls{};
    initCtrls.dwSize = sizeof(initCtrls);
    initCtrls.dwICC = ICC_WIN95_CLASSES;
    InitCommonControlsEx(&initCtrls);

    CWinApp::InitInstance();
    AfxEnableControlContainer();

    auto* shellManager = new CShellManager;
    CMFCVisualManager::SetDefaultManager<CMFCVisualManagerWindows>();
    SetRegistryKey(L"应用程序向导生成的本地应用程序");

    {
        // The block destroys the dialog before the shell manager is deleted.
        CKarveloDlg dlg;
        m_pMainWnd = &dlg;
        dlg.DoModal();
        m_pMainWnd = nullptr;
    }

    delete shellManager;
    ControlBarCleanUp();
    // FALSE ends the application instead of starting a message loop.
    return FALSE;
}
