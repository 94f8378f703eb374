// Drives the real main window under an X server (xvfb-run) and reports what playback
// achieves: frames delivered per second against the timer's own rate at several frame
// rates, and how fast Space stops playback at 1000 frames per second. (Memory and CPU
// use of the player itself: measure-player.sh.)
//
//   xvfb-run -a -s "-screen 0 1280x1024x24" build/bench/ostrel-playback-rate [seconds]
#include "mainwindow.h"
#include "paramdialog.h"
#include "yuvreader.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// A clip of Frames frames of W x H in 4:2:0 whose samples change from frame to frame.
QString WriteClip(const QTemporaryDir &Folder, int W, int H, int Frames)
{
    const QString Path = Folder.filePath(QString("clip-%1x%2.yuv").arg(W).arg(H));
    QFile File(Path);
    if (!File.open(QIODevice::WriteOnly))
        return QString();
    QByteArray Frame(FrameSize(W, H, YUV420), '\0');
    for (int n = 0; n < Frames; ++n) {
        for (int i = 0; i < Frame.size(); ++i)
            Frame[i] = char((i * 7 + n * 13) & 0xFF);
        File.write(Frame);
    }
    return File.error() == QFileDevice::NoError ? Path : QString();
}

// Runs the event loop, as the player does, for Milliseconds or until Stop is clicked.
void RunEventLoop(int Milliseconds, QPushButton *Stop = nullptr)
{
    QEventLoop Loop;
    QTimer::singleShot(Milliseconds, &Loop, &QEventLoop::quit);
    if (Stop)
        QObject::connect(Stop, &QPushButton::clicked, &Loop, &QEventLoop::quit);
    Loop.exec();
}

// Opens Path through the window's own open command, answering its parameters dialog.
void OpenClip(TMainWindow &Window, const QString &Path, int W, int H, int FPS)
{
    QTimer::singleShot(0, &Window, [&Window, W, H, FPS] {
        TParamDialog *Dialog = Window.ParamDialog;
        Dialog->WidthComboBox->setEditText(QString::number(W));
        Dialog->HeightComboBox->setEditText(QString::number(H));
        Dialog->comboBox->setCurrentIndex(YUV420);
        Dialog->FPSSpinBox->setValue(FPS);
        Dialog->buttonBox->button(QDialogButtonBox::Ok)->click();
    });
    Window.OpenFile(Path);
}

} // namespace

int main(int argc, char *argv[])
{
    QTemporaryDir Folder;
    // The open command stores its parameters; keep them away from the user's settings.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(Folder.filePath("config")));
    QApplication Application(argc, argv);
    const int Seconds = argc > 1 ? QByteArray(argv[1]).toInt() : 10;

    TMainWindow Window(nullptr);
    Window.show();
    int Delivered = 0;
    QObject::connect(Window.Reader, &TYUVReader::NewFrameReady, [&Delivered] { ++Delivered; });

    const int W = 32, H = 32;
    const QString Small = WriteClip(Folder, W, H, 1000 * Seconds + 2000);
    if (Small.isEmpty()) {
        std::fprintf(stderr, "cannot write the clip in %s\n", qPrintable(Folder.path()));
        return 1;
    }

    std::printf("Playback of a %d x %d clip for %d s per rate (Qt %s)\n", W, H, Seconds, qVersion());
    std::printf("%6s %10s %12s %12s %10s\n", "FPS", "interval", "timer rate", "delivered/s", "error");
    for (int FPS : {25, 30, 50, 60, 1000}) {
        OpenClip(Window, Small, W, H, FPS);
        RunEventLoop(200);
        Delivered = 0;
        QElapsedTimer Clock;
        Clock.start();
        Window.PlayButton->click();
        // Ends early only if the clip runs out, which stops playback by clicking Stop.
        RunEventLoop(1000 * Seconds, Window.StopButton);
        const double Elapsed = Clock.nsecsElapsed() * 1e-9;
        const int Count = Delivered;
        Window.StopButton->click();
        const int Interval = Window.PlayTimer->interval();
        const double TimerRate = 1000.0 / Interval, Rate = Count / Elapsed;
        std::printf("%6d %8d ms %12.2f %12.2f %9.2f%%\n", FPS, Interval, TimerRate, Rate,
                    100.0 * (Rate - TimerRate) / TimerRate);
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
