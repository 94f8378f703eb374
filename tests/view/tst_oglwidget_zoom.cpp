#include <QtTest>

#include "viewtestsupport.h"
#include "pixelgrid.h"
#include "viewzoom.h"

// Zooming with the wheel and panning the zoomed picture, on the real widget's framebuffer:
// the pixel under the pointer stays put, and every screen pixel shows the picture pixel
// the placement names, or the grid between pixels from 8 screen pixels a pixel.
class TestOGLWidgetZoom : public QObject
{
    Q_OBJECT

private slots:
    void wheelKeepsThePixelUnderThePointer_data();
    void wheelKeepsThePixelUnderThePointer();
    void sixtyFourTimesFillsTheCellExactly();
    void wheelStormStopsAtTheLimits();
    void dragPansWithinThePicture();
    void resizeWhileZoomed();
    void newPictureWhileZoomed();
    void actualSizeAndFitLeaveTheZoom();

private:
    // An 800 x 600 view showing a PicW x PicH test pattern, fitted.
    bool Show(int PicW, int PicH);
    float Zoom() const { return View->ShownAxis(Qt::Horizontal).Zoom; }

    std::unique_ptr<TOGLWidget> View;
    QByteArray Frame;
};

namespace {

const QSize ViewSize(800, 600);

} // namespace

bool TestOGLWidgetZoom::Show(int PicW, int PicH)
{
    Frame = PatternFrame(PicW, PicH);
    View = ShowView(ViewSize);
    return View && OpenPicture(View.get(), ViewSize, PicW, PicH, Frame);
}

void TestOGLWidgetZoom::wheelKeepsThePixelUnderThePointer_data()
{
    QTest::addColumn<QPoint>("pointer");
    QTest::addColumn<QList<int>>("notches");
    QTest::addColumn<bool>("fine");

    QTest::newRow("in, twice") << QPoint(400, 300) << QList<int>{1, 1} << false;
    QTest::newRow("in, off centre, to 256") << QPoint(123, 457) << QList<int>{1, 1, 1, 1, 1, 1, 1} << false;
    QTest::newRow("out to 1/16, then in") << QPoint(401, 299) << QList<int>{-1, -1, -1, -1, -1, 1, 1} << false;
    QTest::newRow("fine, in and out") << QPoint(517, 190) << QList<int>{1, 1, 1, -1, -1, -1, -1, -1} << true;
}

void TestOGLWidgetZoom::wheelKeepsThePixelUnderThePointer()
{
    QFETCH(QPoint, pointer);
    QFETCH(QList<int>, notches);
    QFETCH(bool, fine);

    QVERIFY(Show(352, 288));
    const QRgb under = Grab(View.get()).pixel(pointer);
    for (int notch : notches) {
        Wheel(View.get(), pointer, 120 * notch, fine ? Qt::ControlModifier : Qt::NoModifier);
        QCOMPARE(NamedColourAt(View.get(), pointer), under);
        const QString wrong = ShowsWhereItSays(View.get(), Frame);
        QVERIFY2(wrong.isEmpty(), qPrintable(QString("at zoom %1: %2").arg(Zoom()).arg(wrong)));
    }
}

void TestOGLWidgetZoom::sixtyFourTimesFillsTheCellExactly()
{
    QVERIFY(Show(352, 288));
    const QPoint pointer(301, 222);
    // From the fitted 2.08: 4, 8, 16, 32, 64.
    for (int notch = 0; notch < 5; ++notch)
        Wheel(View.get(), pointer, 120);
    QCOMPARE(Zoom(), 64.0f);

    const QImage screen = Grab(View.get());
    const QRgb under = NamedColourAt(View.get(), pointer);
    QRect cell;
    int count = 0;
    for (int y = 0; y < screen.height(); ++y)
        for (int x = 0; x < screen.width(); ++x)
            if (screen.pixel(x, y) == under) {
                cell |= QRect(x, y, 1, 1);
                ++count;
            }
    // The cell's first column (its left) and first row (its bottom) are the grid's.
    QCOMPARE(cell.size(), QSize(63, 63));
    QCOMPARE(count, 63 * 63);
    const QRect whole(cell.left() - 1, cell.top(), 64, 64);
    QVERIFY(whole.contains(pointer));
    const QRgb grey = qRgb(GridGrey, GridGrey, GridGrey);
    for (int k = 0; k < 64; ++k) {
        QCOMPARE(screen.pixel(whole.left(), whole.top() + k), grey);
        QCOMPARE(screen.pixel(whole.left() + k, whole.bottom()), grey);
    }
}

void TestOGLWidgetZoom::wheelStormStopsAtTheLimits()
{
    QVERIFY(Show(1920, 1080));
    const QPoint pointer(400, 300);
    for (int notch = 0; notch < 100; ++notch)
        Wheel(View.get(), pointer, 120);
    QCOMPARE(Zoom(), 256.0f);
    const QImage atTop = Grab(View.get());
    QString wrong = ShowsWhereItSays(View.get(), Frame);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
    Wheel(View.get(), pointer, 120 * 1000);
    QCOMPARE(Grab(View.get()), atTop);

    Wheel(View.get(), pointer, -120 * 1000);
    QCOMPARE(Zoom(), 0.0625f);
    wrong = ShowsWhereItSays(View.get(), Frame);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));

    // A wheel that turns by halves makes a step of every two.
    Wheel(View.get(), pointer, 60, Qt::ControlModifier);
    QCOMPARE(Zoom(), 0.0625f);
    Wheel(View.get(), pointer, 60, Qt::ControlModifier);
    QCOMPARE(Zoom(), ZoomOfLevel(MinZoomLevel + 1));

    // Fitted below 1/16 or above 256, a step further that way leaves the fit as it is.
    for (const QSize size : {QSize(16384, 3), QSize(1, 1)}) {
        Frame = PatternFrame(size.width(), size.height());
        QVERIFY(OpenPicture(View.get(), ViewSize, size.width(), size.height(), Frame));
        View->SetActualSize(Qt::Unchecked);
        const QImage fitted = Grab(View.get());
        Wheel(View.get(), pointer, size.width() == 1 ? 120 : -120);
        QCOMPARE(Grab(View.get()), fitted);
    }
}

