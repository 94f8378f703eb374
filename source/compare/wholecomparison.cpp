#include "compare/wholecomparison.h"

#include "compare/filecomparison.h"

#include <pthread.h>
#include <sched.h>

WholeComparison::~WholeComparison()
{
    Stop();
}

void WholeComparison::Start(const QString &File, const FrameLayout &FileLayout, const QString &Reference,
                            const FrameLayout &ReferenceLayout, int Offset)
{
    Stop();
    Stopping = false;
    Worker = std::thread(&WholeComparison::Run, this, File, FileLayout, Reference, ReferenceLayout, Offset);
}

void WholeComparison::Stop()
{
    Stopping = true;
    if (Worker.joinable())
        Worker.join();
    // Reports the stopped run queued before it ended are dropped on arrival.
    ++RunNumber;
}

void WholeComparison::Run(QString File, FrameLayout FileLayout, QString Reference, FrameLayout ReferenceLayout,
                          int Offset)
{
    // Only time no one else wants: playing and stepping come first. Where the system refuses
    // the policy, the thread runs at the usual priority. The threads it starts, readers or
    // the workers that compare frames on every core, inherit it.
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
    FileComparison Pair;
    Result<void> Started = Pair.Open(File, Reference);
    if (Started)
        Started = Pair.Start(FileLayout, ReferenceLayout, Offset);
    if (!Started) {
        Report([this, Why = Started.Why()] { emit Finished(Failure(Why)); });
        return;
    }
    ComparisonCalls Calls;
    Calls.Progress = [&Report, this](int Frames) { Report([this, Frames] { emit Progress(Frames); }); };
    Calls.Stop = &Stopping;
    const Result<FilesCompared> Compared = Pair.Run(Calls);
    if (Compared && Compared->Stopped)
        return;
    const Result<ComparisonTotals> Finish = Compared ? Result<ComparisonTotals>(Compared->Totals) : Failure(Compared.Why());
    Report([this, Finish] { emit Finished(Finish); });
}
