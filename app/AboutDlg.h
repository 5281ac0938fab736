// The About dialog: fixed texts and the logo of its template.
#pragma once

#include "platform/Afx.h"
#include "res/resource.h"

class CAboutDlg : public CDialogEx {
public:
    CAboutDlg() : CDialogEx(IDD_ABOUTBOX) {}
    ~CAboutDlg() override = default;

protected:
    const afx::MessageMapBase* GetMessageMap() const override {
        return afx::EmptyMessageMap<CAboutDlg>(CDialogEx::GetMessageMap());
    }
};
