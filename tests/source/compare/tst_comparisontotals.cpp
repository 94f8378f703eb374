// The PSNR conventions of a file compared whole, against figures worked out by hand on
// frames of 4 x 2: each frame's 6:1:1 PSNR, and over the frames the mean of their PSNRs
// (x264's over all planes, x265's 6:1:1) and the PSNR of the mean MSE (FFmpeg's), with
// identical planes and frames counted as each convention counts them.
#include "compare/comparisontotals.h"

#include <QtTest>

#include <cmath>
#include <vector>

namespace {

// Sample Index of a frame, counted over its planes in the order they are stored, changed by Delta.
struct Change {
    int Frame;
    int Index;
    int Delta;
};

bool SameFigure(double Found, double Expected)
{
    if (std::isnan(Expected) || std::isinf(Expected))
        return std::isnan(Expected) ? std::isnan(Found) : Found == Expected;
    return std::abs(Found - Expected) < 1e-9;
}

} // namespace

Q_DECLARE_METATYPE(QList<Change>)

class TComparisonTotalsTest : public QObject
{
    Q_OBJECT

private slots:
    void countsEachConventionsWay_data();
    void countsEachConventionsWay();
};

void TComparisonTotalsTest::countsEachConventionsWay_data()
{
    QTest::addColumn<int>("Format");
    QTest::addColumn<int>("Frames");
    QTest::addColumn<QList<Change>>("Changes");
    QTest::addColumn<QList<double>>("Frame611");
    QTest::addColumn<double>("MeanOfFrames");
    QTest::addColumn<double>("OfMeanMSE");
    QTest::addColumn<double>("MeanOfFrames611");
    QTest::addColumn<double>("OfMeanMSE611");
    const double Inf = qInf(), NaN = qQNaN();

    // x264 holds an identical frame to 100 dB, x265 an identical plane to 99.99 dB, FFmpeg says inf.
    QTest::newRow("identical frames") << int(YUV420) << 2 << QList<Change>{} << QList<double>{99.99, 99.99} << 100.0
                                      << Inf << 99.99 << Inf;
    // Frame 1's first U sample by 2: U's MSE 2 of 2 samples, 1/3 over the frame's 12.
    QTest::newRow("one frame differs in U") << int(YUV420) << 2 << QList<Change>{{1, 8, 2}}
                                            << QList<double>{99.99, 93.1313129565049} << 76.45100807793787
                                            << 55.91231611251554 << 96.56065647825244 << Inf;
    // Y's MSE 2, U's 1/2, V's 2, against 1023.
    QTest::newRow("10-bit, every plane differs") << int(YUV420P10) << 1 << QList<Change>{{0, 3, 4}, {0, 9, 1}, {0, 10, 2}}
                                                 << QList<double>{57.93978770676334} << 57.767132187380255
                                                 << 57.767132187380255 << 57.93978770676334 << 57.93978770676334;
    // Full-size chroma keeps the weights 6:1:1.
    QTest::newRow("4:4:4, V differs") << int(YUV444) << 1 << QList<Change>{{0, 16, 3}} << QList<double>{93.44365979802565}
                                      << 52.390490931401914 << 52.390490931401914 << 93.44365979802565 << Inf;
    QTest::newRow("luma alone has no 6:1:1") << int(YUV400) << 1 << QList<Change>{{0, 5, 5}} << QList<double>{NaN}
                                             << 43.182303391878165 << 43.182303391878165 << NaN << NaN;
    QTest::newRow("RGB has no 6:1:1") << int(GBRP) << 1 << QList<Change>{{0, 12, 5}} << QList<double>{NaN}
                                      << 47.95351593907479 << 47.95351593907479 << NaN << NaN;
}

void TComparisonTotalsTest::countsEachConventionsWay()
{
    QFETCH(int, Format);
    QFETCH(int, Frames);
    QFETCH(QList<Change>, Changes);
    QFETCH(QList<double>, Frame611);
    QFETCH(double, MeanOfFrames);
    QFETCH(double, OfMeanMSE);
    QFETCH(double, MeanOfFrames611);
    QFETCH(double, OfMeanMSE611);
    const FrameLayout L = MakeFrameLayout(4, 2, Format);
    const int SampleBytes = SampleBits(Format) > 8 ? 2 : 1;
    // Every sample 100: a byte, or a little-endian word.
    std::vector<uint8_t> Reference(size_t(L.FrameBytes), 0);
    for (size_t i = 0; i < Reference.size(); i += SampleBytes)
        Reference[i] = 100;
    const int Max = MaxSampleValue(Format);
    ComparisonTotals Totals;
    for (int Frame = 0; Frame < Frames; ++Frame) {
        std::vector<uint8_t> Decoded = Reference;
        for (const Change &C : Changes) {
            if (C.Frame == Frame)
                Decoded[size_t(C.Index) * SampleBytes] += C.Delta;
        }
        const FrameComparison Found = CompareFrames(L, Decoded.data(), L, Reference.data(), false);
        QVERIFY2(SameFigure(Found.PSNR611(), Frame611[Frame]), qPrintable(QString::number(Found.PSNR611(), 'g', 17)));
        Totals.Add(Frame, Found);
    }
    QVERIFY2(SameFigure(Totals.MeanFramePSNR(), MeanOfFrames), qPrintable(QString::number(Totals.MeanFramePSNR(), 'g', 17)));
    QVERIFY(SameFigure(Totals.AverageCombinedPSNR(Max), OfMeanMSE));
    QVERIFY2(SameFigure(Totals.MeanFramePSNR611(), MeanOfFrames611),
             qPrintable(QString::number(Totals.MeanFramePSNR611(), 'g', 17)));
    QVERIFY(SameFigure(Totals.AveragePSNR611(Max), OfMeanMSE611));
}

QTEST_GUILESS_MAIN(TComparisonTotalsTest)
#include "tst_comparisontotals.moc"
