// The open-file dialog on Qt's own (non-native) file dialog.
#include "QtDialog.h"
#include "platform/common/Backend.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QStringList>

// Gathers the caller's choices in members and does nothing visible until DoModal, which builds a
// QFileDialog from them on the stack, runs it and maps the outcome to IDOK or IDCANCEL. The chosen
// path is copied to m_strPathName before the Qt dialog goes away, so GetPathName is meaningful
// after an IDOK.
CFileDialog::CFileDialog(BOOL openFileDialog, const wchar_t* defaultExt, const wchar_t* fileName,
                         DWORD flags, const wchar_t* filter, CWnd* parent, DWORD /*size*/,
                         BOOL /*vistaStyle*/)
    : m_bOpenFileDialog(openFileDialog), m_strDefExt(defaultExt), m_strFileName(fileName),
      m_dwFlags(flags), m_strFilter(filter), m_pParentWnd(parent) {}

CFileDialog::~CFileDialog() = default;

INT_PTR CFileDialog::DoModal() {
    CWnd* owner = afx::backend::ModalOwner(m_pParentWnd, nullptr);
    QWidget* ownerWidget = (owner && owner->m_hWnd) ? owner->m_hWnd->dialog : nullptr;

    QFileDialog dialog(ownerWidget);
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setAcceptMode(m_bOpenFileDialog ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    // Neither an existing file nor an existing folder is required.
    dialog.setFileMode(QFileDialog::AnyFile);
    if (!m_strDefExt.IsEmpty()) {
        dialog.setDefaultSuffix(qtbackend::ToQt(m_strDefExt.Str()));
    }
    // "name|pattern|name|pattern||" becomes "name (pattern)" entries.
    QStringList filters;
    // "Text|*.txt;*.log||" splits into "Text", "*.txt;*.log" and two empty parts. The first pair
    // gives "Text (*.txt *.log)", since Qt separates patterns by spaces; the empty name at index 2
    // ends the loop.
    const QStringList parts = qtbackend::ToQt(m_strFilter.Str()).split(u'|');
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        if (parts[i].isEmpty()) {
            break;
        }
        QString patterns = parts[i + 1];
        patterns.replace(u';', u' ');
        filters << parts[i] + QStringLiteral(" (") + patterns + u')';
    }
    if (!filters.isEmpty()) {
        dialog.setNameFilters(filters);
    }
    if (!m_strFileName.IsEmpty()) {
        dialog.selectFile(qtbackend::ToQt(m_strFileName.Str()));
    }
    if (qtbackend::RunFileDialog(dialog) != QDialog::Accepted) {
        return IDCANCEL;
    }
    const QStringList chosen = dialog.selectedFiles();
    // Only the first path is kept. A cancelled run returns earlier and leaves m_strPathName as it
    // was.
    m_strPathName = chosen.isEmpty() ? CString() : CString(qtbackend::FromQt(chosen.first()));
    return IDOK;
}

CString CFileDialog::GetPathName() const {
    return m_strPathName;
}
