// Soak of the real main window on an X server, in one process: a small clip played at the
// highest rate for many frames, a 4K clip for some more, then files of every layout and of
// many sizes opened one after the other, each stepped and shown with a plane switched off.
// Resident memory (VmRSS) and its peak (VmHWM) are reported at the start and after every
// phase; the run fails on growth beyond noise, a file the window refuses, frames that stop
// coming, or a window that does not close cleanly. bench/soak.sh makes the clips and runs it.
//
//   ostrel-soak --clips      the clips it needs, one a line: name kind W H layout frames bytes
//   ostrel-soak FOLDER [small frames, 100000] [4K frames, 2000] [open cycles, 1000]
#include "mainwindow.h"
#include "oglwidget.h"
#include "windowdriver.h"
#include "layout/yuvlayout.h"
#include "yuvreader.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QPushButton>
#include <QScreen>
#include <QSlider>
#include <QTemporaryDir>
#include <QTimer>

#include <malloc.h>

#include <cstdio>
#include <vector>

namespace {

struct Clip {
    const char *Name;
    int W, H, Format, Frames;
    bool Y4M;
};

// Played in the first two phases, looping: their frames past the first few are holes.
const Clip SmallClip = {"small-176x144.yuv", 176, 144, YUV420, 300, false};
const Clip LargeClip = {"large-3840x2160.yuv", 3840, 2160, YUV420, 200, false};

// Opened in turn by the cycles: every layout, sizes from QCIF to 4K, and a Y4M file. The
// largest picture comes early, so the buffers, which never shrink, reach their size in the
// first round and the later rounds show whether anything else grows.
const Clip CycleClips[] = {
    {"cycle-176x144-420.yuv", 176, 144, YUV420, 12, false},
    {"cycle-3840x2160-444.yuv", 3840, 2160, YUV444, 6, false},
    {"cycle-352x288-nv12.yuv", 352, 288, NV12, 12, false},
    {"cycle-1920x1080-420p10.yuv", 1920, 1080, YUV420P10, 8, false},
    {"cycle-640x480-uyvy.yuv", 640, 480, UYVY, 12, false},
    {"cycle-352x288-420jpeg.y4m", 352, 288, YUV420, 10, true},
    {"cycle-1280x720-422.yuv", 1280, 720, YUV422, 8, false},
    {"cycle-720x576-yuyv.yuv", 720, 576, YUYV, 8, false},
    {"cycle-1024x768-nv21.yuv", 1024, 768, NV21, 8, false},
    {"cycle-1920x1080-400.yuv", 1920, 1080, YUV400, 8, false},
    {"cycle-800x600-422p10.yuv", 800, 600, YUV422P10, 8, false},
    {"cycle-1280x720-444p10.yuv", 1280, 720, YUV444P10, 6, false},
};

// Growth of resident memory from the settled part of a phase to its end that still counts
// as noise: well above what the allocator's and Qt's caches move (under 1 MiB between
// rounds of cycles), and well below what a lost buffer of any of the pictures would add.
const double NoiseMiB = 5.0;
// The cycle whose memory is the reference for the last: by then every clip has been open
// some twenty-five times and the caches of Qt and the GL driver have filled (resident memory
// rose by 13 MiB from cycle 52 to about 200 and then stayed put to cycle 1000).
const int SettledCycle = 300;
// Frames shown with no new one for this long mean playback has stalled.
const int StallMs = 10000;

struct Memory {
    double RSS = 0, HWM = 0; // MiB
};

// VmRSS and VmHWM of this process.
Memory ReadMemory()
{
    // The whole soak runs inside one call from the main loop, so what Qt deletes later (the
    // main window layout's animation at each resize) would pile up, where between a user's
    // actions the main loop deletes it. And glibc keeps freed blocks in its heap, which then
    // swings the resident size by tens of MiB with no memory in use: it gives them back
    // first, so the figure follows what the program holds.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    malloc_trim(0);
    Memory M;
    QFile Status("/proc/self/status");
    if (!Status.open(QIODevice::ReadOnly))
        return M;
    for (const QByteArray &Line : Status.readAll().split('\n')) {
        const QList<QByteArray> Fields = Line.simplified().split(' ');
        if (Fields.size() < 2)
            continue;
        if (Fields[0] == "VmRSS:")
            M.RSS = Fields[1].toDouble() / 1024;
        else if (Fields[0] == "VmHWM:")
            M.HWM = Fields[1].toDouble() / 1024;
    }
    return M;
}

void PrintClips()
{
    auto Print = [](const Clip &C) {
        std::printf("%s %s %d %d %d %d %d\n", C.Name, C.Y4M ? "y4m" : "raw", C.W, C.H, C.Format,
                    C.Frames, FrameSize(C.W, C.H, C.Format));
    };
    Print(SmallClip);
    Print(LargeClip);
    for (const Clip &C : CycleClips)
        Print(C);
}

class Soak
{
public:
    Soak(TMainWindow &Window, const QDir &Folder) : Window(Window), Folder(Folder)
    {
        QObject::connect(Window.Reader, &TYUVReader::NewFrameReady, [this] { ++Delivered; });
        QObject::connect(Window.Screen, &QOpenGLWidget::frameSwapped, [this] { ++Shown; });
        // The window stops at the end of a clip; playing on from the first frame loops it.
        QObject::connect(Window.Reader, &TYUVReader::EndOfFileReached, &Window, [this] {
            if (!Looping)
                return;
            this->Window.StartButton->click();
            this->Window.PlayButton->click();
        }, Qt::QueuedConnection);
        Clock.start();
    }

