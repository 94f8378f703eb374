#include "compare/filecomparison.h"

#include "base/picturememory.h"
#include "input/filepath.h"

#include <QElapsedTimer>

namespace {

// How often progress is told, in milliseconds: often enough to see it move.
const int ProgressInterval = 100;

} // namespace

Result<void> FileComparison::Open(const QString &File, const QString &Reference)
{
    Paths[0] = File;
    Paths[1] = Reference;
    for (int f = 0; f < 2; ++f)
        if (Result<void> Opened = Frames[f].Open(Paths[f]); !Opened)
            return Opened;
    return Done();
}

Result<void> FileComparison::Start(const FrameLayout &FileLayout, const FrameLayout &ReferenceLayout)
{
    Layouts[0] = FileLayout;
    Layouts[1] = ReferenceLayout;
    for (int f = 0; f < 2; ++f)
        if (!Ahead[f].emplace(Frames[f], Layouts[f].FrameBytes).Start())
            return Failure(NotEnoughMemoryMessage(FileLayout.Width, FileLayout.Height));
    return Done();
}

Result<FilesCompared> FileComparison::Run(const ComparisonCalls &Calls)
{
    FilesCompared Found;
    QElapsedTimer SinceProgress;
    SinceProgress.start();
    const uint8_t *pFrame[2];
    for (;;) {
        if (Calls.Stop && *Calls.Stop) {
            Found.Stopped = true;
            return Found;
        }
        pFrame[0] = Ahead[0]->Next();
        pFrame[1] = Ahead[1]->Next();
        if (!pFrame[0] || !pFrame[1])
            break;
        const int Frame = Found.Totals.Frames;
        const FrameComparison C = CompareFrames(Layouts[0], pFrame[0], Layouts[1], pFrame[1], Calls.WithSSIM);
        Found.Totals.Add(Frame, C);
        if (Calls.FrameCompared)
            Calls.FrameCompared(Frame, C);
        if (Calls.Progress && SinceProgress.elapsed() >= ProgressInterval) {
            SinceProgress.restart();
            Calls.Progress(Found.Totals.Frames);
        }
    }
    for (int f = 0; f < 2; ++f)
        if (Ahead[f]->Failed())
            return Failure(QStringLiteral("Reading %1 failed after %2 frame(s).")
                               .arg(ReadablePath(Paths[f]))
                               .arg(Found.Totals.Frames));
    if (!pFrame[0] != !pFrame[1])
        Found.Shorter = pFrame[0] ? ShorterFile::Reference : ShorterFile::File;
    return Found;
}
