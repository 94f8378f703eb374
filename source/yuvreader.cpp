#include "yuvreader.h"

#include "picturelimits.h"

#include <QFile>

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

// Any layout code the reader does not know reads as YUV420.
int KnownFormat(int Format)
{
    return (Format == YUV422 || Format == YUV444) ? Format : YUV420;
}

// Reads up to Size bytes and fills whatever the file did not deliver, so a short read
// never shows the bytes of an earlier frame or file. The chroma planes of a 1 x 1 4:2:0
// picture are empty, and an empty buffer may be null.
void ReadPlane(FILE *File, unsigned char *pPlane, int Size, unsigned char Filler)
{
    if (Size == 0)
        return;
    const size_t Got = fread(pPlane, 1, static_cast<size_t>(Size), File);
    memset(pPlane + Got, Filler, static_cast<size_t>(Size) - Got);
}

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

    const QByteArray Name = QFile::encodeName(Path);
    if (!IsRegularFile(Name))
        return -1;
    File = fopen(Name.constData(), "rb");
    if (!File)
        return -1;
    // Planes are read straight into our buffers: no copy through a stdio buffer, and a
    // refresh really goes back to the file.
    setvbuf(File, nullptr, _IONBF, 0);
    return 0;
}

bool TYUVReader::IsOpen() const
{
    return File != nullptr;
}

bool TYUVReader::ReservePicture(int W, int H, int NewFormat)
{
    if (!PictureSizeAllowed(W, H))
        return false;
    const size_t Luma = size_t(W) * size_t(H);
    const size_t Chroma = size_t(ChromaPlaneSize(W, H, KnownFormat(NewFormat)));
    // The RGB block last: receivers have seen it, so a failure leaves it where and as it was.
    return PlaneY.Reserve(Luma) && PlaneU.Reserve(Chroma) && PlaneV.Reserve(Chroma)
           && RGB.Reserve(3 * Luma);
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
    Format = KnownFormat(NewFormat);
    LumaBytes = W * H;
    ChromaBytes = ChromaPlaneSize(W, H, Format);
    FrameBytes = FrameSize(W, H, Format);

    fseeko(File, 0, SEEK_END);
    const int64_t FileBytes = ftello(File);
    // Tiny frames in a huge file can outnumber an int; the frames past that stay unreachable.
    const int64_t Frames = FileBytes > 0 ? FileBytes / FrameBytes : 0;
    FrameCount = static_cast<int>(std::min<int64_t>(Frames, INT_MAX));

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
}

void TYUVReader::ReadCurrentFrame()
{
    const off_t Offset = CurrentFrame > 0 ? static_cast<off_t>(CurrentFrame) * FrameBytes : 0;
    fseeko(File, Offset, SEEK_SET);
    ReadPlane(File, PlaneY.Data(), LumaBytes, 0);
    ReadPlane(File, PlaneU.Data(), ChromaBytes, 128);
    ReadPlane(File, PlaneV.Data(), ChromaBytes, 128);
    ConvertYUVToRGB(PlaneY.Data(), PlaneU.Data(), PlaneV.Data(), Width, Height, Format,
                    PlaneMask{YEnabled, UEnabled, VEnabled}, RGB.Data());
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
