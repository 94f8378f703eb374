// Drives the real main window under an X server (xvfb-run) and reports what playback
// achieves at a picture size: frames delivered by the frame source and frames shown by the
// view per second, each against the timer's own rate, at several frame rates; then how
// fast Space stops playback at 1000 frames per second. With --compare, the clip is also its
// own reference, shown as the difference with the numbers on: every frame read twice,
// compared and its difference picture made. (Memory and CPU use of the player itself:
// measure-player.sh.)
//
//   xvfb-run -a -s "-screen 0 1280x1024x24" build/bench/ostrel-playback-rate [--compare] [seconds] [WxH] [FPS...]
#include "mainwindow.h"
#include "oglwidget.h"
#include "base/picturelimits.h"
#include "windowdriver.h"
#include "yuvreader.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// A clip of Frames frames of W x H in 4:2:0. The first frames' samples change from frame to
// frame; past them the file is a hole, read as zeros, so that minutes of 8K cost no memory.
// Every frame is read, converted and drawn the same whatever its samples.
QString WriteClip(const QTemporaryDir &Folder, int W, int H, int Frames)
{
    const QString Path = Folder.filePath(QString("clip-%1x%2.yuv").arg(W).arg(H));
    QFile File(Path);
    if (!File.open(QIODevice::WriteOnly))
        return QString();
    const int WrittenFrames = 16;
    QByteArray Frame(FrameSize(W, H, YUV420), '\0');
    for (int n = 0; n < std::min(Frames, WrittenFrames); ++n) {
        for (int i = 0; i < Frame.size(); ++i)
            Frame[i] = char((i * 7 + n * 13) & 0xFF);
        File.write(Frame);
    }
    File.resize(qint64(Frame.size()) * Frames);
    return File.error() == QFileDevice::NoError ? Path : QString();
}

// "3840x2160" as a size; an invalid size for anything else.
QSize ParseSize(const QByteArray &Text)
{
    const QList<QByteArray> Sides = Text.split('x');
    return Sides.size() == 2 ? QSize(Sides[0].toInt(), Sides[1].toInt()) : QSize();
}

// The closest look: the view zoomed about its centre to 64 screen pixels a pixel, where
// the samples are written on the pixels, and the pointer there for the readout (which I
// turns on once).
void LookClosely(TMainWindow &Window, bool TurnReadoutOn)
{
    const auto Key = [&Window](int Code) {
        QKeyEvent Press(QEvent::KeyPress, Code, Qt::NoModifier), Release(QEvent::KeyRelease, Code, Qt::NoModifier);
        QApplication::sendEvent(&Window, &Press);
        QApplication::sendEvent(&Window, &Release);
    };
    // From fit, at the window's opening size: actual size would grow the window, and
    // composing a larger window costs more whatever it shows.
    Key(Qt::Key_0);
    for (int Step = 0; Step < 20 && Window.Screen->ShownAxis(Qt::Horizontal).Zoom < 64; ++Step)
        Key(Qt::Key_Plus);
    if (TurnReadoutOn)
        Key(Qt::Key_I);
    const QPointF Centre = QRectF(Window.Screen->rect()).center();
    QMouseEvent Move(QEvent::MouseMove, Centre, Window.Screen->mapToGlobal(Centre), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(Window.Screen, &Move);
}

} // namespace

