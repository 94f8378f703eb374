/*
 * Serves frames from an open file by offset. Opening looks for a Y4M header and, if there is one,
 * indexes the frames behind it; for a raw file CutFrames fills the index instead, from the frame
 * size. Read looks a frame up in that index, so one of the two must come first.
 */
#include "input/fileinput.h"

#include "base/picturememory.h"
#include "input/readat.h"
#include "input/y4mindex.h"

#include <sys/stat.h>

#include <algorithm>
#include <climits>
#include <cstdint>

namespace {

int64_t FileBytes(FILE *File)
{
    struct stat Status;
    return fstat(fileno(File), &Status) == 0 ? int64_t(Status.st_size) : 0;
}

} // namespace

Result<std::unique_ptr<FileInput>> FileInput::Open(FILE *File)
{
    std::unique_ptr<FileInput> Input(new FileInput(File));
    // Returning here destroys Input, whose destructor closes File.
    if (Result<void> Found = Input->FindStream(); !Found)
        return Failure(Found.Why());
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
Result<void> FileInput::FindStream()
{
    char Start[MaxY4MLineBytes];
    const size_t Got = ReadAt(fileno(File), Start, sizeof Start, 0);
    if (!StartsAsY4M(Start, Got))
        return Done();
    const Result<Y4MStream> Header = ParseY4MHeader(Start, Got);
    if (!Header)
        return Failure(Header.Why());
    Y4MFrameIndex Found;
    if (!Found.Build(File, FileBytes(File), Header->HeaderBytes, FrameSampleBytes(Header.Value())))
        return Failure(NotEnoughMemoryMessage(Header->Width, Header->Height));
    // Set only once the index is built, so a failure leaves neither Frames nor Stream changed.
    Frames = std::move(Found);
    Stream = Header.Value();
    return Done();
}

Result<void> FileInput::CutFrames(int FrameBytes)
{
    if (Stream)
        return Done();
    // Tiny frames in a huge file can outnumber an int; the frames past that stay unreachable.
    const int64_t Whole = FrameBytes > 0 ? FileBytes(File) / FrameBytes : 0;
    // The division drops a partial last frame: 1000 bytes in frames of 300 give 3.
    Frames.Cut(FrameBytes, int(std::min<int64_t>(Whole, INT_MAX)));
    return Done();
}

size_t FileInput::Read(int Frame, unsigned char *Into, size_t Size)
{
    const int64_t Offset = Frames.SampleOffset(Frame);
    return Offset < 0 ? 0 : ReadAt(fileno(File), Into, Size, Offset);
}
