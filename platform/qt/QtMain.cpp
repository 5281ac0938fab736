// The program's entry point on Qt.
#include "QtBackend.h"
#include "platform/common/Backend.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    // What is left of the arguments once Qt took its own (-style, -platform ...).
    std::vector<std::wstring> arguments;
    for (int i = 1; i < argc; ++i) {
        arguments.push_back(qtbackend::FromQt(QString::fromLocal8Bit(argv[i])));
    }
    const afx::StartChoice choice = afx::backend::StartLanguage(arguments);
    if (!choice.run) {
        std::fputs(ToUtf8(choice.message).c_str(), choice.exitCode == 0 ? stdout : stderr);
        return choice.exitCode;
    }
    std::fputs(ToUtf8(choice.warning).c_str(), stderr);
    qtbackend::UseLanguageForToolkitTexts(afx::CurrentLanguage());
    return AfxWinMain();
}
