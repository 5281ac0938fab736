// Painting on Win32: the wrappers own their GDI objects and device contexts.
#include "Win32Backend.h"

#include <map>
#include <memory>

namespace {
// What BeginPaint filled in, for the matching EndPaint.
std::map<const CPaintDC*, PAINTSTRUCT>& PaintStructs() {
    static std::map<const CPaintDC*, PAINTSTRUCT> paints;
    return paints;
}

// Bitmaps that SelectObject hands back without owning them (the stock bitmap of a new memory
// device context, or one the program selected before).
class BorrowedBitmap final : public CBitmap {
public:
    explicit BorrowedBitmap(HGDIOBJ handle) { m_hObject = handle; }
    // Clearing the handle before the base destructor runs keeps it from deleting a bitmap this
    // wrapper does not own.
    ~BorrowedBitmap() override { m_hObject = nullptr; }
};

CBitmap* Borrowed(HGDIOBJ handle) {
    static std::map<HGDIOBJ, std::unique_ptr<BorrowedBitmap>> bitmaps;
    if (handle == nullptr) {
        return nullptr;
    }
    // Wrappers of bitmaps deleted since go, or every paint would leave one behind.
    std::erase_if(bitmaps, [](const auto& entry) { return GetObjectType(entry.first) == 0; });
    // One wrapper per handle, so selecting the same bitmap out again returns the same pointer. The
    // map owns it: callers must not delete it, and it lasts until a later call finds its bitmap
    // gone.
    auto& slot = bitmaps[handle];
    if (!slot) {
        slot = std::make_unique<BorrowedBitmap>(handle);
    }
    return slot.get();
}
} // namespace

CGdiObject::~CGdiObject() {
    DeleteObject();
}

BOOL CGdiObject::DeleteObject() {
    if (m_hObject == nullptr) {
        return FALSE;
    }
    const BOOL deleted = ::DeleteObject(m_hObject);
    // The handle is forgotten even when the system refuses to delete it; a second call then
    // returns FALSE.
    m_hObject = nullptr;
    return deleted;
}

BOOL CFont::CreateFont(int height, int width, int escapement, int orientation, int weight,
                       BYTE italic, BYTE underline, BYTE strikeOut, BYTE charSet, BYTE outPrecision,
                       BYTE clipPrecision, BYTE quality, BYTE pitchAndFamily, const wchar_t* face) {
    // The former font goes first, so one object can be created anew repeatedly without leaking.
    // After a failure it is empty and does not fall back to the old font.
    DeleteObject();
    m_hObject =
        ::CreateFontW(height, width, escapement, orientation, weight, italic, underline, strikeOut,
                      charSet, outPrecision, clipPrecision, quality, pitchAndFamily, face);
    return m_hObject != nullptr ? TRUE : FALSE;
}

BOOL CBitmap::LoadBitmap(UINT id) {
    DeleteObject();
    m_hObject = ::LoadBitmapW(win32backend::Instance(), MAKEINTRESOURCEW(id));
    return m_hObject != nullptr ? TRUE : FALSE;
}

int CBitmap::GetBitmap(BITMAP* info) const {
    if (m_hObject == nullptr || info == nullptr) {
        return 0;
    }
    return ::GetObjectW(m_hObject, sizeof(BITMAP), info);
}

CDC::~CDC() {
    DeleteDC();
}

BOOL CDC::CreateCompatibleDC(CDC* reference) {
    DeleteDC();
    // Without a reference the new context is compatible with the screen. It starts with a
    // one-pixel monochrome bitmap, so a bitmap must be selected before drawing into it.
    m_hDC = ::CreateCompatibleDC(reference ? reference->m_hDC : nullptr);
    return m_hDC != nullptr ? TRUE : FALSE;
}

BOOL CDC::DeleteDC() {
    if (m_hDC == nullptr) {
        return FALSE;
    }
    const BOOL deleted = ::DeleteDC(m_hDC);
    m_hDC = nullptr;
    return deleted;
}

CBitmap* CDC::SelectObject(CBitmap* bitmap) {
    if (m_hDC == nullptr || bitmap == nullptr) {
        return nullptr;
    }
    // The result is the bitmap selected before; callers select it back before they delete their
    // own, as a bitmap still in a context cannot be deleted properly.
    return Borrowed(::SelectObject(m_hDC, bitmap->m_hObject));
}

BOOL CDC::StretchBlt(int x, int y, int width, int height, CDC* source, int xSource, int ySource,
                     int widthSource, int heightSource, DWORD rop) {
    // A null source suits the raster operations that read no source, such as BLACKNESS.
    return ::StretchBlt(m_hDC, x, y, width, height, source ? source->m_hDC : nullptr, xSource,
                        ySource, widthSource, heightSource, rop);
}

BOOL CDC::DrawIcon(int x, int y, HICON icon) {
    return ::DrawIcon(m_hDC, x, y, icon);
}

CPaintDC::CPaintDC(CWnd* wnd) : m_pWnd(wnd) {
    PAINTSTRUCT paint{};
    m_hDC = ::BeginPaint(wnd->m_hWnd, &paint);
    // Stored under this object's address until the destructor, which needs the same structure for
    // EndPaint. The window must therefore outlive this object.
    PaintStructs()[this] = paint;
}

CPaintDC::~CPaintDC() {
    auto found = PaintStructs().find(this);
    if (found != PaintStructs().end()) {
        ::EndPaint(m_pWnd->m_hWnd, &found->second);
        PaintStructs().erase(found);
    }
    // The base destructor runs next and would otherwise call DeleteDC on a context that came from
    // BeginPaint.
    m_hDC = nullptr; // released by EndPaint
}
