// The contact dialog: the authors' addresses and the banner of its template.
#pragma once

#include "platform/Afx.h"
#include "res/resource.h"

class CDialog1 : public CDialogEx {
public:
    explicit CDialog1(CWnd* parent = nullptr) : CDialogEx(IDD_CONTACT, parent) {}
    ~CDialog1() override = default;

    static constexpr const char* kClassName = "CDialog1";

protected:
    const afx::MessageMapBase* GetMessageMap() const override {
        return afx::EmptyMessageMap<CDialog1>(CDialogEx::GetMessageMap());
    }
};
