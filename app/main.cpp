#include "mainwindow.h"

#include "filepath.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    // Takes Qt's own options (-style, -platform ...) out of argc and argv.
    QApplication Application(argc, argv);
    QGuiApplication::setDesktopFileName(QStringLiteral(OSTREL_APP_ID));
    TMainWindow Window(nullptr);
    Window.show();
    if (argc > 1) {
        // The bytes of the name reach the file system unchanged, whatever their encoding.
        Window.OpenFile(PathFromBytes(argv[1]));
    }
    return Application.exec();
}
