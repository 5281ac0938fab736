// The application object and start-up services on Qt.
#include "QtBackend.h"
#include "platform/common/Backend.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <QStyleFactory>
#include <QUrl>

#include <clocale>
#include <cstdlib>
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

std::string SystemLanguage(const std::vector<std::string>& available) {
    return LanguageFromEnvironment([](const char* name) { return std::getenv(name); }, available);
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
    SubstituteMissingFaces();
    InstallAccessibility();
}

void UseLanguageForToolkitTexts(const std::string& code) {
    static QTranslator translator;
    if (translator.load(QLocale(QString::fromStdString(code)), QStringLiteral("qtbase"),
                        QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(&translator);
    }
}

} // namespace qtbackend
