#include "compare/wholecomparison.h"

#include "input/filepath.h"
#include "input/framesequence.h"
#include "base/picturebuffer.h"
#include "base/picturememory.h"

#include <QElapsedTimer>

#include <pthread.h>
#include <sched.h>

namespace {

// How often progress is told, in milliseconds: often enough to see it move.
const int ProgressInterval = 100;

} // namespace

WholeComparison::~WholeComparison()
{
    Stop();
}

void WholeComparison::Start(const QString &File, const FrameLayout &FileLayout, const QString &Reference,
                            const FrameLayout &ReferenceLayout)
{
    Stop();
    Stopping = false;
    Worker = std::thread(&WholeComparison::Run, this, File, FileLayout, Reference, ReferenceLayout);
}

void WholeComparison::Stop()
{
    Stopping = true;
    if (Worker.joinable())
        Worker.join();
    // Reports the stopped run queued before it ended are dropped on arrival.
    ++RunNumber;
}

void WholeComparison::Run(QString File, FrameLayout FileLayout, QString Reference, FrameLayout ReferenceLayout)
{
    // Only time no one else wants: playing and stepping come first. Where the system refuses
    // the policy, the thread runs at the usual priority.
    const sched_param Idle{};
    pthread_setschedparam(pthread_self(), SCHED_IDLE, &Idle);
    const int ThisRun = RunNumber;
    // Reports reach the window's thread, and only while this run is the current one.
    const auto Report = [this, ThisRun](auto Emit) {
        QMetaObject::invokeMethod(this, [this, ThisRun, Emit] {
            if (ThisRun == RunNumber)
                Emit();
        }, Qt::QueuedConnection);
    };
    FrameSequence A, B;
    PictureBuffer BufferA, BufferB;
    QString Failure;
    ComparisonTotals Totals;
    if (!A.Open(File, &Failure) || !B.Open(Reference, &Failure)) {
        Report([this, Failure] { emit Finished(ComparisonTotals(), Failure); });
        return;
    }
    if (!BufferA.Reserve(size_t(FileLayout.FrameBytes)) || !BufferB.Reserve(size_t(ReferenceLayout.FrameBytes))) {
        Failure = NotEnoughMemoryMessage(FileLayout.Width, FileLayout.Height);
        Report([this, Failure] { emit Finished(ComparisonTotals(), Failure); });
        return;
    }
    QElapsedTimer SinceProgress;
    SinceProgress.start();
    while (!Stopping && A.Next(BufferA.Data(), FileLayout.FrameBytes)
           && B.Next(BufferB.Data(), ReferenceLayout.FrameBytes)) {
        Totals.Add(Totals.Frames, CompareFrames(FileLayout, BufferA.Data(), ReferenceLayout, BufferB.Data()));
        if (SinceProgress.elapsed() >= ProgressInterval) {
            SinceProgress.restart();
            const int Frames = Totals.Frames;
            Report([this, Frames] { emit Progress(Frames); });
        }
    }
    if (Stopping)
        return;
    if (A.Failed() || B.Failed())
        Failure = QStringLiteral("Reading %1 failed after %2 frame(s).")
                      .arg(ReadablePath(A.Failed() ? File : Reference))
                      .arg(Totals.Frames);
    Report([this, Totals, Failure] { emit Finished(Totals, Failure); });
}
