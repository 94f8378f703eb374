// Frames worked on by several threads at once: each is taken once and in frame order,
// however out of order the workers finish them, and stopping part way ends the workers.
#include "input/framesinparallel.h"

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
void MarkFrame(int Frame, int &Into)
{
    std::this_thread::sleep_for(std::chrono::microseconds(200 * (3 - Frame % 4)));
    Into = Frame;
}

} // namespace

void TFramesInParallelTest::framesAreTakenInOrder()
{
    for (const int Frames : {0, 1, 200}) {
        std::atomic<int> Compared{0};
        FramesInParallel<int> Pool(Frames, [&](int Frame, int, int &Into) {
            MarkFrame(Frame, Into);
            ++Compared;
        });
        for (int Frame = 0; Frame < Frames; ++Frame) {
            const int *Got = Pool.Next();
            QVERIFY(Got);
            QCOMPARE(*Got, Frame);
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
        FramesInParallel<int> Pool(100000, [&](int Frame, int, int &Into) {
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
