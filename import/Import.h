// The import dialog: a puzzle typed into its text box or read from a text file becomes the main
// dialog's current puzzle.
#pragma once

#include "platform/Afx.h"
#include "res/resource.h"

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
    // Hands 81 values to the main window's board; on acceptance has it show the puzzle, and
    // closes.
    void LoadValues(const int values[81]);
};
