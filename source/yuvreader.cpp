#include "yuvreader.h"

#include "input/fileinput.h"
#include "input/filepath.h"
#include "convert/frameconvert.h"
#include "input/liveinput.h"
#include "input/regularfile.h"
#include "base/picturelimits.h"
#include "base/picturememory.h"

#include <QScopedValueRollback>

#include <algorithm>

namespace {

const QString TooSmallWarning = QStringLiteral("File too small. Frame count is 0.");

} // namespace

TYUVReader::TYUVReader()
    : HeldBytes(DefaultHeldBytes)
{
}

TYUVReader::~TYUVReader() = default;

int TYUVReader::Open(const QString &NewPath)
{
    Close();
    CurrentFrame = 0;
    Path = NewPath;
    // A file that does not open leaves Failure empty: the window and the command line each
    // say that in their own words.
    FILE *File = OpenRegularFile(PathToBytes(Path));
    if (!File)
        return -1;
    Result<std::unique_ptr<FileInput>> Opened = FileInput::Open(File);
    if (!Opened) {
        Failure = Opened.Why();
        return -1;
    }
    Input = std::move(Opened).Value();
    // Until new parameters come, the file is read with the frame size of the last ones.
    // A file's frames always fit: only a pipe's buffer can refuse them.
    [[maybe_unused]] const Result<void> Cut = Input->CutFrames(Layout.FrameBytes);
    return 0;
}

int TYUVReader::OpenLive(const QString &NewPath)
{
    Close();
    CurrentFrame = 0;
    Path = NewPath;
    std::unique_ptr<LiveInput> Live = LiveInput::Open(Path, HeldBytes);
    if (!Live)
        return -1;
    LiveInput *Opened = Live.get();
    connect(Opened, &LiveInput::Began, this, [this, Opened] {
        const Result<void> Readable = Opened->Readable();
        if (Readable) {
            emit InputStarted();
            return;
        }
        Close();
        emit ErrorOccured(Readable.Why());
    });
    connect(Opened, &LiveInput::FramesAdded, this, &TYUVReader::TakeNewFrames);
    connect(Opened, &LiveInput::Finished, this, [this] {
        TakeNewFrames();
        emit InputEnded();
    });
    Input = std::move(Live);
    return 0;
}

bool TYUVReader::IsOpen() const
{
    return Input != nullptr;
}

std::optional<Y4MStream> TYUVReader::StreamHeader() const
{
    return Input ? Input->Header() : std::nullopt;
}

int TYUVReader::GetFirstFrame() const
{
    return Input ? Input->Held().First : 0;
}

bool TYUVReader::ReservePicture(int W, int H, int NewFormat)
{
    if (!PictureSizeAllowed(W, H))
        return false;
    const FrameLayout Needed = MakeFrameLayout(W, H, NewFormat, Rounding());
    // The RGB block last: receivers have seen it, so a failure leaves it where and as it was.
    return FrameData.Reserve(size_t(Needed.FrameBytes)) && RGB->Reserve(3 * size_t(W) * size_t(H));
}

void TYUVReader::SetParams(int W, int H, int NewFormat)
{
    if (!Input || !PictureSizeAllowed(W, H))
        return;
    if (!ReservePicture(W, H, NewFormat)) {
        emit ErrorOccured(NotEnoughMemoryMessage(W, H));
        return;
    }
    const FrameLayout NewLayout = MakeFrameLayout(W, H, NewFormat, Rounding());
    if (const Result<void> Cut = Input->CutFrames(NewLayout.FrameBytes); !Cut) {
        emit ErrorOccured(Cut.Why());
        return;
    }

    Width = W;
    Height = H;
    Layout = NewLayout;
    Format = Layout.Format;
    FrameCount = Input->Held().Count;

    // A live input's frames may yet come.
    if (FrameCount == 0 && Input->Ended())
        emit ShowWarning(TooSmallWarning);
    // Its receivers check the plane boxes again for the new picture; the frame Start shows
    // next is read and converted with them, not once more for each box.
    {
        const QScopedValueRollback Announcing(AnnouncingPicture, true);
        emit NewPictureParams(Width, Height, FrameCount - 1);
    }

    CurrentFrame = 0;
    Start();
}

void TYUVReader::GotoPos(int Pos)
{
    if (Pos < GetFirstFrame() || Pos > FrameCount - 1 || Pos == CurrentFrame)
        return;
    CurrentFrame = Pos;
    if (HasPicture())
        DeliverCurrentFrame();
}

void TYUVReader::Previous()
{
    const int First = GetFirstFrame();
    if (--CurrentFrame < First) {
        CurrentFrame = First;
        return;
    }
    if (HasPicture())
        DeliverCurrentFrame();
}

void TYUVReader::Next()
{
    // Playback that fell behind a live input goes on from its oldest frame held.
    CurrentFrame = std::max(CurrentFrame + 1, GetFirstFrame());
    if (CurrentFrame >= FrameCount) {
        // With 5 frames, a step from 4 gives 5 and is put back to 4, so the next call tries frame
        // 5 again.
        CurrentFrame = FrameCount - 1;
        // At the newest frame of a live input, playback waits for the next.
        if (!Input || Input->Ended())
            emit EndOfFileReached();
        return;
    }
    if (HasPicture())
        DeliverCurrentFrame();
}

void TYUVReader::Start()
{
    CurrentFrame = GetFirstFrame();
    if (HasPicture())
        DeliverCurrentFrame();
}

