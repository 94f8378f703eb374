#include "mainwindow.h"

#include "filepath.h"

#include <QApplication>
#include <QOpenGLContext>

#include <cstdio>

namespace {

// The view draws with OpenGL. Where it cannot be shown the window could show nothing, and
// Qt would crash flushing it: on a display or platform where no context can be had, and on
// Qt's platforms that draw windows into memory, which refuse an OpenGL widget even where
// they can make a context (offscreen does, with a display at hand).
bool OpenGLAvailable()
{
    const QStringList MemoryPlatforms = {QStringLiteral("offscreen"), QStringLiteral("minimal"),
                                         QStringLiteral("linuxfb"), QStringLiteral("vnc")};
    if (MemoryPlatforms.contains(QGuiApplication::platformName()))
        return false;
    QOpenGLContext Context;
    return Context.create();
}

} // namespace

int main(int argc, char *argv[])
{
    // Takes Qt's own options (-style, -platform ...) out of argc and argv.
    QApplication Application(argc, argv);
    QGuiApplication::setDesktopFileName(QStringLiteral(OSTREL_APP_ID));
    if (!OpenGLAvailable()) {
        std::fprintf(stderr, "ostrel-yuv-player: no OpenGL context can be had on this display (Qt platform \"%s\"), "
                             "and the picture is drawn with OpenGL.\n",
                     qPrintable(QGuiApplication::platformName()));
        return 1;
    }
    TMainWindow Window(nullptr);
    Window.show();
    if (argc > 1) {
        // The bytes of the name reach the file system unchanged, whatever their encoding.
        Window.OpenFile(PathFromBytes(argv[1]));
    }
    return Application.exec();
}