    bool Run(int SmallFrames, int LargeFrames, int Cycles)
    {
        std::printf("%-34s %12s %12s %10s %10s %10s\n", "", "shown", "delivered", "seconds",
                    "VmRSS MiB", "VmHWM MiB");
        // The window's first paints, with the logo, belong to the start.
        RunEventLoop(500);
        Report("start (window shown, no file)");
        const bool Passed = Play(SmallClip, SmallFrames) && Play(LargeClip, LargeFrames) && OpenCycles(Cycles);
        Report("end");
        std::printf("%s\n", Passed ? "PASS" : "FAIL");
        return Passed;
    }

private:
    void Report(const char *What)
    {
        const Memory M = ReadMemory();
        std::printf("%-34s %12lld %12lld %10.1f %10.1f %10.1f\n", What, Shown, Delivered,
                    Clock.nsecsElapsed() * 1e-9, M.RSS, M.HWM);
        std::fflush(stdout);
    }

    bool Fail(const QString &Why)
    {
        std::printf("FAIL: %s\n", qPrintable(Why));
        return false;
    }

    bool Open(const Clip &C, int FPS)
    {
        const QString Path = Folder.filePath(C.Name);
        if (!OpenAccepted(Window, Path, C.W, C.H, C.Format, FPS))
            return Fail("the window did not take " + Path);
        if (Window.Screen->GetPicWidth() != C.W || Window.Screen->GetPicHeight() != C.H
            || Window.horizontalSlider->maximum() != C.Frames - 1)
            return Fail(Path + " opened with another size or length");
        return true;
    }

    // Runs the event loop until Target frames in all have been shown; false when frames
    // stop coming for StallMs.
    bool RunUntilShown(long long Target)
    {
        if (Shown >= Target)
            return true;
        QEventLoop Loop;
        QTimer Stall;
        Stall.setSingleShot(true);
        bool Stalled = false;
        QObject::connect(&Stall, &QTimer::timeout, [&] {
            Stalled = true;
            Loop.quit();
        });
        QObject::connect(Window.Screen, &QOpenGLWidget::frameSwapped, &Loop, [&] {
            if (Shown >= Target)
                Loop.quit();
            else
                Stall.start(StallMs);
        });
        Stall.start(StallMs);
        Loop.exec();
        return !Stalled || Fail(QString("no frame shown for %1 s").arg(StallMs / 1000));
    }

    // Plays C at 1000 frames per second, looping, until Frames more frames have been shown.
    bool Play(const Clip &C, int Frames)
    {
        if (!Open(C, 1000))
            return false;
        if (Window.PlayTimer->interval() != 1)
            return Fail(QString("timer interval %1 ms at 1000 frames per second").arg(Window.PlayTimer->interval()));
        const long long Start = Shown;
        // Memory is compared from a tenth of the way, once the first loops have settled.
        const long long Settled = Start + Frames / 10;
        Looping = true;
        Window.PlayButton->click();
        bool Passed = RunUntilShown(Settled);
        const Memory AtSettled = ReadMemory();
        Passed = Passed && RunUntilShown(Start + Frames);
        // A loop already queued finds Looping off and leaves playback stopped.
        Looping = false;
        Window.StopButton->click();
        const QString What = QString("%1 x %2 played, %3 frames").arg(C.W).arg(C.H).arg(Frames);
        Report(qPrintable(What));
        return Passed && Growth(What, QString("after %1 frames").arg(Settled - Start), AtSettled);
    }

