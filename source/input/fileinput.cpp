#include "input/fileinput.h"

#include "base/picturememory.h"
#include "input/readat.h"
#include "input/y4mindex.h"

#include <sys/stat.h>

#include <algorithm>
#include <climits>
#include <cstdint>

namespace {

// fopen would block on a named pipe and "opens" directories and devices, none of which
// holds frames.
bool IsRegularFile(const QByteArray &Name)
{
    struct stat Status;
    return stat(Name.constData(), &Status) == 0 && S_ISREG(Status.st_mode);
}

int64_t FileBytes(FILE *File)
{
    struct stat Status;
    return fstat(fileno(File), &Status) == 0 ? int64_t(Status.st_size) : 0;
}

} // namespace

std::unique_ptr<FileInput> FileInput::Open(const QByteArray &Name, QString &Failure)
{
    if (!IsRegularFile(Name))
        return nullptr;
    FILE *File = fopen(Name.constData(), "rb");
    if (!File)
        return nullptr;
    std::unique_ptr<FileInput> Input(new FileInput(File));
    if (!Input->FindStream(Failure))
        return nullptr;
    return Input;
}

FileInput::FileInput(FILE *Opened)
    : File(Opened)
{
}

FileInput::~FileInput()
{
    fclose(File);
}

// Reads the Y4M header, if the file has one, and finds its frames.
bool FileInput::FindStream(QString &Failure)
{
    char Start[MaxY4MLineBytes];
    const size_t Got = ReadAt(fileno(File), Start, sizeof Start, 0);
    if (!StartsAsY4M(Start, Got))
        return true;
    const Y4MHeaderResult Header = ParseY4MHeader(Start, Got);
    if (!Header.Ok) {
        Failure = Header.Error;
        return false;
    }
    Y4MFrameIndex Found;
    if (!Found.Build(File, FileBytes(File), Header.Stream.HeaderBytes, FrameSampleBytes(Header.Stream))) {
        Failure = NotEnoughMemoryMessage(Header.Stream.Width, Header.Stream.Height);
        return false;
    }
    Frames = std::move(Found);
    Stream = Header.Stream;
    return true;
}

QString FileInput::CutFrames(int FrameBytes)
{
    if (Stream)
        return QString();
    // Tiny frames in a huge file can outnumber an int; the frames past that stay unreachable.
    const int64_t Whole = FrameBytes > 0 ? FileBytes(File) / FrameBytes : 0;
    Frames.Cut(FrameBytes, int(std::min<int64_t>(Whole, INT_MAX)));
    return QString();
}

size_t FileInput::Read(int Frame, unsigned char *Into, size_t Size)
{
    const int64_t Offset = Frames.SampleOffset(Frame);
    return Offset < 0 ? 0 : ReadAt(fileno(File), Into, Size, Offset);
}
