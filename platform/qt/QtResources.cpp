// The dialogs' fonts and base units, the pictures of res/pictures and the message catalogs, on
// Qt.
#include "QtBackend.h"
#include "platform/common/Backend.h"

#include <QDir>
#include <QFile>
#include <QPainter>

#include <map>

namespace qtbackend {

void SubstituteMissingFaces() {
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

namespace afx::backend {

namespace {
const QString kCatalogFolder = QStringLiteral(":/karvelo/locale/");
}

std::vector<std::string> CatalogCodes() {
    std::vector<std::string> codes;
    for (const QString& file : QDir(kCatalogFolder).entryList({QStringLiteral("*.mo")})) {
        codes.push_back(file.chopped(3).toStdString());
    }
    return codes;
}

std::string_view CatalogBytes(const std::string& code) {
    // Read once, kept as long as the program: the catalogs point into the bytes.
    static std::map<std::string, QByteArray> loaded;
    auto found = loaded.find(code);
    if (found == loaded.end()) {
        QFile file(kCatalogFolder + QString::fromStdString(code) + QStringLiteral(".mo"));
        QByteArray bytes;
        if (file.open(QIODevice::ReadOnly)) {
            bytes = file.readAll();
        }
        found = loaded.emplace(code, bytes).first;
    }
    return {found->second.constData(), static_cast<std::size_t>(found->second.size())};
}

} // namespace afx::backend
