// Painting: device contexts, bitmaps, fonts and rectangles.
//
// A GDI object is released when its wrapper goes out of scope (or by DeleteObject). A CPaintDC
// paints the client area of a window while that window handles WM_PAINT.
#pragma once

#include "platform/WinTypes.h"

class CWnd;

class CRect : public RECT {
public:
    CRect() : RECT{0, 0, 0, 0} {}
    CRect(LONG l, LONG t, LONG r, LONG b) : RECT{l, t, r, b} {}
    int Width() const { return static_cast<int>(right - left); }
    int Height() const { return static_cast<int>(bottom - top); }
    operator RECT*() { return this; }
};

class CGdiObject {
public:
    CGdiObject() = default;
    CGdiObject(const CGdiObject&) = delete;
    CGdiObject& operator=(const CGdiObject&) = delete;
    virtual ~CGdiObject();

    HGDIOBJ m_hObject = nullptr;
    HGDIOBJ GetSafeHandle() const { return m_hObject; }
    BOOL DeleteObject();
};

class CFont : public CGdiObject {
public:
    // The arguments of Win32's CreateFontW, in its order. A positive height is matched against
    // the character cell height in pixels, a negative one against the character height.
    BOOL CreateFont(int height, int width, int escapement, int orientation, int weight,
                    BYTE italic, BYTE underline, BYTE strikeOut, BYTE charSet, BYTE outPrecision,
                    BYTE clipPrecision, BYTE quality, BYTE pitchAndFamily, const wchar_t* face);
};

class CBitmap : public CGdiObject {
public:
    // Loads bitmap `id` of the program's resources.
    BOOL LoadBitmap(UINT id);
    // Width, height and depth of the bitmap; returns the size written (0 on failure).
    int GetBitmap(BITMAP* info) const;
};

class CDC {
public:
    CDC() = default;
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;
    virtual ~CDC();

    HDC m_hDC = nullptr;
    HDC GetSafeHdc() const { return m_hDC; }

    // A memory device context that draws like `reference`.
    BOOL CreateCompatibleDC(CDC* reference);
    BOOL DeleteDC();
    // Selects `bitmap` and returns the bitmap selected before (a stock object at first).
    CBitmap* SelectObject(CBitmap* bitmap);
    BOOL StretchBlt(int x, int y, int width, int height, CDC* source, int xSource, int ySource,
                    int widthSource, int heightSource, DWORD rop);
    BOOL DrawIcon(int x, int y, HICON icon);
};

class CPaintDC : public CDC {
public:
    explicit CPaintDC(CWnd* wnd);
    ~CPaintDC() override;

private:
    CWnd* m_pWnd;
};

#if !defined(_WINUSER_) // on Windows, the system's own
int GetSystemMetrics(int index);
#endif