    // Each cycle opens the next file, which closes the one before, steps three frames
    // forward and one back, and switches one plane off.
    bool OpenCycles(int Cycles)
    {
        const int ClipCount = int(sizeof CycleClips / sizeof *CycleClips);
        std::vector<Memory> After;
        QCheckBox *const Planes[] = {Window.YCheckBox, Window.UCheckBox, Window.VCheckBox};
        // Each open grows the window by a pixel each way until a side meets the screen, where
        // it then steps a pixel back and forth. Starting at the screen's size, as a maximised
        // window would, leaves what memory does to the cycles themselves.
        Window.resize(Window.screen()->availableGeometry().size() - (Window.frameGeometry().size() - Window.size()));
        RunEventLoop(100);
        for (int Cycle = 1; Cycle <= Cycles; ++Cycle) {
            if (!Open(CycleClips[(Cycle - 1) % ClipCount], 25))
                return false;
            for (QPushButton *Step : {Window.NextButton, Window.NextButton, Window.NextButton,
                                      Window.PrevButton}) {
                Step->click();
                if (!RunUntilShown(Shown + 1))
                    return false;
            }
            Planes[Cycle % 3]->setChecked(false);
            if (!RunUntilShown(Shown + 1))
                return false;
            After.push_back(ReadMemory());
            if (Cycle == 1 || Cycle % 100 == 0)
                Report(qPrintable(QString("open cycle %1").arg(Cycle)));
        }
        // Compared with the settled cycle that opened the same file as the last, so both
        // hold pictures of the same size.
        int Reference = SettledCycle;
        while (Reference < Cycles && (Cycles - Reference) % ClipCount != 0)
            ++Reference;
        if (Reference >= Cycles) {
            std::printf("  too few open cycles to compare their memory\n");
            return true;
        }
        return Growth(QString("%1 open cycles").arg(Cycles), QString("after cycle %1").arg(Reference),
                      After[Reference - 1]);
    }

    bool Growth(const QString &What, const QString &Since, const Memory &Before)
    {
        const double Grown = ReadMemory().RSS - Before.RSS;
        std::printf("  %s: VmRSS %.1f MiB %s, %+.1f MiB by the end (noise: up to %.0f MiB)\n",
                    qPrintable(What), Before.RSS, qPrintable(Since), Grown, NoiseMiB);
        return Grown <= NoiseMiB || Fail(What + ": resident memory grew beyond noise");
    }

    TMainWindow &Window;
    const QDir Folder;
    QElapsedTimer Clock;
    long long Delivered = 0, Shown = 0;
    bool Looping = false;
};

} // namespace

int main(int argc, char *argv[])
{
    if (argc == 2 && QByteArray(argv[1]) == "--clips") {
        PrintClips();
        return 0;
    }
    // The open command stores its parameters; keep them away from the user's settings.
    QTemporaryDir Config(QDir::tempPath() + "/ostrel-soak-config-XXXXXX");
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(Config.path()));
    QApplication Application(argc, argv);
    const QStringList Arguments = Application.arguments();
    auto Count = [&](int i, int Default) { return Arguments.size() > i ? Arguments[i].toInt() : Default; };
    const int SmallFrames = Count(2, 100000), LargeFrames = Count(3, 2000), Cycles = Count(4, 1000);
    if (Arguments.size() < 2 || !QDir(Arguments[1]).exists() || SmallFrames < 10 || LargeFrames < 10
        || Cycles < 1) {
        std::fprintf(stderr, "usage: ostrel-soak --clips | ostrel-soak FOLDER [small frames >= 10] "
                             "[4K frames >= 10] [open cycles >= 1]\n");
        return 2;
    }

    TMainWindow Window(nullptr);
    Window.show();
    Soak Session(Window, QDir(Arguments[1]));
    bool Passed = false;
    QTimer::singleShot(0, &Window, [&] {
        Passed = Session.Run(SmallFrames, LargeFrames, Cycles);
        // The last window closing ends the application's event loop, as when the user closes it.
        Window.close();
    });
    const int Returned = Application.exec();
    std::printf("window closed, event loop returned %d\n", Returned);
    return Passed && Returned == 0 ? 0 : 1;
}