void TestOGLWidgetZoom::dragPansWithinThePicture()
{
    const int w = 352, h = 288;
    QVERIFY(Show(w, h));
    Wheel(View.get(), QPoint(400, 300), 120);
    Wheel(View.get(), QPoint(400, 300), 120);
    QCOMPARE(Zoom(), 8.0f);

    // The picture follows the pointer pixel for pixel (and the grid with it, but for the
    // boundary that reaches the view's edge).
    const QImage before = Grab(View.get());
    QTest::mousePress(View.get(), Qt::LeftButton, {}, QPoint(500, 300));
    QTest::mouseMove(View.get(), QPoint(470, 320));
    QImage after = Grab(View.get());
    for (int y = 20; y < 600; y += 13)
        for (int x = 11; x < 770; x += 11)
            QCOMPARE(after.pixel(x, y), before.pixel(x + 30, y - 20));

    // Far right and down: the picture's top-left corner stops at the view's.
    QTest::mouseMove(View.get(), QPoint(5000, 5000));
    QTest::mouseRelease(View.get(), Qt::LeftButton, {}, QPoint(5000, 5000));
    after = Grab(View.get());
    QCOMPARE(after.pixel(0, 0), PatternColour(0, h - 1));
    QCOMPARE(after.pixel(6, 6), PatternColour(0, h - 1));
    QCOMPARE(after.pixel(9, 9), PatternColour(1, h - 2));
    QString wrong = ShowsWhereItSays(View.get(), Frame);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));

    // Far left and up: the bottom-right corner stops at the view's.
    QTest::mousePress(View.get(), Qt::LeftButton, {}, QPoint(400, 300));
    QTest::mouseMove(View.get(), QPoint(-5000, -5000));
    QTest::mouseRelease(View.get(), Qt::LeftButton, {}, QPoint(-5000, -5000));
    after = Grab(View.get());
    QCOMPARE(after.pixel(799, 599), PatternColour(w - 1, 0));
    QCOMPARE(after.pixel(793, 592), PatternColour(w - 1, 0));
    QCOMPARE(after.pixel(790, 590), PatternColour(w - 2, 1));
}

void TestOGLWidgetZoom::resizeWhileZoomed()
{
    QVERIFY(Show(352, 288));
    Wheel(View.get(), QPoint(700, 500), 120);
    for (const QSize size : {QSize(500, 400), QSize(1000, 700), QSize(800, 600)}) {
        QVERIFY(ResizeView(View.get(), size));
        const QImage screen = Grab(View.get());
        // 4 times 352 x 288 is larger than every one of these views: no background shows.
        const QString gap = PictureOnlyInside(screen, screen.rect());
        QVERIFY2(gap.isEmpty(), qPrintable(gap));
        const QString wrong = ShowsWhereItSays(View.get(), Frame);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
    }
    QCOMPARE(Zoom(), 4.0f);
}

void TestOGLWidgetZoom::newPictureWhileZoomed()
{
    QVERIFY(Show(1920, 1080));
    Wheel(View.get(), QPoint(790, 10), 120 * 4);
    QCOMPARE(Zoom(), 4.0f);
    // Pinned near the big picture's top-right corner, far outside the pictures that follow.
    for (const QSize size : {QSize(176, 144), QSize(3841, 2161), QSize(17, 13)}) {
        Frame = PatternFrame(size.width(), size.height());
        QVERIFY(OpenPicture(View.get(), ViewSize, size.width(), size.height(), Frame));
        const QString wrong = ShowsWhereItSays(View.get(), Frame);
        QVERIFY2(wrong.isEmpty(), qPrintable(QString("%1x%2: %3").arg(size.width()).arg(size.height()).arg(wrong)));
        QCOMPARE(Zoom(), 4.0f);
    }
    // New parameters with no resize after them are held in the view too.
    Frame = PatternFrame(300, 200);
    View->SetPicParams(300, 200);
    View->DrawFrame(reinterpret_cast<unsigned char *>(Frame.data()));
    const QString wrong = ShowsWhereItSays(View.get(), Frame);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
}

void TestOGLWidgetZoom::actualSizeAndFitLeaveTheZoom()
{
    const int w = 1920, h = 1080;
    QVERIFY(Show(w, h));
    Wheel(View.get(), QPoint(400, 300), 120 * 3);
    View->SetActualSize(Qt::Checked);
    QString wrong = FirstMismatch(Grab(View.get()), ExpectedActualSize(ViewSize, Frame, w, h, 0, 0, 0, 0));
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));

    Wheel(View.get(), QPoint(400, 300), 120);
    View->SetActualSize(Qt::Unchecked);
    const ViewPlacement fit = FitPlacement(ViewSize.width(), ViewSize.height(), w, h);
    wrong = FirstMismatch(Grab(View.get()), ExpectedZoomed(ViewSize, Frame, w, h, fit.X, fit.Y, fit.Zoom));
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
}

QTEST_MAIN(TestOGLWidgetZoom)
#include "tst_oglwidget_zoom.moc"
