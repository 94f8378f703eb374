// make-demo-clip OUTPUT.yuv: writes the demo clip, 176 x 144 YUV 4:2:0, to OUTPUT.yuv.
// The file appears only once it is complete.

#include "democlip.h"
#include "rgbtoyuv420.h"

#include <QFile>
#include <QSaveFile>
#include <cstdio>

int main(int argc, char *argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make-demo-clip OUTPUT.yuv\n");
        return 2;
    }
    QSaveFile Clip(QFile::decodeName(argv[1]));
    bool Ok = Clip.open(QIODevice::WriteOnly);
    for (int Number = 0; Ok && Number < DemoFrameCount; ++Number) {
        const QByteArray Frame = ConvertRGBToYUV420(DrawDemoFrame(Number));
        Ok = Clip.write(Frame) == Frame.size();
    }
    if (!Ok || !Clip.commit()) {
        std::fprintf(stderr, "make-demo-clip: cannot write %s: %s\n", argv[1],
                     qPrintable(Clip.errorString()));
        return 1;
    }
    return 0;
}
