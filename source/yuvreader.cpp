#include "yuvreader.h"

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

// Reads up to Size bytes and fills whatever the file did not deliver, so a short read
// never shows the bytes of an earlier frame or file.
void ReadPlane(FILE *File, unsigned char *pPlane, int Size, unsigned char Filler)
{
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

TYUVReader::TYUVReader()
    : pY(static_cast<unsigned char *>(malloc(PlaneCapacity))),
      pU(static_cast<unsigned char *>(malloc(PlaneCapacity))),
      pV(static_cast<unsigned char *>(malloc(PlaneCapacity))),
      pRGB(static_cast<unsigned char *>(malloc(RGBCapacity)))
{
    Q_CHECK_PTR(pY);
    Q_CHECK_PTR(pU);
    Q_CHECK_PTR(pV);
    Q_CHECK_PTR(pRGB);
}

TYUVReader::~TYUVReader()
{
    Close();
    free(pY);
    free(pU);
    free(pV);
    free(pRGB);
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

void TYUVReader::SetParams(int W, int H, int NewFormat)
{
    // The buffers hold one 1920 x 1080 plane; anything else would overrun them downstream.
    if (!File || W < 1 || H < 1 || W > PlaneCapacity / H)
        return;

    Width = W;
    Height = H;
    Format = (NewFormat == YUV422 || NewFormat == YUV444) ? NewFormat : YUV420;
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
    if (File)
        DeliverCurrentFrame();
}

void TYUVReader::Previous()
{
    if (--CurrentFrame < 0) {
        CurrentFrame = 0;
        return;
    }
    if (File)
        DeliverCurrentFrame();
}

void TYUVReader::Next()
{
    if (++CurrentFrame >= FrameCount) {
        CurrentFrame = FrameCount - 1;
        emit EndOfFileReached();
        return;
    }
    if (File)
        DeliverCurrentFrame();
}

void TYUVReader::Start()
{
    CurrentFrame = 0;
    if (File)
        DeliverCurrentFrame();
}

void TYUVReader::End()
{
    CurrentFrame = FrameCount - 1;
    if (!File)
        return;
    const int Frame = CurrentFrame;
    ReadCurrentFrame();
    emit EndOfFileReached();
    emit NewFrameNumber(Frame);
    emit NewFrameReady(pRGB, Frame);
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
    ReadPlane(File, pY, LumaBytes, 0);
    ReadPlane(File, pU, ChromaBytes, 128);
    ReadPlane(File, pV, ChromaBytes, 128);
    ConvertYUVToRGB(pY, pU, pV, Width, Height, Format, PlaneMask{YEnabled, UEnabled, VEnabled},
                    pRGB);
}

void TYUVReader::DeliverCurrentFrame()
{
    const int Frame = CurrentFrame;
    ReadCurrentFrame();
    emit NewFrameNumber(Frame);
    emit NewFrameReady(pRGB, Frame);
}

void TYUVReader::Refresh()
{
    if (!File)
        return;
    ReadCurrentFrame();
    emit NewFrameReady(pRGB, CurrentFrame);
}
