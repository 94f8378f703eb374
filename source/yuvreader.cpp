#include "yuvreader.h"

#include "filepath.h"
#include "frameconvert.h"
#include "picturelimits.h"
#include "picturememory.h"

#include <sys/stat.h>
#include <sys/types.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>

static_assert(sizeof(off_t) >= 8, "frame offsets past 4 GiB need a 64-bit off_t");

namespace {

const QString TooSmallWarning = QStringLiteral("File too small. Frame count is 0.");

// fopen would block on a named pipe and "opens" directories and devices, none of which
// holds frames.
bool IsRegularFile(const QByteArray &Name)
{
    struct stat Status;
    return stat(Name.constData(), &Status) == 0 && S_ISREG(Status.st_mode);
}

} // namespace

TYUVReader::TYUVReader() = default;

TYUVReader::~TYUVReader()
{
    Close();
}

int TYUVReader::Open(const QString &NewPath)
{
    Close();
    CurrentFrame = 0;
    Path = NewPath;

    const QByteArray Name = PathToBytes(Path);
    if (!IsRegularFile(Name))
        return -1;
    File = fopen(Name.constData(), "rb");
    if (!File)
        return -1;
    // Frames are read straight into our buffer: no copy through a stdio buffer, and a
    // refresh really goes back to the file.
    setvbuf(File, nullptr, _IONBF, 0);
    if (!OpenStream()) {
        const QString Reason = Failure;
        Close();
        Failure = Reason;
        return -1;
    }
    return 0;
}

// Reads the Y4M header, if the file has one, and finds its frames.
bool TYUVReader::OpenStream()
{
    char Start[MaxY4MLineBytes];
    const size_t Got = fread(Start, 1, sizeof Start, File);
    if (!StartsAsY4M(Start, Got))
        return true;
    const Y4MHeaderResult Header = ParseY4MHeader(Start, Got);
    if (!Header.Ok) {
        Failure = Header.Error;
        return false;
    }
    const Y4MStream &S = Header.Stream;
    fseeko(File, 0, SEEK_END);
    const int64_t FileBytes = ftello(File);
    const int Bytes = MakeFrameLayout(S.Width, S.Height, S.Format, ChromaRounding::Up).FrameBytes;
    if (!StreamFrames.Build(File, FileBytes, S.HeaderBytes, Bytes)) {
        Failure = NotEnoughMemoryMessage(S.Width, S.Height);
        return false;
    }
    Stream = S;
    return true;
}

bool TYUVReader::IsOpen() const
{
    return File != nullptr;
}

bool TYUVReader::ReservePicture(int W, int H, int NewFormat)
{
    if (!PictureSizeAllowed(W, H))
        return false;
    const FrameLayout Needed = MakeFrameLayout(W, H, NewFormat, Rounding());
    // The RGB block last: receivers have seen it, so a failure leaves it where and as it was.
    return FrameData.Reserve(size_t(Needed.FrameBytes)) && RGB.Reserve(3 * size_t(W) * size_t(H));
}

void TYUVReader::SetParams(int W, int H, int NewFormat)
{
    if (!File || !PictureSizeAllowed(W, H))
        return;
    if (!ReservePicture(W, H, NewFormat)) {
        emit ErrorOccured(NotEnoughMemoryMessage(W, H));
        return;
    }

    Width = W;
    Height = H;
    Layout = MakeFrameLayout(W, H, NewFormat, Rounding());
    Format = Layout.Format;

    if (Stream) {
        FrameCount = StreamFrames.Count();
    } else {
        fseeko(File, 0, SEEK_END);
        const int64_t FileBytes = ftello(File);
        // Tiny frames in a huge file can outnumber an int; the frames past that stay unreachable.
        const int64_t Frames = FileBytes > 0 ? FileBytes / Layout.FrameBytes : 0;
        FrameCount = static_cast<int>(std::min<int64_t>(Frames, INT_MAX));
    }

    if (FrameCount == 0)
        emit ShowWarning(TooSmallWarning);
    emit NewPictureParams(Width, Height, FrameCount - 1);

    CurrentFrame = 0;
    Start();
}

void TYUVReader::GotoPos(int Pos)
{
    if (Pos < 0 || Pos > FrameCount - 1 || Pos == CurrentFrame)
        return;
    CurrentFrame = Pos;
    if (HasPicture())
        DeliverCurrentFrame();
}

void TYUVReader::Previous()
{
    if (--CurrentFrame < 0) {
        CurrentFrame = 0;
        return;
    }
    if (HasPicture())
        DeliverCurrentFrame();
}

void TYUVReader::Next()
{
    if (++CurrentFrame >= FrameCount) {
        CurrentFrame = FrameCount - 1;
        emit EndOfFileReached();
        return;
    }
    if (HasPicture())
        DeliverCurrentFrame();
}

void TYUVReader::Start()
{
    CurrentFrame = 0;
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
    emit NewFrameReady(RGB.Data(), Frame);
}

void TYUVReader::SetYEnable(int State)
{
    YEnabled = State == Qt::Checked;
    Refresh();
}

void TYUVReader::SetColours(int NewColours)
{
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
    return File && Width > 0;
}

void TYUVReader::Close()
{
    if (File) {
        fclose(File);
        File = nullptr;
    }
    Stream.reset();
    Failure.clear();
}

ChromaRounding TYUVReader::Rounding() const
{
    return Stream ? ChromaRounding::Up : ChromaRounding::Down;
}

// Where frame Frame's samples start; -1 for a frame the file does not hold.
int64_t TYUVReader::FrameOffset(int Frame) const
{
    if (Stream)
        return Frame >= 0 && Frame < StreamFrames.Count() ? StreamFrames.SampleOffset(Frame) : -1;
    return Frame > 0 ? int64_t(Frame) * Layout.FrameBytes : 0;
}

// Bytes the file does not deliver are filled, so a short read never shows the bytes of an
// earlier frame or file.
void TYUVReader::ReadCurrentFrame()
{
    const int64_t Offset = FrameOffset(CurrentFrame);
    size_t Got = 0;
    if (Offset >= 0 && fseeko(File, static_cast<off_t>(Offset), SEEK_SET) == 0)
        Got = fread(FrameData.Data(), 1, size_t(Layout.FrameBytes), File);
    FillMissingBytes(Layout, FrameData.Data(), Got);
    ConvertFrameToRGB(Layout, FrameData.Data(), PlaneMask{YEnabled, UEnabled, VEnabled}, Colours, RGB.Data());
}

void TYUVReader::DeliverCurrentFrame()
{
    const int Frame = CurrentFrame;
    ReadCurrentFrame();
    emit NewFrameNumber(Frame);
    emit NewFrameReady(RGB.Data(), Frame);
}

void TYUVReader::Refresh()
{
    if (!HasPicture())
        return;
    ReadCurrentFrame();
    emit NewFrameReady(RGB.Data(), CurrentFrame);
}

std::optional<PixelSamples> TYUVReader::SamplesAt(int x, int y) const
{
    if (!HasPicture() || x < 0 || y < 0 || x >= Layout.Width || y >= Layout.Height)
        return std::nullopt;
    return ::SamplesAt(Layout, FrameData.Data(), x, y);
}
