#pragma once

#include "base/picturebuffer.h"
#include "base/result.h"
#include "figures/framefigures.h"
#include "input/framereadahead.h"
#include "input/framesequence.h"
#include "input/mappedframes.h"
#include "layout/yuvlayout.h"

#include <QString>

#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>

// What measuring a file whole found, up to where it ended.
struct FiguresFound {
    int Frames = 0;
    // Asked to stop before the file ended.
    bool Stopped = false;
};

// What measuring a file tells as it goes, and what stops it; each may be left empty.
struct FiguresCalls {
    // Each frame's figures, in order, as they are worked out.
    std::function<void(int Frame, const FrameFigures &)> FrameMeasured;
    // The frames measured so far, a few times a second.
    std::function<void(int Frames)> Progress;
    // Asked before each frame.
    const std::atomic<bool> *Stop = nullptr;
};

// Every frame's own figures, from the first to the file's end. A file that can be mapped is
// measured where its bytes lie, several frames at once, one a core, each beside the frame
// before it; another is read, a frame ahead on a thread of its own. Either way the frames
// are told in order.
class FileFigures
{
public:
    // Opens the file and reads its Y4M header; fails when it cannot be read.
    Result<void> Open(const QString &File);
    const FrameSequence &Frames() const { return Sequence; }

    // Once, after Open: maps the file, or makes room for its frames and starts reading
    // them; fails for a layout whose samples do not stand alone (v210), or when its frames
    // do not fit in memory.
    Result<void> Start(const FrameLayout &Layout);
    // Once, after Start: fails when the file cannot be read to its end, or is cut short
    // while it is measured.
    Result<FiguresFound> Run(const FiguresCalls &Calls);

private:
    class InOrder;
    // Each is false when the file could not be read.
    bool RunMapped(InOrder &Told);
    bool RunRead(InOrder &Told);

    FrameSequence Sequence;
    QString Path;
    FrameLayout Layout;
    // Gone before the sequence they read; mapped, or read ahead with a copy of the frame
    // before the one read.
    MappedFrames Mapped;
    bool IsMapped = false;
    std::optional<FrameReadAhead> Ahead;
    PictureBuffer Previous;
    // Read: the file's descriptor and its size when reading began, which it keeps unless
    // it is cut short.
    int Descriptor = -1;
    int64_t SizeAtStart = -1;
};
