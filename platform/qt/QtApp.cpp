// The application object, start-up services, fonts and pictures on Qt.
#include "QtBackend.h"
#include "platform/common/Backend.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QPainter>
#include <QStyleFactory>
#include <QUrl>

#include <clocale>
#include <map>

HICON CWinApp::LoadIcon(UINT id) const {
    // Icons live as long as the program, as icons from a module's resources do: one per
    // resource, however often it is asked for.
    static std::map<UINT, std::unique_ptr<HICON__>> loaded;
    if (auto found = loaded.find(id); found != loaded.end()) {
        return found->second.get();
    }
    QPixmap picture = qtbackend::LoadPicture(static_cast<int>(id));
    if (picture.isNull()) {
        return nullptr;
    }
    auto icon = std::make_unique<HICON__>();
    icon->pixmap = picture;
    icon->icon = QIcon(picture);
    return loaded.emplace(id, std::move(icon)).first->second.get();
}

void CWinApp::SetRegistryKey(const wchar_t* key) {
    // Nothing is stored under the key; the name is kept for the organisation name.
    m_strRegistryKey = key;
    QCoreApplication::setOrganizationName(qtbackend::ToQt(key));
}

BOOL InitCommonControlsEx(const INITCOMMONCONTROLSEX*) {
    return TRUE;
}
void AfxEnableControlContainer(void*) {}
void ControlBarCleanUp() {}

namespace afx::backend {

std::wstring ExecutableBaseName() {
    const QString base = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
    return qtbackend::FromQt(base.isEmpty() ? QStringLiteral("karvelo") : base);
}

bool OpenWebAddress(const std::wstring& address) {
    const QUrl target(qtbackend::ToQt(address), QUrl::StrictMode);
    return target.isValid() && QDesktopServices::openUrl(target);
}

} // namespace afx::backend

int AfxWinMain() {
    qtbackend::Initialize();
    CWinApp* app = AfxGetApp();
    if (app == nullptr) {
        return 1;
    }
    if (!app->InitInstance()) {
        return 0;
    }
    return QApplication::exec();
}

namespace qtbackend {

void Initialize() {
    // Making the application object switched the C library to the user's locale. Numbers are
    // formatted and read as in the C locale whatever the user's: "%lf" writes a point, never a
    // comma. Texts keep the user's character set.
    std::setlocale(LC_NUMERIC, "C");
    if (QStyle* fusion = QStyleFactory::create(QStringLiteral("Fusion"))) {
        QApplication::setStyle(fusion);
    }
    // Free faces in place of the templates' and the cells' fonts where these are missing.
    QFont::insertSubstitutions(QStringLiteral("Microsoft Sans Serif"),
                               {QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"),
                                QStringLiteral("DejaVu Sans"),
                                QStringLiteral("WenQuanYi Micro Hei")});
    QFont::insertSubstitutions(QStringLiteral("MS Shell Dlg"),
                               {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans"),
                                QStringLiteral("WenQuanYi Micro Hei")});
    QFont::insertSubstitutions(QStringLiteral("Consolas"), {QStringLiteral("Liberation Mono"),
                                                            QStringLiteral("DejaVu Sans Mono")});
}

BaseUnits BaseUnitsFor(const res::FontSpec& font) {
    // Fixed per template font, as measured for these faces at 96 dpi.
    if (font.pointSize >= 10) {
        return {8, 15};
    }
    if (font.pointSize == 9) {
        return {7, 14};
    }
    return {6, 13};
}

QFont DialogFont(const res::FontSpec& font) {
    QFont result(ToQt(font.face));
    result.setPixelSize((font.pointSize * 96 + 36) / 72);
    result.setWeight(font.weight >= 700 ? QFont::Bold : QFont::Normal);
    result.setItalic(font.italic);
    result.setStyleHint(QFont::SansSerif);
    return result;
}

QPixmap LoadPicture(int id) {
    const res::ImageEntry* entry = res::FindImage(id);
    if (entry == nullptr) {
        return {};
    }
    QString file = QStringLiteral(":/karvelo/pictures/") + QString::fromUtf8(entry->file);
    if (entry->kind == res::ImageKind::Icon) {
        // The icon's PNG twin reads without the ico plug-in.
        QString png = file;
        png.replace(QStringLiteral(".ico"), QStringLiteral(".png"));
        if (QFile::exists(png)) {
            file = png;
        }
    }
    QPixmap picture(file);
    if (!picture.isNull()) {
        return picture;
    }
    // Missing picture: a plain gradient of the right size keeps the window usable.
    QPixmap fallback(entry->width, entry->height);
    QPainter painter(&fallback);
    QLinearGradient gradient(0, 0, entry->width, entry->height);
    gradient.setColorAt(0, QColor(226, 236, 246));
    gradient.setColorAt(1, QColor(190, 210, 232));
    painter.fillRect(fallback.rect(), gradient);
    return fallback;
}

} // namespace qtbackend
