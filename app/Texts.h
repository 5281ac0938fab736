// Texts the main dialog's commands share. Each is written once, in the program's own language,
// and shown in the window's (platform/Language.h): a message through Tr, a text of the string
// table of res/ through ResourceText.
#pragma once

#include "platform/Language.h"
#include "platform/String.h"

// The captions of the message boxes: warnings, and information.
inline const wchar_t* WarningCaption() {
    return Tr(L"警告");
}
inline const wchar_t* InformationCaption() {
    return Tr(L"提示");
}

// The warning of every command that needs a puzzle when there is none.
inline const wchar_t* NoPuzzleText() {
    return Tr(L"当前没有题目");
}

// String `id` of the string table in the window's language; empty when there is none.
inline CString ResourceText(UINT id) {
    CString text;
    text.LoadString(id);
    return text;
}
