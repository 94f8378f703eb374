#include "figures/filefigures.h"

#include "base/picturememory.h"
#include "base/progresspace.h"
#include "input/framesinparallel.h"

#include <cstdio>
#include <cstring>

#include <sys/stat.h>

namespace {

// One frame's figures, and whether the file held it, and the frame before it, whole.
struct MeasuredFrame {
    FrameFigures Figures;
    bool Held = true;
};

// The size of the file open on Descriptor; -1 when it cannot be told.
int64_t SizeOf(int Descriptor)
{
    struct stat Status;
    return fstat(Descriptor, &Status) == 0 ? int64_t(Status.st_size) : -1;
}

} // namespace

// The frames' figures handed to the caller in frame order, with progress told as they go
// and a stop asked for before each.
class FileFigures::InOrder
{
public:
    InOrder(const FiguresCalls &Calls, FiguresFound &Found)
        : Calls(Calls), Found(Found)
    {
    }

    // Before each frame: false, with the run marked stopped, when asked to stop.
    bool GoOn()
    {
        Found.Stopped = Calls.Stop && *Calls.Stop;
        return !Found.Stopped;
    }

    void Tell(const FrameFigures &Figures)
    {
        if (Calls.FrameMeasured)
            Calls.FrameMeasured(Found.Frames, Figures);
        ++Found.Frames;
        if (Calls.Progress && Pace.Due())
            Calls.Progress(Found.Frames);
    }

private:
    const FiguresCalls &Calls;
    FiguresFound &Found;
    ProgressPace Pace;
};

Result<void> FileFigures::Open(const QString &File)
{
    Path = File;
    return Sequence.Open(Path);
}

Result<void> FileFigures::Start(const FrameLayout &Chosen)
{
    Layout = Chosen;
    if (!LayoutOf(Layout.Format).SamplesStandAlone())
        return Failure(QStringLiteral("v210 files are not measured sample by sample."));
    IsMapped = Mapped.Map(Sequence, Layout.FrameBytes);
    if (IsMapped)
        return Done();
    // Taken before the reader's thread owns the sequence.
    Descriptor = fileno(Sequence.OpenFile());
    SizeAtStart = SizeOf(Descriptor);
    if (!Previous.Reserve(size_t(Layout.FrameBytes)) || !Ahead.emplace(Sequence, Layout.FrameBytes).Start())
        return Failure(NotEnoughMemoryMessage(Layout.Width, Layout.Height));
    return Done();
}

Result<FiguresFound> FileFigures::Run(const FiguresCalls &Calls)
{
    FiguresFound Found;
    InOrder Told(Calls, Found);
    if (!(IsMapped ? RunMapped(Told) : RunRead(Told)))
        return Failure(ReadFailedMessage(Path, Found.Frames));
    return Found;
}

bool FileFigures::RunMapped(InOrder &Told)
{
    // Each frame is measured beside the one before it, both where they lie, so that any
    // frame can go on any core: every frame is read twice, by its own job and the next.
    FramesInParallel<MeasuredFrame> Measured(Mapped.Count(), [this](int Frame, int, MeasuredFrame &Into) {
        Into.Figures = FiguresOf(Layout, Mapped.Frame(Frame), Frame > 0 ? Mapped.Frame(Frame - 1) : nullptr);
        // The frame before ends where this one begins: both held if this one is.
        Into.Held = Mapped.Held(Frame);
        if (Frame > 0)
            Mapped.Release(Frame - 1);
    });
    while (Told.GoOn()) {
        const MeasuredFrame *Frame = Measured.Next();
        if (!Frame)
            return true;
        if (!Frame->Held)
            return false;
        Told.Tell(Frame->Figures);
    }
    return true;
}

bool FileFigures::RunRead(InOrder &Told)
{
    bool First = true;
    while (Told.GoOn()) {
        const uint8_t *pFrame = Ahead->Next();
        // A file cut short while read ends early, as if it had ended there: its size tells.
        if (!pFrame)
            return !Ahead->Failed() && SizeOf(Descriptor) >= SizeAtStart;
        Told.Tell(FiguresOf(Layout, pFrame, First ? nullptr : Previous.Data()));
        std::memcpy(Previous.Data(), pFrame, size_t(Layout.FrameBytes));
        First = false;
    }
    return true;
}
