// make-artwork IMG_DIR ICON_DIR SIZE...: draws the built-in pictures into IMG_DIR
// (app/Img in the source tree), and the desktop icon into ICON_DIR (app/desktop/icons):
// emblem.svg and emblem-SIZE.png for each SIZE, from the same shapes as the window icon.
// Both are committed. Run by hand after a change to the drawing.

#include "buttonicons.h"
#include "emblem.h"
#include "icowriter.h"
#include "logo.h"
#include "svgwriter.h"
#include "upsidedownbmp.h"

#include <QDir>
#include <QGuiApplication>
#include <QSaveFile>
#include <cstdio>
#include <vector>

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
    if (argc < 4) {
        std::fprintf(stderr, "usage: make-artwork IMG_DIR ICON_DIR SIZE...\n");
        return 2;
    }
    std::vector<int> IconSides;
    for (int I = 3; I < argc; ++I) {
        bool IsNumber = false;
        const int Side = QByteArray(argv[I]).toInt(&IsNumber);
        if (!IsNumber || Side < 1 || Side > 1024) {
            std::fprintf(stderr, "make-artwork: not an icon size from 1 to 1024: %s\n", argv[I]);
            return 2;
        }
        IconSides.push_back(Side);
    }
    const QDir Output(QFile::decodeName(argv[1]));
    const QDir Icons(QFile::decodeName(argv[2]));
    for (const QDir &Folder : {Output, Icons})
        if (!Folder.exists()) {
            std::fprintf(stderr, "make-artwork: no such folder: %s\n", qPrintable(Folder.path()));
            return 1;
        }

    bool Ok = Write(Output.filePath("A.ico"), EncodeIcon256(DrawEmblem()));
    for (const ButtonIcon &Icon : DrawButtonIcons())
        Ok = WritePng(Output.filePath(Icon.FileName), Icon.Picture) && Ok;
    Ok = Write(Output.filePath("ostrel.bmp"), EncodeUpsideDownBmp(DrawLogo())) && Ok;
    Ok = Write(Icons.filePath("emblem.svg"), EncodeSvg(EmblemShapes(), EmblemSide)) && Ok;
    for (int Side : IconSides)
        Ok = WritePng(Icons.filePath(QString("emblem-%1.png").arg(Side)), DrawEmblem(Side)) && Ok;
    return Ok ? 0 : 1;
}
