// CString: the window layer's text type, a wide string with the few operations the program uses.
//
// Texts are wide (wchar_t) throughout: UTF-16 on Windows, UTF-32 elsewhere. A backend converts at
// its edge; the program never sees the toolkit's own string type.
#pragma once

#include "platform/WinTypes.h"

#include <string>
#include <string_view>

class CString {
public:
    CString() = default;
    CString(const wchar_t* text) : m_text(text ? text : L"") {}
    CString(std::wstring text) : m_text(std::move(text)) {}
    CString(std::wstring_view text) : m_text(text) {}

    int GetLength() const { return static_cast<int>(m_text.size()); }
    bool IsEmpty() const { return m_text.empty(); }
    void Empty() { m_text.clear(); }
    const wchar_t* GetString() const { return m_text.c_str(); }
    operator const wchar_t*() const { return m_text.c_str(); }
    wchar_t operator[](int index) const { return m_text[static_cast<std::size_t>(index)]; }

    CString& operator=(const wchar_t* text) {
        m_text = text ? text : L"";
        return *this;
    }
    CString& operator+=(const CString& other) {
        m_text += other.m_text;
        return *this;
    }
    friend CString operator+(CString left, const CString& right) { return left += right; }
    friend bool operator==(const CString& a, const CString& b) { return a.m_text == b.m_text; }

    // printf-style formatting with a wide format string ("%d", "%lf", "%s" for wide text ...).
    void Format(const wchar_t* format, ...);

    // Loads string `id` of the program's string table; false (and empty) when there is none.
    BOOL LoadString(UINT id);

    const std::wstring& Str() const { return m_text; }

private:
    std::wstring m_text;
};

// Conversions at the edges: UTF-8 (file names on POSIX systems, toolkit strings) and back.
std::string ToUtf8(std::wstring_view text);
std::wstring FromUtf8(std::string_view text);

// The C runtime's wide-string-to-integer conversion, as the Windows runtime reads a number: white
// space, an optional sign, then decimal digits up to the first other character; 0 when no digit
// follows, INT_MIN or INT_MAX beyond the range of int. A decimal digit counts by its value in
// each script that runtime reads (fullwidth "３", Arabic-Indic "٣" and Devanagari "३" are all 3),
// so a text reads the same on every system.
int WideToInt(const wchar_t* text);

// The text as bytes of the user-interface thread's ANSI code page (Windows: CP_THREAD_ACP; other
// systems: UTF-8, which holds every character). A character the code page lacks becomes the code
// page's default character, never a look-alike of it. False, with `bytes` empty, only when the
// conversion fails outright.
bool ToThreadAnsi(std::wstring_view text, std::string& bytes);
