#include <QtTest>

#include "layout_reference.h"
#include "layout/pixelsamples.h"

// The samples of every pixel, read from random frames of every layout, against the plain
// reading of the layouts' rules that the conversion's tests trust.
class TestPixelSamples : public QObject
{
    Q_OBJECT

private slots:
    void everyPixelOfEveryLayout_data();
    void everyPixelOfEveryLayout();
};

void TestPixelSamples::everyPixelOfEveryLayout_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<int>("w");
    QTest::addColumn<int>("h");
    QTest::addColumn<bool>("roundUp");

    // Odd sizes leave the last pixels' chroma past a raw file's short chroma plane; Y4M
    // files round the plane up instead.
    for (int format = 0; format < YUVFormatCount; ++format) {
        const QByteArray name = LayoutOf(format).Name;
        QTest::newRow(name + ", 16x6") << format << 16 << 6 << false;
        QTest::newRow(name + ", 175x145") << format << 175 << 145 << false;
        QTest::newRow(name + ", 5x2") << format << 5 << 2 << false;
        QTest::newRow(name + ", 175x145 as Y4M") << format << 175 << 145 << true;
    }
}

void TestPixelSamples::everyPixelOfEveryLayout()
{
    QFETCH(int, format);
    QFETCH(int, w);
    QFETCH(int, h);
    QFETCH(bool, roundUp);

    const ChromaRounding rounding = roundUp ? ChromaRounding::Up : ChromaRounding::Down;
    const Geometry geometry = GeometryOf(w, h, format, rounding);
    const FrameLayout layout = MakeFrameLayout(w, h, format, rounding);
    QCOMPARE(size_t(layout.FrameBytes), geometry.FrameBytes);
    const Bytes frame = RandomFrame(geometry, unsigned(format * 1000 + w));
    int wrong = 0;
    QString first;
    VisitReferenceSamples(geometry, frame, PlaneMask(), true, [&](int Y, int U, int V, size_t At) {
        const int x = int(At / 3 % size_t(w));
        const int y = h - 1 - int(At / 3 / size_t(w));
        const PixelSamples got = SamplesAt(layout, frame.data(), x, y);
        if (got.Y != Y || got.U != U || got.V != V) {
            if (first.isEmpty())
                first = QString("(%1, %2): %3 %4 %5, expected %6 %7 %8")
                            .arg(x).arg(y).arg(got.Y).arg(got.U).arg(got.V).arg(Y).arg(U).arg(V);
            ++wrong;
        }
    });
    QVERIFY2(wrong == 0, qPrintable(QString("%1 pixels wrong, first %2").arg(wrong).arg(first)));
}

QTEST_MAIN(TestPixelSamples)
#include "tst_pixelsamples.moc"
