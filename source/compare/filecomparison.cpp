#include "compare/filecomparison.h"

#include "base/picturebuffer.h"
#include "base/picturememory.h"
#include "base/progresspace.h"
#include "input/framesinparallel.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace {

// A mapped frame where the comparison's loops take it: in place, or, when its samples are
// words at an odd address (a Y4M file whose header and frame lines add up to an odd
// length), copied to an even one, which the word loops need; without memory for the copy
// it is compared in place, sample by sample, at a third of the speed. Which (0 or 1)
// keeps the two files' copies apart; each worker thread makes its own once.
const uint8_t *ForWordLoops(const uint8_t *Samples, const FrameLayout &Layout, int Which)
{
    if (LayoutOf(Layout.Format).SampleBytes() == 1 || reinterpret_cast<uintptr_t>(Samples) % 2 == 0)
        return Samples;
    thread_local PictureBuffer Copies[2];
    if (!Copies[Which].Reserve(size_t(Layout.FrameBytes)))
        return Samples;
    std::memcpy(Copies[Which].Data(), Samples, size_t(Layout.FrameBytes));
    return Copies[Which].Data();
}

} // namespace

// The frames' numbers handed to the totals and the caller in frame order, with progress
// told as they go and a stop asked for before each.
class FileComparison::InOrder
{
public:
    // FirstFrame: the file's frame number of the first pair.
    InOrder(const ComparisonCalls &Calls, FilesCompared &Found, int FirstFrame)
        : Calls(Calls), Found(Found), FirstFrame(FirstFrame)
    {
    }

    // Before each frame: false, with the comparison marked stopped, when asked to stop.
    bool GoOn()
    {
        Found.Stopped = Calls.Stop && *Calls.Stop;
        return !Found.Stopped;
    }

    void Tell(const FrameComparison &C)
    {
        const int Frame = FirstFrame + Found.Totals.Frames;
        Found.Totals.Add(Frame, C);
        if (Calls.FrameCompared)
            Calls.FrameCompared(Frame, C);
        if (Calls.Progress && Pace.Due())
            Calls.Progress(Found.Totals.Frames);
    }

    void SetShorter(bool FileEnded, bool ReferenceEnded)
    {
        if (FileEnded != ReferenceEnded)
            Found.Shorter = FileEnded ? ShorterFile::File : ShorterFile::Reference;
    }

private:
    const ComparisonCalls &Calls;
    FilesCompared &Found;
    const int FirstFrame;
    ProgressPace Pace;
};

int PairedFrames(int FileFrames, int ReferenceFrames, int Offset)
{
    return std::max(std::min(FileFrames - std::max(-Offset, 0), ReferenceFrames - std::max(Offset, 0)), 0);
}

Result<void> FileComparison::Open(const QString &File, const QString &Reference)
{
    Paths[0] = File;
    Paths[1] = Reference;
    for (int f = 0; f < 2; ++f)
        if (Result<void> Opened = Frames[f].Open(Paths[f]); !Opened)
            return Opened;
    return Done();
}

Result<void> FileComparison::Start(const FrameLayout &FileLayout, const FrameLayout &ReferenceLayout, int Offset)
{
    Layouts[0] = FileLayout;
    Layouts[1] = ReferenceLayout;
    FirstPaired[0] = std::max(-Offset, 0);
    FirstPaired[1] = std::max(Offset, 0);
    BothMapped = Mapped[0].Map(Frames[0], FileLayout.FrameBytes) && Mapped[1].Map(Frames[1], ReferenceLayout.FrameBytes);
    if (BothMapped)
        return Done();
    for (int f = 0; f < 2; ++f)
        if (!Ahead[f].emplace(Frames[f], Layouts[f].FrameBytes).Start())
            return Failure(NotEnoughMemoryMessage(FileLayout.Width, FileLayout.Height));
    return Done();
}

Result<FilesCompared> FileComparison::Run(const ComparisonCalls &Calls)
{
    FilesCompared Found;
    InOrder Told(Calls, Found, FirstPaired[0]);
    const int Unread = BothMapped ? RunMapped(Told, Calls.WithSSIM) : RunRead(Told, Calls.WithSSIM);
    if (Unread >= 0)
        return Failure(ReadFailedMessage(Paths[Unread], Found.Totals.Frames));
    return Found;
}

int FileComparison::RunMapped(InOrder &Told, bool WithSSIM)
{
    const int Both = PairedFrames(Mapped[0].Count(), Mapped[1].Count(), FirstPaired[1] - FirstPaired[0]);
    FramesInParallel<ComparedFrame> Compared(Both, [this, WithSSIM](int Pair, int, ComparedFrame &Into) {
        const int Frame[2] = {FirstPaired[0] + Pair, FirstPaired[1] + Pair};
        const uint8_t *pFrame[2];
        for (int f = 0; f < 2; ++f)
            pFrame[f] = ForWordLoops(Mapped[f].Frame(Frame[f]), Layouts[f], f);
        Into.Numbers = CompareFrames(Layouts[0], pFrame[0], Layouts[1], pFrame[1], WithSSIM);
        Into.Unread = !Mapped[0].Held(Frame[0]) ? 0 : !Mapped[1].Held(Frame[1]) ? 1 : -1;
        Mapped[0].Release(Frame[0]);
        Mapped[1].Release(Frame[1]);
    });
    while (Told.GoOn()) {
        const ComparedFrame *Frame = Compared.Next();
        if (!Frame) {
            Told.SetShorter(Mapped[0].Count() - FirstPaired[0] <= Both, Mapped[1].Count() - FirstPaired[1] <= Both);
            return -1;
        }
        if (Frame->Unread >= 0)
            return Frame->Unread;
        Told.Tell(Frame->Numbers);
    }
    return -1;
}

int FileComparison::RunRead(InOrder &Told, bool WithSSIM)
{
    // The frames before the first pair are read past; a file that ends among them gives
    // null from then on, which ends the comparison below.
    for (int f = 0; f < 2; ++f) {
        int Skipped = 0;
        while (Skipped < FirstPaired[f] && Ahead[f]->Next())
            ++Skipped;
    }
    while (Told.GoOn()) {
        const uint8_t *pFrame[2] = {Ahead[0]->Next(), Ahead[1]->Next()};
        if (pFrame[0] && pFrame[1]) {
            Told.Tell(CompareFrames(Layouts[0], pFrame[0], Layouts[1], pFrame[1], WithSSIM));
            continue;
        }
        for (int f = 0; f < 2; ++f)
            if (Ahead[f]->Failed())
                return f;
        Told.SetShorter(!pFrame[0], !pFrame[1]);
        return -1;
    }
    return -1;
}
