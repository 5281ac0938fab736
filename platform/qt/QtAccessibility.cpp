// Names and descriptions for assistive technology on Qt: the widget's own accessible name and
// description, which the toolkit's accessibility bridge (AT-SPI on Linux) reports and announces
// as they change.
#include "QtDialog.h"

namespace {

// Sets one accessible text of the window's widget: the dialog itself or the control.
BOOL SetAccessibleText(const CWnd& wnd, void (QWidget::*set)(const QString&), const wchar_t* text) {
    if (wnd.m_hWnd == nullptr) {
        return FALSE;
    }
    QWidget* widget = wnd.m_hWnd->isDialog ? static_cast<QWidget*>(wnd.m_hWnd->dialog)
                                           : wnd.m_hWnd->widget.data();
    if (widget == nullptr) {
        return FALSE;
    }
    (widget->*set)(qtbackend::ToQt(text));
    return TRUE;
}

} // namespace

BOOL CWnd::SetAccessibleName(const wchar_t* name) {
    return SetAccessibleText(*this, &QWidget::setAccessibleName, name);
}

BOOL CWnd::SetAccessibleDescription(const wchar_t* description) {
    return SetAccessibleText(*this, &QWidget::setAccessibleDescription, description);
}
