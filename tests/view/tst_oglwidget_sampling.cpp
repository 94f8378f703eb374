/*
 * Compares whole framebuffers with images computed from the same pattern frame, for pictures from
 * 17 x 13 to 7680 x 4320 and up to 16384 columns wide, so one wrongly chosen picture pixel fails a
 * case. Fit cases take the expected placement from FitPlacement and the panned ones from the
 * distance dragged, while the zoomed ones check the view against the placement it reports itself.
 * The picture is opened before any wheel or mouse input is sent.
 */
#include <QtTest>

#include "viewplacement.h"
#include "viewtestsupport.h"
#include "viewzoom.h"

// Which picture pixel every screen pixel shows, compared pixel by pixel with the rule of
// GL's pixel zoom, at every zoom and size.
class TestOGLWidgetSampling : public QObject
{
    Q_OBJECT

private slots:
    void fitModeShowsThePixelOfEveryCell_data();
    void fitModeShowsThePixelOfEveryCell();
    void actualSizeShowsThePannedPart_data();
    void actualSizeShowsThePannedPart();
    void pictureSizeChangesBothWays();
    void zoomedShowsThePixelOfEveryCell_data();
    void zoomedShowsThePixelOfEveryCell();
};

namespace {

const QSize ViewSize(800, 600);

} // namespace

void TestOGLWidgetSampling::fitModeShowsThePixelOfEveryCell_data()
{
    QTest::addColumn<int>("w");
    QTest::addColumn<int>("h");

    QTest::newRow("CIF, zoom 2.08") << 352 << 288;
    QTest::newRow("tiny, zoom 35") << 17 << 13;
    // At 0.5 the centre of screen column x falls on 2x + 1, the border between picture columns 2x
    // and 2x + 1, so only the rule for ties decides which one shows.
    QTest::newRow("zoom 0.5: every centre on a cell edge") << 1600 << 1200;
    QTest::newRow("full HD, zoom 0.42") << 1920 << 1080;
    QTest::newRow("4K, zoom 0.21") << 3840 << 2160;
    QTest::newRow("odd 4K, zoom 0.21") << 3841 << 2161;
    // 800 / 16384 is about 0.049, so the three rows together cover less than a sixth of a screen
    // row.
    QTest::newRow("widest, zoom 0.05") << 16384 << 3;
    QTest::newRow("8K, zoom 0.10") << 7680 << 4320;
}

void TestOGLWidgetSampling::fitModeShowsThePixelOfEveryCell()
{
    QFETCH(int, w);
    QFETCH(int, h);

    const auto view = ShowView(ViewSize);
    QVERIFY(view);
    const QByteArray frame = PatternFrame(w, h);
    QVERIFY(OpenPicture(view.get(), ViewSize, w, h, frame));

    const ViewPlacement at = FitPlacement(ViewSize.width(), ViewSize.height(), w, h);
    const QString mismatch = FirstMismatch(Grab(view.get()), ExpectedZoomed(ViewSize, frame, w, h, at.X, at.Y, at.Zoom));
    QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
}

void TestOGLWidgetSampling::actualSizeShowsThePannedPart_data()
{
    QTest::addColumn<int>("w");
    QTest::addColumn<int>("h");

    QTest::newRow("4K") << 3840 << 2160;
    QTest::newRow("odd 4K") << 3841 << 2161;
}

void TestOGLWidgetSampling::actualSizeShowsThePannedPart()
{
    QFETCH(int, w);
    QFETCH(int, h);

    const auto view = ShowView(ViewSize);
    QVERIFY(view);
    view->SetActualSize(Qt::Checked);
    const QByteArray frame = PatternFrame(w, h);
    QVERIFY(OpenPicture(view.get(), ViewSize, w, h, frame));
    QString mismatch = FirstMismatch(Grab(view.get()), ExpectedActualSize(ViewSize, frame, w, h, 0, 0, 0, 0));
    QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));

    // Dragged as far up and right as the picture goes, in steps that each stay inside it.
    const int right = w - ViewSize.width(), top = h - ViewSize.height();
    QTest::mousePress(view.get(), Qt::LeftButton, {}, QPoint(799, 0));
    // A step that leaves the picture is dropped whole, so the last one must land exactly on the
    // edge. Multiplying before dividing does that: for 3841 columns right is 3041, and the steps
    // reach 760, 1520, 2280 and 3041.
    for (int step = 1; step <= 4; ++step)
        QTest::mouseMove(view.get(), QPoint(799 - right * step / 4, top * step / 4));
    QTest::mouseRelease(view.get(), Qt::LeftButton, {}, QPoint(799 - right, top));
    mismatch = FirstMismatch(Grab(view.get()), ExpectedActualSize(ViewSize, frame, w, h, 0, 0, right, top));
    QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
}

