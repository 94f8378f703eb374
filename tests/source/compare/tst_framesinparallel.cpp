// Frames compared on several threads at once: each is taken once and in frame order,
// however out of order the workers finish them, and stopping part way ends the workers.
#include "compare/framesinparallel.h"

#include <QtTest>

#include <atomic>
#include <chrono>
#include <thread>

class TFramesInParallelTest : public QObject
{
    Q_OBJECT

private slots:
    void framesAreTakenInOrder();
    void stopsPartWay();
};

namespace {

// Marks each frame with its number, the later frames of every four done sooner.
void MarkFrame(int Frame, ComparedFrame &Into)
{
    std::this_thread::sleep_for(std::chrono::microseconds(200 * (3 - Frame % 4)));
    Into.Numbers.Plane[0].Count = Frame;
    Into.Unread = -1;
}

} // namespace

void TFramesInParallelTest::framesAreTakenInOrder()
{
    for (const int Frames : {0, 1, 200}) {
        std::atomic<int> Compared{0};
        FramesInParallel Pool(Frames, [&](int Frame, ComparedFrame &Into) {
            MarkFrame(Frame, Into);
            ++Compared;
        });
        for (int Frame = 0; Frame < Frames; ++Frame) {
            const ComparedFrame *Got = Pool.Next();
            QVERIFY(Got);
            QCOMPARE(Got->Numbers.Plane[0].Count, int64_t(Frame));
        }
        QVERIFY(!Pool.Next());
        QVERIFY(!Pool.Next());
        QCOMPARE(Compared.load(), Frames);
    }
}

void TFramesInParallelTest::stopsPartWay()
{
    std::atomic<int> Compared{0};
    {
        FramesInParallel Pool(100000, [&](int Frame, ComparedFrame &Into) {
            MarkFrame(Frame, Into);
            ++Compared;
        });
        for (int Frame = 0; Frame < 5; ++Frame)
            QVERIFY(Pool.Next());
    }
    // Only a few frames ahead of the caller were begun.
    QVERIFY2(Compared < 5 + 4 * std::max(int(std::thread::hardware_concurrency()), 1) + 1,
             qPrintable(QString::number(Compared)));
}

QTEST_GUILESS_MAIN(TFramesInParallelTest)
#include "tst_framesinparallel.moc"
