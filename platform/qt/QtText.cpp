// Texts between the window layer's wide strings and Qt's.
#include "QtBackend.h"

namespace qtbackend {

QString ToQt(const wchar_t* text) {
    return text ? QString::fromWCharArray(text) : QString();
}
QString ToQt(const std::wstring& text) {
    return QString::fromStdWString(text);
}
std::wstring FromQt(const QString& text) {
    return text.toStdWString();
}

} // namespace qtbackend