void TestOGLWidgetSampling::pictureSizeChangesBothWays()
{
    const auto view = ShowView(ViewSize);
    QVERIFY(view);
    // One view takes a large, a small and again a large picture, so anything wrongly kept from the
    // size before shows up as a mismatch.
    for (const QSize size : {QSize(3840, 2160), QSize(176, 144), QSize(3841, 2161)}) {
        const QByteArray frame = PatternFrame(size.width(), size.height());
        QVERIFY(OpenPicture(view.get(), ViewSize, size.width(), size.height(), frame));
        const ViewPlacement at = FitPlacement(ViewSize.width(), ViewSize.height(), size.width(), size.height());
        const QImage expected = ExpectedZoomed(ViewSize, frame, size.width(), size.height(), at.X, at.Y, at.Zoom);
        const QString mismatch = FirstMismatch(Grab(view.get()), expected);
        QVERIFY2(mismatch.isEmpty(), qPrintable(QString("%1x%2: %3").arg(size.width()).arg(size.height()).arg(mismatch)));
    }
}

void TestOGLWidgetSampling::zoomedShowsThePixelOfEveryCell_data()
{
    QTest::addColumn<int>("w");
    QTest::addColumn<int>("h");
    // Signed wheel steps, all sent in one event; with fine set, Control makes each a quarter of a
    // doubling.
    QTest::addColumn<int>("notches");
    QTest::addColumn<bool>("fine");
    QTest::addColumn<float>("zoom");

    QTest::newRow("CIF at 4") << 352 << 288 << 1 << false << 4.0f;
    QTest::newRow("CIF at 2^(5/4)") << 352 << 288 << 1 << true << ZoomOfLevel(5);
    QTest::newRow("full HD at 2^(-9/4)") << 1920 << 1080 << -4 << true << ZoomOfLevel(-9);
    // The fit is 800 / 3841 = 0.208, between levels -10 and -9. Seven fine notches go through -9,
    // -8, -7, -6, -5 and -4 to -3; in the next row seven coarse ones go through 0.25, 0.5, 1, 2, 4
    // and 8 to 16.
    QTest::newRow("odd 4K at 2^(-3/4)") << 3841 << 2161 << 7 << true << ZoomOfLevel(-3);
    QTest::newRow("odd 4K at 16") << 3841 << 2161 << 7 << false << 16.0f;
    // The fit of 0.104 is less than one halving above 1/16, so the further notches must stop at
    // that lower limit.
    QTest::newRow("8K at 1/16") << 7680 << 4320 << -3 << false << 0.0625f;
    QTest::newRow("8K at 2^(-14/4)") << 7680 << 4320 << -1 << true << ZoomOfLevel(-14);
    QTest::newRow("tiny at 256") << 17 << 13 << 3 << false << 256.0f;
    // The fit lies below the limit, so the first fine notch lands on level -16, which is 1/16
    // itself, and fourteen more reach -2.
    QTest::newRow("widest, fitted below 1/16, at 2^(-2/4)") << 16384 << 3 << 15 << true << ZoomOfLevel(-2);
}

void TestOGLWidgetSampling::zoomedShowsThePixelOfEveryCell()
{
    QFETCH(int, w);
    QFETCH(int, h);
    QFETCH(int, notches);
    QFETCH(bool, fine);
    QFETCH(float, zoom);

    const auto view = ShowView(ViewSize);
    QVERIFY(view);
    const QByteArray frame = PatternFrame(w, h);
    QVERIFY(OpenPicture(view.get(), ViewSize, w, h, frame));
    Wheel(view.get(), QPoint(333, 222), 120 * notches, fine ? Qt::ControlModifier : Qt::NoModifier);
    // ShowsWhereItSays is given no zoom to expect, so the one the notches should reach is checked
    // on its own first.
    QCOMPARE(view->ShownAxis(Qt::Horizontal).Zoom, zoom);
    const QString mismatch = ShowsWhereItSays(view.get(), frame);
    QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
}

QTEST_MAIN(TestOGLWidgetSampling)
#include "tst_oglwidget_sampling.moc"
