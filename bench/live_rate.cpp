// Drives the real main window under an X server on a named pipe that FFmpeg writes at
// its frame rate (testsrc2, 4:2:0), and counts the frames that arrive whole, the frames
// the frame source delivers, and the frames the view shows (delivered, then swapped to
// the screen before the next one came): every frame that arrived and was not shown was
// dropped. "follow" leaves the window stopped, so it shows each frame as it arrives;
// "play" presses Play, so the timer paces the frames held. Also: the longest time between
// two frames shown, the frames dropped (the first 20), and the peak resident memory, which
// the buffer for the frames held (1 GiB) bounds.
//
//   xvfb-run -a -s "-screen 0 1280x1024x24" build/bench/ostrel-live-rate [seconds] [WxH] [FPS] [follow|play]
#include "stated/filenameparams.h"
#include "mainwindow.h"
#include "oglwidget.h"
#include "base/picturelimits.h"
#include "windowdriver.h"
#include "yuvreader.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <vector>

int main(int argc, char *argv[])
{
    QTemporaryDir Folder;
    // The open keeps no settings, but the window reads them: keep the user's away.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(Folder.filePath("config")));
    QApplication Application(argc, argv);
    const int Seconds = argc > 1 ? QByteArray(argv[1]).toInt() : 10;
    const QList<QByteArray> Sides = QByteArray(argc > 2 ? argv[2] : "1920x1080").split('x');
    const int W = Sides.value(0).toInt(), H = Sides.value(1).toInt();
    const int FPS = argc > 3 ? QByteArray(argv[3]).toInt() : 60;
    const QByteArray Mode = argc > 4 ? QByteArray(argv[4]) : QByteArray("follow");
    if (Seconds < 1 || Sides.size() != 2 || !PictureSizeAllowed(W, H) || FPS < 1 || FPS > 1000
        || (Mode != "follow" && Mode != "play")) {
        std::fprintf(stderr, "usage: ostrel-live-rate [seconds] [WxH] [FPS 1..1000] [follow|play]\n");
        return 2;
    }
    const QString Pipe = Folder.filePath("live.yuv");
    if (mkfifo(QFile::encodeName(Pipe).constData(), 0600) != 0) {
        std::fprintf(stderr, "cannot make a named pipe in %s\n", qPrintable(Folder.path()));
        return 1;
    }

    TMainWindow Window(nullptr);
    Window.show();
    RunEventLoop(500);

    // A frame counts as shown once, by its number, when the composition that began after it
    // was delivered reaches the screen; the window may deliver the next one as it does.
    int Received = 0, Delivered = 0, Paints = 0;
    std::vector<bool> Shown;
    std::optional<int> Unshown, Composed;
    QElapsedTimer Clock;
    qint64 FirstShown = -1, LastShown = -1, LongestGap = 0;
    QObject::connect(Window.Reader, &TYUVReader::HeldFramesChanged, [&Received](int, int Last) { Received = Last + 1; });
    QObject::connect(Window.Reader, &TYUVReader::NewFrameReady, [&](unsigned char *, int Frame) {
        ++Delivered;
        Unshown = Frame;
    });
    QObject::connect(Window.Screen, &QOpenGLWidget::aboutToCompose, [&] {
        if (Unshown)
            Composed = Unshown;
        Unshown.reset();
    });
    QObject::connect(Window.Screen, &QOpenGLWidget::frameSwapped, [&] {
        ++Paints;
        const std::optional<int> Frame = Composed;
        Composed.reset();
        if (!Frame || *Frame < 0 || *Frame >= Received)
            return;
        if (size_t(*Frame) >= Shown.size())
            Shown.resize(size_t(*Frame) + 1);
        if (!Shown[size_t(*Frame)]) {
            const qint64 Now = Clock.nsecsElapsed();
            LongestGap = LastShown < 0 ? 0 : std::max(LongestGap, Now - LastShown);
            FirstShown = FirstShown < 0 ? Now : FirstShown;
            LastShown = Now;
        }
        Shown[size_t(*Frame)] = true;
    });
    bool Ended = false;
    QObject::connect(Window.Reader, &TYUVReader::InputEnded, [&Ended] { Ended = true; });
    if (Mode == "play")
        QObject::connect(Window.Reader, &TYUVReader::NewPictureParams, Window.PlayButton, &QPushButton::click,
                         Qt::SingleShotConnection);

    // -re: frames come at the frame rate, as from a decoder that keeps time.
    QProcess FFmpeg;
    FFmpeg.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    FFmpeg.start(QStringLiteral("ffmpeg"),
                 {"-hide_banner", "-loglevel", "error", "-re", "-f", "lavfi", "-i",
                  QStringLiteral("testsrc2=size=%1x%2:rate=%3").arg(W).arg(H).arg(FPS), "-t", QString::number(Seconds),
                  "-f", "rawvideo", "-pix_fmt", "yuv420p", "-y", Pipe});
    StatedParams Given;
    Given.Width = W;
    Given.Height = H;
    Given.Format = YUV420;
    Given.FPS = FPS;
    Clock.start();
    Window.OpenFile(Pipe, Given, false);
    while (!Ended && Clock.elapsed() < 1000 * (Seconds + 30))
        RunEventLoop(100);
    // Playback may still be going through the frames held.
    while (Mode == "play" && Window.PlayTimer->isActive() && Clock.elapsed() < 1000 * (Seconds + 60))
        RunEventLoop(100);
    RunEventLoop(200);
    FFmpeg.waitForFinished();

    const int ShownCount = int(std::count(Shown.begin(), Shown.end(), true));
    const double Span = (LastShown - FirstShown) * 1e-9;
    std::printf("%dx%d at %d FPS, %s, %d s of input (Qt %s)\n", W, H, FPS, Mode.constData(), Seconds, qVersion());
    std::printf("%10s %10s %10s %10s %12s %16s %8s\n", "received", "delivered", "shown", "dropped", "shown/s",
                "longest gap", "paints");
    std::printf("%10d %10d %10d %10d %12.2f %13.1f ms %8d\n", Received, Delivered, ShownCount,
                Received - ShownCount, Span > 0 ? (ShownCount - 1) / Span : 0.0, LongestGap * 1e-6, Paints);
    QStringList Dropped;
    for (int Frame = 0; Frame < Received && Dropped.size() < 20; ++Frame) {
        if (size_t(Frame) >= Shown.size() || !Shown[size_t(Frame)])
            Dropped << QString::number(Frame);
    }
    QFile Status(QStringLiteral("/proc/self/status"));
    if (Status.open(QIODevice::ReadOnly)) {
        for (const QByteArray &Line : Status.readAll().split('\n')) {
            if (Line.startsWith("VmHWM:"))
                std::printf("peak resident memory: %s\n", Line.mid(6).trimmed().constData());
        }
    }
    if (!Dropped.isEmpty())
        std::printf("dropped: %s%s\n", qPrintable(Dropped.join(' ')), Received - ShownCount > 20 ? " ..." : "");
    return Ended ? 0 : 1;
}
