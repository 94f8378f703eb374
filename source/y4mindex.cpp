#include "y4mindex.h"

#include "y4mformat.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <new>

static_assert(sizeof(off_t) >= 8, "frame offsets past 4 GiB need a 64-bit off_t");

namespace {

// Frames smaller than this are scanned through a window that holds many of them, so a file
// of millions of tiny frames costs a few hundred reads instead of one per frame. Larger
// frames are scanned one bounded line read each, which never touches their samples.
constexpr int64_t WindowBytes = 256 * 1024;
constexpr int64_t WindowedFrameBytes = 16 * 1024;

// Reads up to Size bytes at Offset; fewer only at the end of the file or on an error.
size_t ReadAt(int Descriptor, char *Buffer, size_t Size, int64_t Offset)
{
    size_t Got = 0;
    while (Got < Size) {
        const ssize_t n = pread(Descriptor, Buffer + Got, Size - Got, off_t(Offset + int64_t(Got)));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        Got += size_t(n);
    }
    return Got;
}

} // namespace

void Y4MFrameIndex::Clear()
{
    FrameCount = 0;
    FirstSample = 0;
    FirstLineBytes = 0;
    Stride = 0;
    std::vector<int64_t>().swap(Offsets);
}

void Y4MFrameIndex::Add(int64_t Sample, int LineBytes, int FrameBytes)
{
    if (FrameCount == 0) {
        FirstSample = Sample;
        FirstLineBytes = LineBytes;
        Stride = LineBytes + int64_t(FrameBytes);
    } else if (Offsets.empty() && LineBytes != FirstLineBytes) {
        // The first line of another length: from here on every frame has its own offset.
        Offsets.reserve(size_t(FrameCount) + 1);
        for (int Frame = 0; Frame < FrameCount; ++Frame)
            Offsets.push_back(FirstSample + Frame * Stride);
    }
    if (!Offsets.empty())
        Offsets.push_back(Sample);
    ++FrameCount;
}

bool Y4MFrameIndex::Build(FILE *File, int64_t FileBytes, int64_t FirstLine, int FrameBytes)
{
    Clear();
    if (FrameBytes < 1 || FirstLine < 0)
        return true;
    const int Descriptor = fileno(File);
    const int64_t ReadBytes = FrameBytes < WindowedFrameBytes ? WindowBytes : MaxY4MLineBytes;
    try {
        std::vector<char> Window(static_cast<size_t>(ReadBytes));
        int64_t WindowStart = 0;
        int64_t WindowEnd = 0;
        int64_t Line = FirstLine;
        while (FrameCount < INT_MAX && Line < FileBytes) {
            // Lines only move forward, so the window is read again once a line may reach past it.
            const int64_t LineSpan = std::min<int64_t>(MaxY4MLineBytes, FileBytes - Line);
            if (Line + LineSpan > WindowEnd) {
                WindowStart = Line;
                WindowEnd = Line + int64_t(ReadAt(Descriptor, Window.data(),
                                                  size_t(std::min(ReadBytes, FileBytes - Line)), Line));
            }
            const int LineBytes = Y4MFrameLineBytes(Window.data() + (Line - WindowStart), size_t(WindowEnd - Line));
            if (LineBytes < 0 || FileBytes - Line - LineBytes < FrameBytes)
                break;
            Add(Line + LineBytes, LineBytes, FrameBytes);
            Line += LineBytes + int64_t(FrameBytes);
        }
    } catch (const std::bad_alloc &) {
        Clear();
        return false;
    }
    return true;
}

int64_t Y4MFrameIndex::SampleOffset(int Frame) const
{
    if (Frame < 0 || Frame >= FrameCount)
        return -1;
    return Offsets.empty() ? FirstSample + Frame * Stride : Offsets[size_t(Frame)];
}