int main(int argc, char *argv[])
{
    // The clip's holes read from a RAM file system as copies of the zero page, as frames
    // come from the page cache; on a disk the kernel zeroes a fresh page for each.
    QTemporaryDir Folder(QFileInfo("/dev/shm").isWritable() ? "/dev/shm/ostrel-playback-XXXXXX"
                                                            : QDir::tempPath() + "/ostrel-playback-XXXXXX");
    // The open command stores its parameters; keep them away from the user's settings.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(Folder.filePath("config")));
    QApplication Application(argc, argv);
    bool Compare = false, Readout = false;
    for (; argc > 1 && QByteArray(argv[1]).startsWith("--"); --argc, ++argv) {
        Compare = Compare || QByteArray(argv[1]) == "--compare";
        Readout = Readout || QByteArray(argv[1]) == "--readout";
    }
    const int Seconds = argc > 1 ? QByteArray(argv[1]).toInt() : 10;
    const QSize Size = argc > 2 ? ParseSize(argv[2]) : QSize(32, 32);
    std::vector<int> Rates;
    for (int i = 3; i < argc; ++i)
        Rates.push_back(QByteArray(argv[i]).toInt());
    if (Rates.empty())
        Rates = {25, 30, 50, 60, 1000};
    if (Seconds < 1 || !PictureSizeAllowed(Size.width(), Size.height())
        || std::any_of(Rates.begin(), Rates.end(), [](int FPS) { return FPS < 1 || FPS > 1000; })) {
        std::fprintf(stderr, "usage: ostrel-playback-rate [--compare] [--readout] [seconds] [WxH] [FPS 1..1000 ...]\n");
        return 2;
    }

    TMainWindow Window(nullptr);
    Window.show();
    int Delivered = 0, Shown = 0;
    QObject::connect(Window.Reader, &TYUVReader::NewFrameReady, [&Delivered] { ++Delivered; });
    QObject::connect(Window.Screen, &QOpenGLWidget::frameSwapped, [&Shown] { ++Shown; });

    const int W = Size.width(), H = Size.height();
    const int MostFrames = *std::max_element(Rates.begin(), Rates.end()) * Seconds + 2000;
    const QString Clip = WriteClip(Folder, W, H, MostFrames);
    if (Clip.isEmpty()) {
        std::fprintf(stderr, "cannot write the clip in %s\n", qPrintable(Folder.path()));
        return 1;
    }

    std::printf("Playback of a %d x %d 4:2:0 clip%s%s for %d s per rate (Qt %s)\n", W, H,
                Compare ? " with its difference from a reference and the numbers" : "",
                Readout ? ", zoomed to 64:1 with the samples on the pixels and the readout of the pixel under the pointer" : "",
                Seconds, qVersion());
    std::printf("%6s %10s %12s %12s %10s %12s %10s\n", "FPS", "interval", "timer rate", "delivered/s",
                "error", "shown/s", "error");
    for (int FPS : Rates) {
        if (!OpenAccepted(Window, Clip, W, H, YUV420, FPS)) {
            std::fprintf(stderr, "the window did not take the clip at %d frames per second\n", FPS);
            return 1;
        }
        if (Compare && !Window.Compared())
            Window.OpenReference(Clip);
        if (Readout)
            LookClosely(Window, FPS == Rates.front());
        RunEventLoop(500);
        Delivered = Shown = 0;
        QElapsedTimer Clock;
        Clock.start();
        Window.PlayButton->click();
        // Ends early only if the clip runs out, which stops playback by clicking Stop.
        RunEventLoop(1000 * Seconds, Window.StopButton);
        const double Elapsed = Clock.nsecsElapsed() * 1e-9;
        const int DeliveredCount = Delivered, ShownCount = Shown;
        Window.StopButton->click();
        const int Interval = Window.PlayTimer->interval();
        const double TimerRate = 1000.0 / Interval;
        const double DeliveredRate = DeliveredCount / Elapsed, ShownRate = ShownCount / Elapsed;
        std::printf("%6d %8d ms %12.2f %12.2f %9.2f%% %12.2f %9.2f%%\n", FPS, Interval, TimerRate,
                    DeliveredRate, 100.0 * (DeliveredRate - TimerRate) / TimerRate, ShownRate,
                    100.0 * (ShownRate - TimerRate) / TimerRate);
        std::fflush(stdout);
    }

    // Space while playing at 1000 frames per second: time from the posted key to the stop.
    std::vector<double> Latencies;
    QElapsedTimer KeyClock;
    QObject::connect(Window.StopButton, &QPushButton::clicked,
                     [&] { Latencies.push_back(KeyClock.nsecsElapsed() * 1e-6); });
    for (int Round = 0; Round < 5; ++Round) {
        Window.StartButton->click();
        Window.PlayButton->click();
        RunEventLoop(300);
        KeyClock.start();
        QCoreApplication::postEvent(
            &Window, new QKeyEvent(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, " "));
        RunEventLoop(5000, Window.StopButton);
    }
    std::sort(Latencies.begin(), Latencies.end());
    if (!Latencies.empty())
        std::printf("\nSpace at 1000 FPS stops playback after %.2f ms (median of %zu, worst %.2f ms)\n",
                    Latencies[Latencies.size() / 2], Latencies.size(), Latencies.back());

    return 0;
}
