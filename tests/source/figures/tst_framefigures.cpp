// One frame's figures, worked out by hand for small frames of each kind of layout: each
// plane's minimum, maximum and sum at the samples' own depth, and its distance to the
// previous frame, which the first frame has none of.
#include "figures/framefigures.h"

#include <QtTest>

#include <initializer_list>

namespace {

// Little-endian words, as the files hold them.
QByteArray Words(std::initializer_list<int> Values)
{
    QByteArray Bytes;
    for (const int Value : Values) {
        Bytes += char(Value & 0xFF);
        Bytes += char(Value >> 8);
    }
    return Bytes;
}

QByteArray Bytes(std::initializer_list<int> Values)
{
    QByteArray Out;
    for (const int Value : Values)
        Out += char(Value);
    return Out;
}

// Each plane's minimum, maximum, sum and sum of distances to the previous frame.
using PlaneRows = QList<QList<qint64>>;

} // namespace

class TFrameFiguresTest : public QObject
{
    Q_OBJECT

private slots:
    void figuresOfEachLayout_data();
    void figuresOfEachLayout();
    void v210HasNoPlanes();
};

void TFrameFiguresTest::figuresOfEachLayout_data()
{
    QTest::addColumn<int>("Format");
    QTest::addColumn<int>("Width");
    QTest::addColumn<int>("Height");
    QTest::addColumn<QByteArray>("Now");
    QTest::addColumn<QByteArray>("Before");
    QTest::addColumn<PlaneRows>("Planes");

    // Y 10 20 30 40 against 12 20 25 40; U 100 against 90; V 200 both times.
    QTest::newRow("8-bit planar 4:2:0") << int(YUV420) << 2 << 2 << Bytes({10, 20, 30, 40, 100, 200})
                                        << Bytes({12, 20, 25, 40, 90, 200})
                                        << PlaneRows{{10, 40, 100, 7}, {100, 100, 100, 10}, {200, 200, 200, 0}};
    // Words at their ten bits, the top of the range included.
    QTest::newRow("10-bit planar 4:2:0") << int(YUV420P10) << 2 << 2 << Words({0, 1023, 512, 1, 1000, 3})
                                         << Words({1, 1023, 500, 1, 0, 3})
                                         << PlaneRows{{0, 1023, 1536, 13}, {1000, 1000, 1000, 1000}, {3, 3, 3, 0}};
    // Y plane, then U and V side by side.
    QTest::newRow("NV12") << int(NV12) << 2 << 2 << Bytes({0, 255, 1, 2, 50, 60}) << Bytes({0, 0, 1, 2, 60, 50})
                          << PlaneRows{{0, 255, 258, 255}, {50, 50, 50, 10}, {60, 60, 60, 10}};
    // The value in each word's high ten bits, read as 0 to 1023.
    QTest::newRow("P010") << int(P010) << 2 << 2 << Words({1023 << 6, 0, 64 << 6, 5 << 6, 512 << 6, 511 << 6})
                          << Words({1020 << 6, 0, 64 << 6, 6 << 6, 512 << 6, 512 << 6})
                          << PlaneRows{{0, 1023, 1092, 4}, {512, 512, 512, 0}, {511, 511, 511, 1}};
    // Y0 U Y1 V.
    QTest::newRow("YUYV") << int(YUYV) << 2 << 1 << Bytes({16, 128, 235, 130}) << Bytes({20, 120, 235, 130})
                          << PlaneRows{{16, 235, 251, 4}, {128, 128, 128, 8}, {130, 130, 130, 0}};
    // R G B for each pixel.
    QTest::newRow("RGB24") << int(RGB24) << 2 << 1 << Bytes({255, 0, 7, 1, 2, 9}) << Bytes({250, 0, 7, 1, 4, 9})
                           << PlaneRows{{1, 255, 256, 5}, {0, 2, 2, 2}, {7, 9, 16, 0}};
    QTest::newRow("luma alone") << int(YUV400) << 3 << 1 << Bytes({9, 3, 6}) << Bytes({9, 9, 9})
                                << PlaneRows{{3, 9, 18, 9}};
}

void TFrameFiguresTest::figuresOfEachLayout()
{
    QFETCH(int, Format);
    QFETCH(int, Width);
    QFETCH(int, Height);
    QFETCH(QByteArray, Now);
    QFETCH(QByteArray, Before);
    QFETCH(PlaneRows, Planes);

    const FrameLayout Layout = MakeFrameLayout(Width, Height, Format);
    QCOMPARE(Now.size(), Layout.FrameBytes);
    const auto *pNow = reinterpret_cast<const uint8_t *>(Now.constData());
    const FrameFigures Later = FiguresOf(Layout, pNow, reinterpret_cast<const uint8_t *>(Before.constData()));
    const FrameFigures First = FiguresOf(Layout, pNow, nullptr);
    QCOMPARE(Later.Planes, int(Planes.size()));
    QCOMPARE(First.Planes, int(Planes.size()));
    for (int p = 0; p < Later.Planes; ++p) {
        const PlaneFigures &F = Later.Plane[p];
        const qint64 Count = p == 0 ? qint64(Width) * Height : F.Count;
        QCOMPARE(F.Count, Count);
        QCOMPARE((QList<qint64>{F.Min, F.Max, qint64(F.Sum), qint64(F.AbsDifference)}), Planes[p]);
        QCOMPARE(F.Mean(), double(Planes[p][2]) / double(Count));
        QCOMPARE(F.MeanAbsDifference(), double(Planes[p][3]) / double(Count));
        QVERIFY(F.HasPrevious);
        // The first frame: the same figures, and no difference.
        const PlaneFigures &Alone = First.Plane[p];
        QCOMPARE((QList<qint64>{Alone.Min, Alone.Max, qint64(Alone.Sum), Alone.Count}),
                 (QList<qint64>{F.Min, F.Max, qint64(F.Sum), F.Count}));
        QVERIFY(!Alone.HasPrevious);
        QCOMPARE(Alone.AbsDifference, uint64_t(0));
    }
}

void TFrameFiguresTest::v210HasNoPlanes()
{
    const FrameLayout Layout = MakeFrameLayout(6, 1, V210);
    const QByteArray Frame(Layout.FrameBytes, char(0x55));
    const auto *pFrame = reinterpret_cast<const uint8_t *>(Frame.constData());
    QCOMPARE(FiguresOf(Layout, pFrame, pFrame).Planes, 0);
}

QTEST_GUILESS_MAIN(TFrameFiguresTest)
#include "tst_framefigures.moc"
