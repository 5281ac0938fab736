// The import dialog: a puzzle typed into its text box or read from a text file becomes the main
// dialog's current puzzle.
#pragma once

#include "platform/Afx.h"
#include "res/resource.h"

class CKarveloDlg;

class Import : public CDialogEx {
public:
    explicit Import(CWnd* parent = nullptr) : CDialogEx(IDD_IMPORT, parent) {}
    ~Import() override = default;

    static constexpr const char* kClassName = "Import";

    void OnBnClickedOk();
    void OnBnClickedFromFile();

protected:
    const afx::MessageMapBase* GetMessageMap() const override;

private:
    // Hands 81 values to the board; on acceptance refreshes the main dialog's cells and closes.
    void LoadValues(const int values[81]);
};