void TYUVReader::End()
{
    CurrentFrame = FrameCount - 1;
    if (!HasPicture())
        return;
    const int Frame = CurrentFrame;
    ReadCurrentFrame();
    emit EndOfFileReached();
    emit NewFrameNumber(Frame);
    emit NewFrameReady(RGB->Data(), Frame);
}

// Nothing is redrawn here; ShowAgain puts the current frame through the new filter.
void TYUVReader::SetFrameFilter(FrameFilter NewFilter)
{
    Filter = std::move(NewFilter);
    // What the filter showed may go with it; the frame's own bytes stay until the next read.
    LastShown = ShownFrame(FrameSamples{&Layout, FrameData.Data()});
}

void TYUVReader::SetYEnable(int State)
{
    // A partially checked box counts as off.
    YEnabled = State == Qt::Checked;
    Refresh();
}

void TYUVReader::SetColours(int NewColours)
{
    // Normalised before the comparison, so an unknown code that stands for the current choice
    // costs no new read.
    NewColours = KnownColours(NewColours);
    if (NewColours == Colours)
        return;
    Colours = NewColours;
    Refresh();
}

void TYUVReader::SetUEnable(int State)
{
    UEnabled = State == Qt::Checked;
    Refresh();
}

void TYUVReader::SetVEnable(int State)
{
    VEnabled = State == Qt::Checked;
    Refresh();
}

bool TYUVReader::HasPicture() const
{
    return Input && Width > 0;
}

void TYUVReader::Close()
{
    Input.reset();
    LentFrame = -1;
    Failure.clear();
}

ChromaRounding TYUVReader::Rounding() const
{
    return ChromaRoundingOf(StreamHeader());
}

void TYUVReader::TakeNewFrames()
{
    // Count is one past the newest index, not the number of frames kept: First 10 and Count 50
    // mean frames 10 to 49.
    const HeldFrames Held = Input->Held();
    const int Before = FrameCount;
    if (Held.Count == Before)
        return;
    FrameCount = Held.Count;
    // A receiver of HeldFramesChanged may move CurrentFrame, hence the copy. When frame 0 was
    // shown with Before at 0 and Count is now 1, frame 0 is delivered again.
    const int Shown = CurrentFrame;
    emit HeldFramesChanged(Held.First, FrameCount - 1);
    // A frame shown before all of it had arrived, and still current, is shown again whole.
    if (CurrentFrame == Shown && Shown >= Before && Shown < FrameCount && HasPicture())
        DeliverCurrentFrame();
}

// A frame the input lends is converted where it lies; other frames are copied, and bytes
// the input does not deliver are filled, so a short read never shows the bytes of an
// earlier frame or file. A filter may keep the samples it is given, so it gets a copy.
void TYUVReader::ReadCurrentFrame()
{
    ++Done.Reads;
    if (!Filter) {
        if (const FrameLoan Loan = Input->Lend(CurrentFrame, size_t(Layout.FrameBytes))) {
            LentFrame = CurrentFrame;
            LastShown = ShownFrame();
            Convert(ShownFrame(FrameSamples{&Layout, Loan.Data()}));
            return;
        }
    }
    LentFrame = -1;
    const size_t Got = Input->Read(CurrentFrame, FrameData.Data(), size_t(Layout.FrameBytes));
    FillMissingBytes(Layout, FrameData.Data(), Got);
    LastShown = Filter ? Filter(CurrentFrame, Layout, FrameData.Data()) : ShownFrame(FrameSamples{&Layout, FrameData.Data()});
    Convert(LastShown);
}

void TYUVReader::Convert(const ShownFrame &Shown)
{
    const PlaneMask Mask{YEnabled, UEnabled, VEnabled};
    ConvertFrameToRGB(*Shown.Left.Layout, Shown.Left.Data, Mask, Colours, RGB->Data());
    if (Shown.Right.Data) {
        ConvertFrameToRGB(*Shown.Right.Layout, Shown.Right.Data, Mask, Colours, Shown.RightRGB);
        CopyColumnsFrom(Shown.RightRGB, Width, Height, Shown.SplitColumn, RGB->Data());
    }
    ++Done.Conversions;
}

void TYUVReader::DeliverCurrentFrame()
{
    const int Frame = CurrentFrame;
    ReadCurrentFrame();
    emit NewFrameNumber(Frame);
    emit NewFrameReady(RGB->Data(), Frame);
}

void TYUVReader::Refresh()
{
    if (!HasPicture() || AnnouncingPicture)
        return;
    ReadCurrentFrame();
    emit NewFrameReady(RGB->Data(), CurrentFrame);
}

std::optional<PixelSamples> TYUVReader::SamplesAt(int x, int y) const
{
    if (!HasPicture() || x < 0 || y < 0 || x >= Layout.Width || y >= Layout.Height)
        return std::nullopt;
    // The input keeps the frame it lent readable until the next read.
    if (LentFrame >= 0) {
        const FrameLoan Loan = Input->Lend(LentFrame, size_t(Layout.FrameBytes));
        if (!Loan)
            return std::nullopt;
        return ::SamplesAt(Layout, Loan.Data(), x, y);
    }
    const FrameSamples &From = LastShown.At(x);
    if (!From.Data)
        return std::nullopt;
    return ::SamplesAt(*From.Layout, From.Data, x, y);
}
