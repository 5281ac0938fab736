// Texts the main dialog's commands share. Each is written once, in the program's own language,
// and shown in the window's (platform/Language.h): a message through Tr, a text of the string
// table of res/ through ResourceText.
#pragma once

#include "Explain.h"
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

// The language of the logical solver's texts (the hint's sentence, a technique's name) that the
// window's language asks for.
inline karvelo::logic::Language StepLanguage() {
    const std::string& language = afx::CurrentLanguage();
    if (language == "zh_CN") {
        return karvelo::logic::Language::Chinese;
    }
    if (language == "zh_TW") {
        return karvelo::logic::Language::TraditionalChinese;
    }
    return karvelo::logic::Language::English;
}
