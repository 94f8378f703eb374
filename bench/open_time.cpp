// Drives the real main window under an X server (xvfb-run) and reports what opening a new
// picture costs: a fresh window opens a one-frame 4:2:0 file through its open command, the
// parameters dialog answered, and the wall and CPU time of that open are printed with the
// frames the frame source read and converted for it; the median of the runs at each size.
//
//   xvfb-run -a -s "-screen 0 1280x1024x24" build/bench/ostrel-open-time [runs] [WxH...]
#include "mainwindow.h"
#include "base/picturelimits.h"
#include "windowdriver.h"
#include "yuvreader.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

double CPUSeconds()
{
    rusage Usage{};
    getrusage(RUSAGE_SELF, &Usage);
    const auto Seconds = [](const timeval &T) { return double(T.tv_sec) + double(T.tv_usec) / 1e6; };
    return Seconds(Usage.ru_utime) + Seconds(Usage.ru_stime);
}

// One frame whose samples vary, so that nothing reads as a hole.
QString WriteFrame(const QTemporaryDir &Folder, int W, int H)
{
    const QString Path = Folder.filePath(QString("open-%1x%2.yuv").arg(W).arg(H));
    QFile File(Path);
    if (!File.open(QIODevice::WriteOnly))
        return QString();
    QByteArray Row(W, '\0');
    const qint64 Rows = FrameSize(W, H, YUV420) / W;
    for (qint64 y = 0; y < Rows; ++y) {
        for (int x = 0; x < W; ++x)
            Row[x] = char((x * 7 + y * 13) & 0xFF);
        File.write(Row);
    }
    return File.error() == QFileDevice::NoError ? Path : QString();
}

double Median(std::vector<double> Values)
{
    std::sort(Values.begin(), Values.end());
    return Values[Values.size() / 2];
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication App(argc, argv);
    const int Runs = argc > 1 ? std::max(1, atoi(argv[1])) : 3;
    std::vector<QSize> Sizes;
    for (int i = 2; i < argc; ++i) {
        const QList<QByteArray> Sides = QByteArray(argv[i]).split('x');
        if (Sides.size() == 2)
            Sizes.emplace_back(Sides[0].toInt(), Sides[1].toInt());
    }
    if (Sizes.empty())
        Sizes = {QSize(16384, 16384), QSize(7680, 4320)};

    QTemporaryDir Folder;
    for (const QSize Size : Sizes) {
        const QString Path = WriteFrame(Folder, Size.width(), Size.height());
        if (Path.isEmpty()) {
            std::fprintf(stderr, "cannot write a %dx%d frame\n", Size.width(), Size.height());
            return 1;
        }
        std::vector<double> Wall, CPU;
        TYUVReader::FrameWork Work;
        for (int Run = 0; Run < Runs; ++Run) {
            TMainWindow Window;
            Window.show();
            RunEventLoop(200);
            const double CPUBefore = CPUSeconds();
            QElapsedTimer Clock;
            Clock.start();
            if (!OpenAccepted(Window, Path, Size.width(), Size.height(), YUV420, 30)) {
                std::fprintf(stderr, "%dx%d did not open\n", Size.width(), Size.height());
                return 1;
            }
            Wall.push_back(Clock.nsecsElapsed() / 1e9);
            CPU.push_back(CPUSeconds() - CPUBefore);
            Work = Window.Reader->WorkDone();
        }
        std::printf("%5dx%-5d  wall %6.2f s  CPU %6.2f s  frames read %lld, converted %lld  (median of %d)\n",
                    Size.width(), Size.height(), Median(Wall), Median(CPU), (long long)Work.Reads,
                    (long long)Work.Conversions, Runs);
        QFile::remove(Path);
    }
    return 0;
}
