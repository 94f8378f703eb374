#pragma once

#include "base/result.h"
#include "compare/comparisontotals.h"
#include "layout/yuvlayout.h"

#include <QObject>
#include <QString>

#include <atomic>
#include <thread>

// Two files compared whole, frame after frame from the first, on a thread of its own so
// that the window goes on answering; what it finds arrives through queued signals.
class WholeComparison : public QObject
{
    Q_OBJECT

public:
    ~WholeComparison() override;

    // Stops any comparison running and starts one of File and Reference, read with these
    // layouts, the file's frame i with the reference's i + Offset.
    void Start(const QString &File, const FrameLayout &FileLayout, const QString &Reference,
               const FrameLayout &ReferenceLayout, int Offset = 0);
    // Stops the comparison running, if any; nothing more arrives from it.
    void Stop();

signals:
    // The frames compared so far.
    void Progress(int Frames);
    // Every frame both files hold was compared, or the comparison failed.
    void Finished(const Result<ComparisonTotals> &Compared);

private:
    void Run(QString File, FrameLayout FileLayout, QString Reference, FrameLayout ReferenceLayout, int Offset);

    std::thread Worker;
    std::atomic<bool> Stopping{false};
    // Tells the queued reports of a stopped run from the current run's.
    std::atomic<int> RunNumber{0};
};
