#include "input/y4mindex.h"

#include "input/readat.h"
#include "stated/y4mformat.h"

#include <algorithm>
#include <climits>
#include <new>
#include <vector>

namespace {

// Frames smaller than this are scanned through a window that holds many of them, so a file
// of millions of tiny frames costs a few hundred reads instead of one per frame. Larger
// frames are scanned one bounded line read each, which never touches their samples.
constexpr int64_t WindowBytes = 256 * 1024;
constexpr int64_t WindowedFrameBytes = 16 * 1024;

} // namespace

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
        while (Count() < INT_MAX && Line < FileBytes) {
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
            Add(Line + LineBytes);
            Line += LineBytes + int64_t(FrameBytes);
        }
    } catch (const std::bad_alloc &) {
        Clear();
        return false;
    }
    return true;
}
