// Names and descriptions for assistive technology on Qt: the widget's own accessible name and
// description, which the toolkit's accessibility bridge (AT-SPI on Linux) reports and announces
// as they change.
#include "QtDialog.h"

namespace {

QWidget* WidgetOf(const CWnd& wnd) {
    if (wnd.m_hWnd == nullptr) {
        return nullptr;
    }
    return wnd.m_hWnd->isDialog ? static_cast<QWidget*>(wnd.m_hWnd->dialog)
                                : wnd.m_hWnd->widget.data();
}

} // namespace

BOOL CWnd::SetAccessibleName(const wchar_t* name) {
    QWidget* widget = WidgetOf(*this);
    if (widget == nullptr) {
        return FALSE;
    }
    widget->setAccessibleName(qtbackend::ToQt(name));
    return TRUE;
}

BOOL CWnd::SetAccessibleDescription(const wchar_t* description) {
    QWidget* widget = WidgetOf(*this);
    if (widget == nullptr) {
        return FALSE;
    }
    widget->setAccessibleDescription(qtbackend::ToQt(description));
    return TRUE;
}
