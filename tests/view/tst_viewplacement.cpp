/*
 * Checks the placement arithmetic through free functions alone, with no widget or window. QtTest
 * pairs each _data slot with the slot of the same name and runs the latter once per row, so a
 * row's values must be streamed in the order its columns were added. The checks cover a fit, a
 * placement at zoom 1, a pan limit and a centring. Expected values are literals, so they share no
 * calculation with the code they check.
 */
#include <QtTest>

#include "viewplacement.h"

// The placement is what decides where the picture lands on screen; each row is a case
// whose arithmetic (float factors, double positions, truncation, integer halves) differs.
class TestViewPlacement : public QObject
{
    Q_OBJECT

private slots:
    void fit_data();
    void fit();
    void actualSize_data();
    void actualSize();
    void panPastTheFrameIsBounded_data();
    void panPastTheFrameIsBounded();
    void centred_data();
    void centred();
};

// The smaller of the two view-to-picture ratios is the zoom, and half the space left over is the
// position. For 352 x 288 in 800 x 600, 600 / 288 = 2.0833 is below 800 / 352 = 2.2727, the width
// becomes 733.33, and (800 - 733.33) / 2 = 33.33 gives x = 33.
void TestViewPlacement::fit_data()
{
    QTest::addColumn<int>("viewW");
    QTest::addColumn<int>("viewH");
    QTest::addColumn<int>("w");
    QTest::addColumn<int>("h");
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::addColumn<float>("zoom");

    QTest::newRow("CIF enlarged, height limits") << 800 << 600 << 352 << 288 << 33 << 0 << 2.0833333f;
    QTest::newRow("full HD reduced, width limits") << 800 << 600 << 1920 << 1080 << 0 << 75 << 0.41666666f;
    // Here (801 - 733.33) / 2 = 33.83, which rounding would turn into 34.
    QTest::newRow("x truncated, not rounded") << 801 << 600 << 352 << 288 << 33 << 0 << 2.0833333f;
    QTest::newRow("tie takes the same factor") << 704 << 576 << 352 << 288 << 0 << 0 << 2.0f;
    QTest::newRow("same size as view") << 800 << 600 << 800 << 600 << 0 << 0 << 1.0f;
    QTest::newRow("one pixel") << 800 << 600 << 1 << 1 << 100 << 0 << 600.0f;
}

void TestViewPlacement::fit()
{
    QFETCH(int, viewW);
    QFETCH(int, viewH);
    QFETCH(int, w);
    QFETCH(int, h);
    QFETCH(int, x);
    QFETCH(int, y);
    QFETCH(float, zoom);

    const ViewPlacement p = FitPlacement(viewW, viewH, w, h);
    QCOMPARE(p.X, x);
    QCOMPARE(p.Y, y);
    // Exact: GL gets this very float, and the position was computed from it.
    QVERIFY2(p.Zoom == zoom, qPrintable(QString::number(p.Zoom, 'g', 9)));
}

// The picture is centred only while it is smaller than the view on both axes, as in (800 - 352) /
// 2 = 224. Once either side reaches the view both positions become 0, so 800 x 500 is not moved up
// by 50.
void TestViewPlacement::actualSize_data()
{
    QTest::addColumn<int>("viewW");
    QTest::addColumn<int>("viewH");
    QTest::addColumn<int>("w");
    QTest::addColumn<int>("h");
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");

    QTest::newRow("smaller, even differences") << 800 << 600 << 352 << 288 << 224 << 156;
    QTest::newRow("smaller, odd pixel right and top") << 800 << 600 << 351 << 287 << 224 << 156;
    QTest::newRow("width reaches view") << 800 << 600 << 800 << 500 << 0 << 0;
    QTest::newRow("height reaches view") << 800 << 600 << 500 << 600 << 0 << 0;
    QTest::newRow("wider but lower: not centred") << 800 << 600 << 1920 << 500 << 0 << 0;
    QTest::newRow("larger both ways") << 800 << 600 << 1920 << 1080 << 0 << 0;
}

void TestViewPlacement::actualSize()
{
    QFETCH(int, viewW);
    QFETCH(int, viewH);
    QFETCH(int, w);
    QFETCH(int, h);
    QFETCH(int, x);
    QFETCH(int, y);

    const ViewPlacement p = ActualSizePlacement(viewW, viewH, w, h);
    QCOMPARE(p.X, x);
    QCOMPARE(p.Y, y);
    QCOMPARE(p.Zoom, 1.0f);
}

void TestViewPlacement::panPastTheFrameIsBounded_data()
{
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("shown");
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("first");

    QTest::newRow("inside") << 300 << 800 << 1920 << 300;
    // The first pixel shown may run from 0 to length - shown, here 1920 - 800 = 1120.
    QTest::newRow("at the far edge") << 1120 << 800 << 1920 << 1120;
    // The view grew under the pan (ratio 1 to 2 without a resize): 1120 + 1600 > 1920.
    QTest::newRow("view grew under it") << 1120 << 1600 << 1920 << 320;
    QTest::newRow("far past the frame") << 1000000 << 800 << 1920 << 1120;
    QTest::newRow("negative") << -5 << 800 << 1920 << 0;
    // 352 - 352 leaves no room to pan, so an old offset of 7 falls back to 0.
    QTest::newRow("whole picture in view") << 7 << 352 << 352 << 0;
}

void TestViewPlacement::panPastTheFrameIsBounded()
{
    QFETCH(int, offset);
    QFETCH(int, shown);
    QFETCH(int, length);
    QFETCH(int, first);
    QCOMPARE(BoundedPan(offset, shown, length), first);
}

void TestViewPlacement::centred_data()
{
    QTest::addColumn<int>("viewW");
    QTest::addColumn<int>("viewH");
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");

    QTest::newRow("logo in 800x600") << 800 << 600 << 164 << 224;
    QTest::newRow("odd view") << 801 << 601 << 164 << 225;
    // Division truncates towards zero: one pixel short still starts at 0, two go negative.
    QTest::newRow("one pixel narrower and lower") << 471 << 150 << 0 << 0;
    QTest::newRow("two pixels narrower and lower") << 470 << 149 << -1 << -1;
}

void TestViewPlacement::centred()
{
    QFETCH(int, viewW);
    QFETCH(int, viewH);
    QFETCH(int, x);
    QFETCH(int, y);

    // The rows are worked from this size: (800 - 472) / 2 = 164 and (600 - 151) / 2 = 224.
    const ViewPlacement p = CentredPlacement(viewW, viewH, 472, 151);
    QCOMPARE(p.X, x);
    QCOMPARE(p.Y, y);
    QCOMPARE(p.Zoom, 1.0f);
}

QTEST_APPLESS_MAIN(TestViewPlacement)
#include "tst_viewplacement.moc"
