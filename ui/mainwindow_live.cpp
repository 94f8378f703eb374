// Live input: standard input or a named pipe, its frames shown as they arrive.
#include "mainwindow.h"

#include "stated/filenameparams.h"
#include "input/filepath.h"
#include "oglwidget.h"
#include "yuvreader.h"

#include <QSlider>
#include <QTimer>

#include <algorithm>

namespace {

// A view that falls further behind the newest frame than this goes straight to it.
constexpr int MostFramesBehind = 8;

} // namespace

void TMainWindow::ConnectLive()
{
    connect(Reader, &TYUVReader::HeldFramesChanged, this, &TMainWindow::FollowHeldFrames);
    connect(Reader, &TYUVReader::InputEnded, this, &TMainWindow::ShowInputEnded);
    connect(Reader, &TYUVReader::NewFrameReady, this, [this] { FramePaintPending = true; });
    connect(Screen, &QOpenGLWidget::frameSwapped, this, [this] {
        FramePaintPending = false;
        FollowLiveFrames();
    });
}

// The input opens at once; its parameters come once its first bytes are in, so that a
// writer that has not begun never holds up the window.
void TMainWindow::OpenLive(const QString &Path, const StatedParams &Given, bool ClassicColours)
{
    disconnect(PendingLiveOpen);
    FilePath = Path;
    if (Reader->OpenLive(Path) == -1) {
        ErrorOccured_SLOT(Text("Error opening file."));
        return;
    }
    LiveFollowed = -1;
    PendingLiveOpen = connect(
        Reader, &TYUVReader::InputStarted, this,
        [this, Path, Given, ClassicColours] {
            const QString Name = Path == QLatin1String("-") ? Text("standard input") : ReadablePath(Path);
            setWindowTitle(Text("Ostrel YUV Player - ") + Name);
            PresetParams(Path, Given);
            ApplyKnownOrAsk(Path, Given, ClassicColours);
        },
        Qt::SingleShotConnection);
}

// On the newest frame, the view follows the frames that come until it is moved elsewhere.
void TMainWindow::FollowHeldFrames(int First, int Last)
{
    const int Shown = horizontalSlider->value();
    if (Shown >= horizontalSlider->maximum())
        LiveFollowed = Shown;
    horizontalSlider->setMaximum(Last);
    FollowLiveFrames();
    // A frame shown that is no longer held gives way to the oldest held.
    horizontalSlider->setMinimum(First);
    horizontalSlider->setPageStep((Last - First) / 5);
    UpdateFrameNumLabel_SLOT(horizontalSlider->value());
}

// One frame a paint, so that frames that arrive together are all shown, not just the last;
// playing, the timer sets the pace instead.
void TMainWindow::FollowLiveFrames()
{
    const int Shown = horizontalSlider->value();
    const int Last = horizontalSlider->maximum();
    if (Shown != LiveFollowed || Shown >= Last || FramePaintPending || PlayTimer->isActive())
        return;
    LiveFollowed = Last - Shown > MostFramesBehind ? Last : std::max(Shown + 1, Reader->GetFirstFrame());
    horizontalSlider->setValue(LiveFollowed);
}

void TMainWindow::ShowInputEnded()
{
    setWindowTitle(windowTitle() + Text(" (input ended)"));
}
