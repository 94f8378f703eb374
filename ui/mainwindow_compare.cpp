// The reference: opening it, what the view shows of the pair, and the numbers.
#include "mainwindow.h"

#include "comparisonpanel.h"
#include "compare/comparisonview.h"
#include "compare/filecomparison.h"
#include "compare/offsetsearch.h"
#include "input/filepath.h"
#include "input/liveinput.h"
#include "oglwidget.h"
#include "screenmapping.h"
#include "splithandle.h"
#include "compare/wholecomparison.h"
#include "yuvreader.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QPushButton>
#include <QTimer>
#include <QtMath>

#include <algorithm>

namespace {

// Pairs the open file with a reference and keeps the picture, window title and numbers panel in
// step with it. Comparison holds the pair and is null while no reference is open. Opening a
// reference installs a frame filter on Reader that calls into Comparison, so a new mode, offset or
// measuring choice takes effect by having Reader show its frame again. RefreshComparison,
// connected to Reader's NewFrameReady, then rewrites the title and panel. WholeFile measures the
// entire pair separately and reports through signals; it is started again whenever the pairing
// changes.
QString PictureName(ComparedPicture What, int Gain)
{
    const auto Say = [](const char *Source) { return QCoreApplication::translate("MainWindow", Source); };
    switch (What) {
    case ComparedPicture::File:
        return Say("the file");
    case ComparedPicture::Reference:
        return Say("the reference");
    case ComparedPicture::Difference:
        return Say("the difference ×%1").arg(Gain);
    case ComparedPicture::Split:
        return Say("file | reference");
    }
    return QString();
}

} // namespace

// Must run before ConnectComparison, which connects to the objects made here. WholeFile gets the
// window as its parent, so Qt deletes it along with the window.
void TMainWindow::BuildComparison()
{
    WholeFile = new WholeComparison;
    WholeFile->setParent(this);
    Numbers = new TComparisonPanel(Screen);
    SplitHandle = new TSplitHandle(Screen);
}

// After the transport's own connections: playback has started or stopped when these run.
void TMainWindow::ConnectComparison()
{
    // The reference follows the file's picture before its first frame is read.
    connect(Reader, &TYUVReader::NewPictureParams, this, &TMainWindow::FitReference);
    connect(Reader, &TYUVReader::NewFrameReady, this, &TMainWindow::RefreshComparison);
    connect(PlayButton, &QPushButton::clicked, this, &TMainWindow::MeasureAsPlayback);
    connect(StopButton, &QPushButton::clicked, this, &TMainWindow::MeasureAsPlayback);
    connect(WholeFile, &WholeComparison::Progress, this, &TMainWindow::WholeFileProgress);
    connect(WholeFile, &WholeComparison::Finished, this, &TMainWindow::WholeFileFinished);
    connect(SplitHandle, &TSplitHandle::Dragged, this, &TMainWindow::DragSplitTo);
    // The line follows the picture as it is zoomed, panned and resized.
    connect(Screen, &TOGLWidget::frameSwapped, this, &TMainWindow::PlaceSplitHandle);
}

void TMainWindow::MeasureAsPlayback()
{
    if (!Comparison)
        return;
    // The luma's SSIM takes longer than the rest of a frame's numbers together: frames
    // played go without it, and the frame playback stops on is measured whole.
    const bool Playing = PlayTimer->isActive();
    Comparison->Measure(NumbersOn, !Playing);
    // Measure sets what later frames are measured for, so the frame playback stopped on has to be
    // read again to gain its SSIM.
    if (!Playing && NumbersOn)
        Reader->ShowAgain();
}

void TMainWindow::AskReference()
{
    const QString Path = AskOpenFileName(FilePath);
    if (!Path.isEmpty())
        OpenReference(Path);
}

