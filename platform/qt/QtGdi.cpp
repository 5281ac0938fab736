// Device contexts, bitmaps and fonts on QPainter, QPixmap and QFont.
#include "QtDialog.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

// Wraps Qt drawing objects in GDI-style handles. A CGdiObject owns its handle, which holds either
// a font or a picture, and frees it on destruction or before a new one is made. A CDC owns its
// HDC__ but merely points at the selected CBitmap and at a painter borrowed from the dialog's
// client area. Pictures therefore travel one way: a bitmap is selected into a memory context, and
// StretchBlt copies from there to a context that has a painter.
CGdiObject::~CGdiObject() {
    DeleteObject();
}

BOOL CGdiObject::DeleteObject() {
    if (m_hObject == nullptr) {
        return FALSE;
    }
    delete m_hObject;
    m_hObject = nullptr;
    return TRUE;
}

BOOL CFont::CreateFont(int height, int /*width*/, int /*escapement*/, int /*orientation*/,
                       int weight, BYTE italic, BYTE underline, BYTE strikeOut, BYTE /*charSet*/,
                       BYTE /*outPrecision*/, BYTE /*clipPrecision*/, BYTE /*quality*/,
                       BYTE pitchAndFamily, const wchar_t* face) {
    DeleteObject();
    QFont font(qtbackend::ToQt(face));
    if ((pitchAndFamily & 0xF0) == FF_SWISS) {
        font.setStyleHint(QFont::SansSerif);
    }
    // Only two weights are told apart: 600 gives a normal font, 700 a bold one.
    font.setWeight(weight >= 700 ? QFont::Bold : QFont::Normal);
    font.setItalic(italic != 0);
    font.setUnderline(underline != 0);
    font.setStrikeOut(strikeOut != 0);
    font.setStyleStrategy(QFont::PreferAntialias);
    if (height < 0) {
        font.setPixelSize(-height); // the character height
    } else if (height > 0) {
        // The character cell height: scale the em size so that ascent + descent match it.
        font.setPixelSize(height);
        // For height 20 and a measured cell of 25, the em size becomes 20 * 20 / 25 = 16. The
        // lower bound of 1 is there because Qt rejects a pixel size of 0. A requested height of 0
        // skips both branches and keeps Qt's default size.
        const int cell = QFontMetrics(font).height();
        if (cell > 0 && cell != height) {
            font.setPixelSize(std::max(1, height * height / cell));
        }
    }
    m_hObject = new HGDIOBJ__{font};
    return TRUE;
}

BOOL CBitmap::LoadBitmap(UINT id) {
    DeleteObject();
    // The old picture is already gone here, so a failed load leaves the bitmap empty.
    QPixmap picture = qtbackend::LoadPicture(static_cast<int>(id));
    if (picture.isNull()) {
        return FALSE;
    }
    m_hObject = new HGDIOBJ__{picture};
    return TRUE;
}

int CBitmap::GetBitmap(BITMAP* info) const {
    if (m_hObject == nullptr || info == nullptr) {
        return 0;
    }
    const QPixmap* picture = std::get_if<QPixmap>(&m_hObject->object);
    if (picture == nullptr) {
        return 0;
    }
    *info = BITMAP{};
    info->bmWidth = picture->width();
    info->bmHeight = picture->height();
    info->bmPlanes = 1;
    info->bmBitsPixel = static_cast<WORD>(picture->depth());
    // Rows are rounded up to whole 16-bit words: 3 pixels of 24 bits are 72 bits, (72 + 15) / 16 =
    // 5 words, so 10 bytes.
    info->bmWidthBytes = ((info->bmWidth * info->bmBitsPixel + 15) / 16) * 2;
    return static_cast<int>(sizeof(BITMAP));
}

// --- device contexts ---------------------------------------------------------------------------

namespace {
// What a fresh memory device context holds until the program selects its own bitmap.
CBitmap& StockBitmap() {
    static CBitmap stock;
    return stock;
}
} // namespace

CDC::~CDC() {
    DeleteDC();
}

BOOL CDC::CreateCompatibleDC(CDC* /*reference*/) {
    DeleteDC();
    // A memory context has no painter, so it can serve as a source but drawing into it returns
    // FALSE.
    m_hDC = new HDC__{nullptr, &StockBitmap()};
    return TRUE;
}

BOOL CDC::DeleteDC() {
    if (m_hDC == nullptr) {
        return FALSE;
    }
    delete m_hDC;
    m_hDC = nullptr;
    return TRUE;
}

CBitmap* CDC::SelectObject(CBitmap* bitmap) {
    if (m_hDC == nullptr) {
        return nullptr;
    }
    // The caller gets the previous bitmap to select back later. The context stores just the
    // pointer, so the bitmap must outlive its selection.
    CBitmap* previous = m_hDC->selected;
    m_hDC->selected = bitmap;
    return previous;
}

BOOL CDC::StretchBlt(int x, int y, int width, int height, CDC* source, int xSource, int ySource,
                     int widthSource, int heightSource, DWORD /*rop*/) {
    if (m_hDC == nullptr || m_hDC->painter == nullptr || source == nullptr ||
        source->m_hDC == nullptr || source->m_hDC->selected == nullptr ||
        source->m_hDC->selected->m_hObject == nullptr) {
        return FALSE;
    }
    // A selected object that holds no picture yields null here and nothing is drawn.
    const QPixmap* picture = std::get_if<QPixmap>(&source->m_hDC->selected->m_hObject->object);
    if (picture == nullptr) {
        return FALSE;
    }
    m_hDC->painter->drawPixmap(QRect(x, y, width, height), *picture,
                               QRect(xSource, ySource, widthSource, heightSource));
    return TRUE;
}

BOOL CDC::DrawIcon(int x, int y, HICON icon) {
    if (m_hDC == nullptr || m_hDC->painter == nullptr || icon == nullptr) {
        return FALSE;
    }
    const int cx = GetSystemMetrics(SM_CXICON);
    const int cy = GetSystemMetrics(SM_CYICON);
    m_hDC->painter->drawPixmap(QRect(x, y, cx, cy), icon->pixmap);
    return TRUE;
}

CPaintDC::CPaintDC(CWnd* wnd) : m_pWnd(wnd) {
    QPainter* painter = nullptr;
    if (wnd != nullptr && wnd->m_hWnd != nullptr && wnd->m_hWnd->dialog != nullptr) {
        // The painter belongs to the client area. Without an open dialog it stays null, and the
        // drawing calls then return FALSE.
        painter = wnd->m_hWnd->dialog->Client()->CurrentPainter();
    }
    m_hDC = new HDC__{painter, nullptr};
}

CPaintDC::~CPaintDC() = default;

int GetSystemMetrics(int index) {
    switch (index) {
    case SM_CXICON:
    case SM_CYICON:
        return 32;
    default:
        return 0;
    }
}
