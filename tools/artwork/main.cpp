// make-artwork OUTPUT_DIR: draws the built-in pictures and writes them into OUTPUT_DIR
// (app/Img in the source tree), where they are committed. Run by hand after a change
// to the drawing.

#include "buttonicons.h"
#include "emblem.h"
#include "icowriter.h"
#include "logo.h"
#include "upsidedownbmp.h"

#include <QDir>
#include <QGuiApplication>
#include <QSaveFile>
#include <cstdio>

namespace {

bool Write(const QString &Path, const QByteArray &Bytes)
{
    QSaveFile File(Path);
    if (!File.open(QIODevice::WriteOnly) || File.write(Bytes) != Bytes.size() || !File.commit()) {
        std::fprintf(stderr, "make-artwork: cannot write %s: %s\n", qPrintable(Path),
                     qPrintable(File.errorString()));
        return false;
    }
    return true;
}

bool WritePng(const QString &Path, const QImage &Picture)
{
    QSaveFile File(Path);
    if (!File.open(QIODevice::WriteOnly) || !Picture.save(&File, "PNG") || !File.commit()) {
        std::fprintf(stderr, "make-artwork: cannot write %s: %s\n", qPrintable(Path),
                     qPrintable(File.errorString()));
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    // Fonts need a GUI application, but no screen: draw off-screen unless told otherwise.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication App(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: make-artwork OUTPUT_DIR\n");
        return 2;
    }
    const QDir Output(QFile::decodeName(argv[1]));
    if (!Output.exists()) {
        std::fprintf(stderr, "make-artwork: no such folder: %s\n", argv[1]);
        return 1;
    }

    bool Ok = Write(Output.filePath("A.ico"), EncodeIcon256(DrawEmblem()));
    for (const ButtonIcon &Icon : DrawButtonIcons())
        Ok = WritePng(Output.filePath(Icon.FileName), Icon.Picture) && Ok;
    Ok = Write(Output.filePath("ostrel.bmp"), EncodeUpsideDownBmp(DrawLogo())) && Ok;
    return Ok ? 0 : 1;
}