void TMainWindow::OpenReference(const QString &Path)
{
    // A file can be open before its picture size has been applied; without a width there is no
    // layout to fit the reference to.
    if (!Reader->IsOpen() || Reader->GetWidth() <= 0) {
        ErrorOccured_SLOT(Text("Open the file to compare before its reference."));
        return;
    }
    if (IsLiveInput(FilePath)) {
        ErrorOccured_SLOT(Text("Only a file can be compared with a reference, not frames read as they arrive."));
        return;
    }
    // Made apart, so that a reference refused leaves any open one in place.
    auto Opened = std::make_unique<ComparisonView>();
    Result<void> Fitted = Opened->Reference.Open(Path);
    // FitTo runs only on a reference that opened, and Fitted keeps whichever failure came first
    // for the message below.
    if (Fitted)
        Fitted = Opened->FitTo(Reader->GetLayout());
    if (!Fitted) {
        ErrorOccured_SLOT(Text("%1 cannot be compared with %2: %3")
                              .arg(ReadablePath(Path), ReadablePath(FilePath), Fitted.Why()));
        return;
    }
    // A replacement reference inherits the mode and gain in use. The offset is not carried over,
    // and the split returns to the middle: column 960 for a picture 1920 wide.
    if (Comparison) {
        Opened->Show(Comparison->Shown());
        Opened->SetGain(Comparison->Gain());
    } else {
        Opened->Show(ComparedPicture::Difference);
    }
    Opened->SetSplitColumn(Reader->GetWidth() / 2);
    ComparisonView *View = Opened.get();
    // The filter keeps a plain pointer to the view. Moving the unique_ptr below does not move the
    // view itself, so the pointer stays valid. Installing the filter before that move also means
    // it no longer points at the old view when the assignment destroys it.
    Reader->SetFrameFilter([View](int Frame, const FrameLayout &Layout, const unsigned char *pFrame) {
        return View->Filter(Frame, Layout, pFrame);
    });
    Comparison = std::move(Opened);
    Comparison->Measure(NumbersOn, !PlayTimer->isActive());
    SplitHandle->setVisible(Comparison->Shown() == ComparedPicture::Split);
    CompareWholeFile();
    Reader->ShowAgain();
}

// Order matters here. WholeFile stops first because its progress handler reads Comparison, and the
// filter is removed before the view it points to is destroyed. An empty Why closes the reference
// without a message.
void TMainWindow::CloseReference(const QString &Why)
{
    WholeFile->Stop();
    Reader->SetFrameFilter(FrameFilter());
    Comparison.reset();
    Numbers->hide();
    SplitHandle->hide();
    setWindowTitle(Text("Ostrel YUV Player - ") + ReadablePath(FilePath));
    if (!Why.isEmpty())
        ErrorOccured_SLOT(Why);
}

void TMainWindow::FitReference()
{
    if (!Comparison)
        return;
    // Live input cannot be compared, so moving to it drops the reference silently: Why is empty.
    if (IsLiveInput(FilePath)) {
        CloseReference(QString());
        return;
    }
    if (const Result<void> Fitted = Comparison->FitTo(Reader->GetLayout()); !Fitted) {
        // The message is built from Comparison's path before CloseReference is entered, since that
        // call destroys Comparison.
        CloseReference(Text("The reference %1 was closed: %2").arg(ReadablePath(Comparison->Reference.Path()), Fitted.Why()));
        return;
    }
    // A narrower picture pulls the split in to its right edge: column 960 becomes 640 when the new
    // width is 640.
    Comparison->SetSplitColumn(std::min(Comparison->Split(), Reader->GetWidth()));
    CompareWholeFile();
}

// Call only with a reference open. PlaceSplitHandle returns early in the other modes, so it can be
// called whatever What is.
void TMainWindow::ShowCompared(ComparedPicture What)
{
    Comparison->Show(What);
    SplitHandle->setVisible(What == ComparedPicture::Split);
    PlaceSplitHandle();
    Reader->ShowAgain();
}

void TMainWindow::StepGain(bool Up)
{
    // The gain moves by doubling or halving, 4 to 8 or 4 to 2. Only the difference picture is
    // drawn with it, so the other modes skip reading the frame again.
    Comparison->SetGain(Up ? Comparison->Gain() * 2 : Comparison->Gain() / 2);
    if (Comparison->Shown() == ComparedPicture::Difference)
        Reader->ShowAgain();
    else
        RefreshComparison();
}

void TMainWindow::ToggleNumbers()
{
    NumbersOn = !NumbersOn;
    Comparison->Measure(NumbersOn, !PlayTimer->isActive());
    // The numbers of the frame on screen are measured as it is read again.
    Reader->ShowAgain();
}

void TMainWindow::RefreshComparison()
{
    if (!Comparison)
        return;
    // The three texts go into one arg call, which fills the markers in a single pass; a path that
    // itself contains "%2" is therefore not taken for a marker.
    QString Title = Text("Ostrel YUV Player - %1 compared with %2: %3")
                        .arg(ReadablePath(FilePath), ReadablePath(Comparison->Reference.Path()),
                             PictureName(Comparison->Shown(), Comparison->Gain()));
    if (Comparison->Offset() != 0)
        Title += Text(", the reference shifted by %1 frame(s)").arg(Comparison->Offset());
    if (Comparison->ReferenceMissing())
        Title += Text(" (the reference has no frame %1)").arg(Comparison->ReferenceFrame());
    if (Title != windowTitle())
        setWindowTitle(Title);
    // WholeFileLine goes on being updated while the panel is hidden, so turning the numbers on
    // shows the current state of the whole-file run.
    if (!NumbersOn) {
        Numbers->hide();
        return;
    }
    // Text is made when the frame has been measured or the reference lacks it. A frame present but
    // not yet measured leaves this part empty, and the whole-file line still shows.
    const QString FrameText = Comparison->ReferenceMissing() || Comparison->Measured()
                                  ? FrameNumbersText(Comparison->Frame(), Comparison->ReferenceFrame(), Comparison->Measured(),
                                                     Reader->GetLayout(), Comparison->Reference.FrameCount())
                                  : QString();
    Numbers->ShowText(FrameText + QLatin1Char('\n') + WholeFileLine);
}

