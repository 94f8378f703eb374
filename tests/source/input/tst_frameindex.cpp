// The frame index of raw samples, cut by the frame size: every frame number has a place,
// so a stream that ends inside a frame still shows what it holds of it.

#include "input/frameindex.h"

#include <QtTest>

class TestFrameIndex : public QObject
{
    Q_OBJECT

private slots:
    void CutPlacesEveryFrame_data();
    void CutPlacesEveryFrame();
};

void TestFrameIndex::CutPlacesEveryFrame_data()
{
    QTest::addColumn<qint64>("Stride");
    QTest::addColumn<int>("Frame");
    QTest::addColumn<qint64>("Offset");

    QTest::newRow("first frame") << qint64(38016) << 0 << qint64(0);
    QTest::newRow("last whole frame") << qint64(38016) << 2 << qint64(76032);
    QTest::newRow("past the whole frames") << qint64(38016) << 3 << qint64(114048);
    QTest::newRow("below the first, as the first") << qint64(38016) << -1 << qint64(0);
    QTest::newRow("past 4 GiB") << qint64(1610612736) << 2147483646 << qint64(3458764510599315456);
    QTest::newRow("no frame size yet") << qint64(0) << 5 << qint64(0);
}

// Three whole frames.
void TestFrameIndex::CutPlacesEveryFrame()
{
    QFETCH(qint64, Stride);
    QFETCH(int, Frame);
    QFETCH(qint64, Offset);

    FrameIndex Index;
    Index.Cut(Stride, 3);
    QCOMPARE(Index.Count(), 3);
    QCOMPARE(Index.SampleOffset(Frame), Offset);
}

QTEST_GUILESS_MAIN(TestFrameIndex)
#include "tst_frameindex.moc"
