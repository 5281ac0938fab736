// The program's entry point on Qt.
#include "QtBackend.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    return AfxWinMain();
}