void TMainWindow::CompareWholeFile()
{
    // Replaces the previous pairing's result at once, so old totals never stand beside a run that
    // has just begun.
    WholeFileProgress(0);
    WholeFile->Start(FilePath, Reader->GetLayout(), Comparison->Reference.Path(), Comparison->Reference.Layout(),
                     Comparison->Offset());
}

void TMainWindow::SetReferenceOffset(int Frames)
{
    if (!Comparison)
        return;
    // Another offset pairs different frames, so the whole-file totals are started over as well as
    // the frame on screen.
    Comparison->SetOffset(Frames);
    CompareWholeFile();
    Reader->ShowAgain();
}

// Needs an open reference. The search works on its own opening of both files, not on Reader, and
// blocks this thread until it ends. A refusal at any step leaves the current offset as it was.
void TMainWindow::FindReferenceOffset()
{
    StopButtonClicked_SLOT();
    PlayTimer->stop();
    const QString Reference = Comparison->Reference.Path();
    const auto Refused = [&](const QString &Why) {
        ErrorOccured_SLOT(Text("The offset of %1 from %2 cannot be found: %3")
                              .arg(ReadablePath(Reference), ReadablePath(FilePath), Why));
    };
    FileComparison Pair;
    Result<void> Started = Pair.Open(FilePath, Reference);
    if (Started)
        Started = Pair.Start(Reader->GetLayout(), Comparison->Reference.Layout());
    if (!Started)
        return Refused(Started.Why());
    if (!Pair.MappedFile(0))
        return Refused(Text("one of them is empty or cannot be mapped in memory"));
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const Result<OffsetFound> Found =
        FindOffset(*Pair.MappedFile(0), Pair.Layout(0), *Pair.MappedFile(1), Pair.Layout(1), OffsetSearch());
    // Restored before the result is looked at, so a refusal's message does not appear under the
    // wait cursor.
    QGuiApplication::restoreOverrideCursor();
    if (!Found)
        return Refused(Found.Why());
    SetReferenceOffset(Found->Best.Offset);
}

void TMainWindow::WholeFileProgress(int Frames)
{
    // The total is the number of frames that pair up at the current offset, not the length of
    // either file.
    WholeFileLine = WholeFileProgressText(
        Frames, PairedFrames(Reader->GetFrameCount(), Comparison->Reference.FrameCount(), Comparison->Offset()));
    RefreshComparison();
}

void TMainWindow::WholeFileFinished(const Result<ComparisonTotals> &Compared)
{
    WholeFileLine = WholeFileText(Compared, MaxSampleValue(Reader->GetFormat()));
    RefreshComparison();
}

void TMainWindow::PlaceSplitHandle()
{
    if (!Comparison || Comparison->Shown() != ComparedPicture::Split)
        return;
    const AxisPlacement Across = Screen->ShownAxis(Qt::Horizontal);
    // Picture column to physical pixels, then to the widget's logical ones. With Start 100, Zoom
    // 2, Offset 900 and Split 960, Edge is 100 + 2 * 60 = 220, placed at 110 on a display with
    // ratio 2.
    const double Edge = Across.Start + double(Across.Zoom) * (Comparison->Split() - Across.Offset);
    SplitHandle->PlaceAt(qRound(Edge / Screen->devicePixelRatioF()));
}

void TMainWindow::DragSplitTo(int x)
{
    if (!Comparison)
        return;
    const AxisPlacement Across = Screen->ShownAxis(Qt::Horizontal);
    // The line goes to the pixel edge nearest the pointer.
    const double Physical = x * Screen->devicePixelRatioF();
    // The inverse of PlaceSplitHandle: with the same placement, x 110 gives 220 physical, and (220
    // - 100) / 2 + 900 is column 960. The split is an edge between columns, so both 0 and the full
    // width are allowed by the clamp below.
    const long long Column = qRound64((Physical - Across.Start) / Across.Zoom) + Across.Offset;
    Comparison->SetSplitColumn(int(std::clamp<long long>(Column, 0, Reader->GetWidth())));
    PlaceSplitHandle();
    Reader->ShowAgain();
}
