// The application: runs the main dialog modally and ends when it closes.
#pragma once

#include "platform/Afx.h"

class CKarveloApp : public CWinApp {
public:
    CKarveloApp();
    BOOL InitInstance() override;

protected:
    const afx::MessageMapBase* GetMessageMap() const override;
};

extern CKarveloApp theApp;
