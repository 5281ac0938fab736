// The dialogs' fonts and base units, and the pictures of res/pictures, on Qt.
#include "QtBackend.h"

#include <QFile>
#include <QPainter>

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
