/*
 * Checks the zoom's level arithmetic and the placement of one axis, without showing a view. Levels
 * are quarter steps of a power of two, so level 8 is 2^(8/4) = 4. An AxisPlacement pins one
 * picture pixel, Offset, to one screen position, Start, and the other pixels follow from Zoom. The
 * checks cover choosing a level, zooming about a pointer, and pulling a strayed picture back into
 * the view.
 */
#include <QtTest>

#include "screenmapping.h"
#include "viewzoom.h"

// The zoom's levels and where a zoomed axis lands: what the wheel, the keys and the drag
// make of the placement, before anything is drawn.
class TestViewZoom : public QObject
{
    Q_OBJECT

private slots:
    void levelAfter_data();
    void levelAfter();
    void zoomKeepsThePixelUnderThePointer();
    void heldInView_data();
    void heldInView();
};

// A step goes to the next multiple of the stride beyond the current zoom, not a full stride away
// from it. Zoom 2.0833 lies at level 4.24, so a coarse step in gives 8, a coarse step out gives 4
// and a fine step in gives 5.
void TestViewZoom::levelAfter_data()
{
    QTest::addColumn<float>("zoom");
    QTest::addColumn<int>("steps");
    QTest::addColumn<int>("stride");
    QTest::addColumn<int>("level");

    QTest::newRow("fitted 2.08 in: 4") << 2.0833333f << 1 << CoarseZoomStride << 8;
    QTest::newRow("fitted 2.08 out: 2") << 2.0833333f << -1 << CoarseZoomStride << 4;
    QTest::newRow("fitted 2.08 finely in: 2^(5/4)") << 2.0833333f << 1 << FineZoomStride << 5;
    QTest::newRow("1:1 in twice: 4") << 1.0f << 2 << CoarseZoomStride << 8;
    QTest::newRow("1:1 finely out: 2^(-1/4)") << 1.0f << -1 << FineZoomStride << -1;
    QTest::newRow("between fine levels, coarsely in") << ZoomOfLevel(5) << 1 << CoarseZoomStride << 8;
    QTest::newRow("at 256, in: stays") << 256.0f << 1 << CoarseZoomStride << MaxZoomLevel;
    QTest::newRow("at 1/16, out: stays") << 0.0625f << -1 << FineZoomStride << MinZoomLevel;
    QTest::newRow("storm in") << 0.1f << 1000000 << FineZoomStride << MaxZoomLevel;
    QTest::newRow("storm out") << 100.0f << -1000000 << CoarseZoomStride << MinZoomLevel;
    // 300 lies above level 32, the level of 256, so the first step out lands on the limit itself.
    QTest::newRow("past 256 already, out") << 300.0f << -1 << CoarseZoomStride << MaxZoomLevel;
}

void TestViewZoom::levelAfter()
{
    QFETCH(float, zoom);
    QFETCH(int, steps);
    QFETCH(int, stride);
    QFETCH(int, level);
    QCOMPARE(ZoomLevelAfter(zoom, steps, stride), level);
}

void TestViewZoom::zoomKeepsThePixelUnderThePointer()
{
    // From a fitted axis (zoom 0.41666666 from 75) and a zoomed one with a pixel pinned far
    // from pixel 0, to every level, at screen pixels all along the picture: the pixel
    // under the pointer stays, exactly, and the whole picture remains drawn.
    const AxisPlacement fitted{75, 0.41666666f, 1920, 0, 1920};
    // The fields are Start, Zoom, Shown, Offset and PictureLength; Shown is the 920 pixels from
    // the pin to the picture's end.
    const AxisPlacement zoomed{-3, ZoomOfLevel(7), 1920 - 1000, 1000, 1920};
    for (const AxisPlacement &from : {fitted, zoomed})
        for (int level = MinZoomLevel; level <= MaxZoomLevel; ++level)
            for (int at = 80; at < 870; at += 7) {
                // Pointers from 80 to 864 lie inside both starting pictures; the fitted one covers
                // only 75 to 875.
                const long long pixel = PixelAtScreen(at, from);
                const AxisPlacement to = ZoomedAbout(from, ZoomOfLevel(level), at);
                QCOMPARE(to.Zoom, ZoomOfLevel(level));
                QCOMPARE(PixelAtScreen(at, to), pixel);
                QCOMPARE(to.Offset + to.Shown, 1920);
            }
}

void TestViewZoom::heldInView_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<float>("zoom");
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("heldStart");
    QTest::addColumn<int>("heldOffset");

    // View 800 long throughout; the picture's left edge is Start - Zoom * Offset.
    QTest::newRow("long, covering: as it was") << -5 << 4.0f << 10 << 400 << -5 << 10;
    // The left edge, 100 - 4 * 10 = 60, would leave a gap, so picture pixel 0 is pinned to screen
    // position 0.
    QTest::newRow("long, gap on the left") << 100 << 4.0f << 10 << 400 << 0 << 0;
    // The right edge, -940 + 1600 = 660, falls short of 800, so the picture's end, 400, is pinned
    // to the view's end.
    QTest::newRow("long, gap on the right") << -900 << 4.0f << 10 << 400 << 800 << 400;
    QTest::newRow("long, exactly to the right edge") << -800 << 4.0f << 0 << 400 << -800 << 0;
    QTest::newRow("short, inside: as it was") << 300 << 0.5f << 100 << 1000 << 300 << 100;
    QTest::newRow("short, out on the left") << 10 << 0.5f << 100 << 1000 << 0 << 0;
    QTest::newRow("short, out on the right") << 700 << 0.5f << 100 << 1000 << 800 << 1000;
    QTest::newRow("short, at a fine zoom, out on the left") << 5 << ZoomOfLevel(-3) << 9 << 600 << 0 << 0;
    // The pin lies past the 300 pixels, so Shown goes in as -4700 and the left edge is -9600.
    QTest::newRow("picture gone from under an old pin") << 400 << 2.0f << 5000 << 300 << 0 << 0;
}

void TestViewZoom::heldInView()
{
    QFETCH(int, start);
    QFETCH(float, zoom);
    QFETCH(int, offset);
    QFETCH(int, length);
    QFETCH(int, heldStart);
    QFETCH(int, heldOffset);

    const AxisPlacement held = HeldInView(AxisPlacement{start, zoom, length - offset, offset, length}, 800);
    QCOMPARE(held.Start, heldStart);
    QCOMPARE(held.Offset, heldOffset);
    QCOMPARE(held.Shown, length - heldOffset);
    QCOMPARE(held.Zoom, zoom);
}

QTEST_MAIN(TestViewZoom)
#include "tst_viewzoom.moc"
